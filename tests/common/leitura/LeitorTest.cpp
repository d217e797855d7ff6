/*
 * Checks how TLeitor cuts groups out of an XML document and turns their fields and attributes into
 * typed values. A document enters through SetArquivo or CarregarArquivo, rExtrai cuts a numbered
 * level from it or from the level above and leaves the piece in Grupo, and rCampo, rCampoCanonico
 * and rAtributo then read from Grupo, so what a read returns depends on the last cut or assignment
 * before it. The direct routes, LerReal, LerMoeda, LerTexto and the in-place
 * ConverterConteudoCampo, are held to the answers of the general ones. The later tests cover the
 * state a reader keeps between calls, the conversion hook, the round trip through TGerador and the
 * loading of files and streams.
 */
#include "fiscal/common/leitura/Leitor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/common/leitura/LeitorConversao.h"
#include "fiscal/common/leitura/LeitorElementos.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "tests/support/DocumentosHostis.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/TestSupport.h"

using namespace quorlen::common;
using quorlen::platform::EncodeDate;
using quorlen::platform::EncodeDateTime;
using quorlen::platform::EncodeTime;
using T = TpcnTipoCampo;

namespace {

// Sets the document and also makes it the current group, so a test can call rCampo or rAtributo at
// once without cutting a level first. A plain SetArquivo is not enough for that, because it leaves
// Grupo as it was.
TLeitor LeitorDe(const std::string& texto) {
    TLeitor l;
    l.SetArquivo(texto);
    l.Grupo = texto;
    return l;
}

}  // namespace

// The two lookups differ on purpose: vUnCom finds VUNCOM and gets its content trimmed to "2",
// while PROD does not find prod. A failed cut empties Grupo, yet the next cut at level 1 still
// works because it starts from the document and not from Grupo.
TEST(Leitor, AFieldIsFoundWhateverTheCaseOfItsTagButAGroupOnlyByItsExactName) {
    TLeitor l = LeitorDe("<prod><vProd>1.00</vProd><VUNCOM> 2 </VUNCOM></prod>");
    EXPECT_EQ(l.rCampo(T::tcStr, "vProd").AsString(), "1.00");
    EXPECT_EQ(l.rCampo(T::tcStr, "vUnCom").AsString(), "2");
    EXPECT_EQ(l.rCampo(T::tcStr, "ausente").AsString(), "");
    EXPECT_EQ(l.rExtrai(1, "PROD"), "");
    EXPECT_EQ(l.Grupo, "");
    EXPECT_EQ(l.rExtrai(1, "prod"), "<prod><vProd>1.00</vProd><VUNCOM> 2 </VUNCOM></prod>");
}

TEST(Leitor, AFieldIsReadPastItsAttributesAndNotPastTheStopTag) {
    TLeitor l = LeitorDe("<det nItem=\"1\">abc</det>");
    EXPECT_EQ(l.rCampo(T::tcStr, "det").AsString(), "abc");

    // The stop tag keeps a nested or later value from passing for the group's own. Here CNPJ
    // stands after enderEmit, so the search ends before reaching it and the answer is empty.
    l.Grupo = "<emit><xNome>A</xNome><enderEmit><x>1</x></enderEmit><CNPJ>11222333000181</CNPJ></emit>";
    EXPECT_EQ(l.rCampo(T::tcStr, "CNPJ", "enderEmit").AsString(), "");
    EXPECT_EQ(l.rCampoCNPJCPF("enderEmit"), "");
    // With no enderEmit in the group the stop tag has no effect, and the CNPJ is read.
    l.Grupo = "<emit><CNPJ>11222333000181</CNPJ><xNome>A</xNome></emit>";
    EXPECT_EQ(l.rCampo(T::tcStr, "CNPJ", "enderEmit").AsString(), "11222333000181");
    // A CNPJ that holds only white space counts as missing, so the CPF is taken instead.
    l.Grupo = "<dest><CNPJ> </CNPJ><CPF>12345678909</CPF></dest>";
    EXPECT_EQ(l.rCampoCNPJCPF(), "12345678909");
}

TEST(Leitor, RepeatedGroupsAreCutByTheirNumberAtEachLevel) {
    const std::string texto =
        "<NFe><infNFe versao=\"4.00\" Id=\"NFe1\"><det nItem=\"1\"><prod>A</prod></det>"
        "<det nItem=\"2\"><prod>B</prod></det><total/></infNFe></NFe>";
    TLeitor l = LeitorDe(texto);
    // Drops the 5 characters of "<NFe>" in front and the 6 of "</NFe>" behind, 11 in all, which
    // leaves exactly the infNFe element.
    EXPECT_EQ(l.rExtrai(1, "infNFe"), texto.substr(5, texto.size() - 11));
    EXPECT_EQ(l.rExtrai(2, "det", "", 2), "<det nItem=\"2\"><prod>B</prod></det>");
    // Level 3 is cut from whatever level 2 holds at that moment. The line before put item 2 there,
    // so the prod found is B and not A.
    EXPECT_EQ(l.rExtrai(3, "prod"), "<prod>B</prod>");
    EXPECT_EQ(l.Nivel(2), "<det nItem=\"2\"><prod>B</prod></det>");
    EXPECT_EQ(l.rExtrai(2, "det", "", 1), "<det nItem=\"1\"><prod>A</prod></det>");
    // Asking for a third det gives an empty text but does not clear the level: Nivel(2) still
    // shows item 1 from the last cut that succeeded.
    EXPECT_EQ(l.rExtrai(2, "det", "", 3), "");
    EXPECT_EQ(l.Nivel(2), "<det nItem=\"1\"><prod>A</prod></det>");

    TLeitor um = LeitorDe("<a><det><x/></det></a>");
    EXPECT_EQ(um.rExtrai(1, "det", "", 2), "");
    // A level outside the reader's range raises, unlike a group that is not found, which gives an
    // empty text. Both neighbours of the range are tried, 0 and 11.
    EXPECT_THROW(um.rExtrai(0, "det"), quorlen::platform::ERangeError);
    EXPECT_THROW(um.rExtrai(11, "det"), quorlen::platform::ERangeError);
}

// Groups and fields are named as written, prefix and all.
TEST(Leitor, ANamespacePrefixIsPartOfTheName) {
    TLeitor l = LeitorDe("<a><ds:Signature><ds:x>1</ds:x></ds:Signature></a>");
    EXPECT_EQ(l.rExtrai(1, "Signature"), "");
    // Neither half of a prefixed name finds the element by itself, neither the local name above
    // nor the prefix here.
    EXPECT_EQ(l.rExtrai(1, "ds"), "");
    EXPECT_EQ(l.rExtrai(1, "ds:Signature"), "<ds:Signature><ds:x>1</ds:x></ds:Signature>");
    EXPECT_EQ(l.rCampo(T::tcStr, "x").AsString(), "");
    EXPECT_EQ(l.rCampo(T::tcStr, "ds:x").AsString(), "1");
}

// An item is an element: one nested in another of its name belongs to it,
// and the attributes that pick an item are read as XML reads them.
TEST(Leitor, ItemsAreElementsPickedByTheirAttributesAsXmlReadsThem) {
    // The second item has a line break inside its start tag, blanks around the equals sign, a
    // reference in its attribute and a blank in its end tag. The first holds a nested det, which
    // must not be counted as item 2.
    TLeitor l =
        LeitorDe("<r><det nItem='1'><det>x</det><v>1</v></det>\n<det\n  nItem = \"&#50;\" ><v>2</v></det ></r>");
    EXPECT_EQ(l.rExtrai(1, "det", "", 2), "<det\n  nItem = \"&#50;\" ><v>2</v></det >");
    // The request quotes the value with double quotes and the document with single ones, and they
    // still match. The piece runs to the end tag of the outer det, past that of the nested one, so
    // the v read next is the one of item 1.
    EXPECT_EQ(l.rExtrai(1, "det nItem=\"1\"", "det"), "<det nItem='1'><det>x</det><v>1</v></det>");
    EXPECT_EQ(l.rCampo(T::tcInt, "v").AsInteger(), 1);
    // The reference &#50; stands for the character 2, so the attribute is compared after decoding,
    // while the piece returned keeps it as written.
    EXPECT_EQ(l.rExtrai(1, "det nItem=\"2\""), "<det\n  nItem = \"&#50;\" ><v>2</v></det >");
    EXPECT_EQ(l.rExtrai(1, "det nItem=\"3\""), "");
    // The third argument names the end tag. A det does not end in v, so nothing is cut even though
    // a v stands inside it.
    EXPECT_EQ(l.rExtrai(1, "det", "v"), "");
    EXPECT_EQ(l.rExtrai(1, "det", "", 3), "");
}

// Reading item k resumes where item k - 1 ended; any order of calls must give
// what a reader that starts afresh gives.
TEST(Leitor, ResumingFromThePreviousItemGivesWhatAFreshReaderGives) {
    // Only three children of r are items named g: the nested g belongs to the second, and g:x has
    // another name. The stray text between the first two must not upset the place where the search
    // resumes.
    const std::string texto = "<r><g><i>1</i></g>lixo<g a=\"1\"><i>2</i><g>3</g></g><g:x>4</g:x><g>5</g><h>6</h></r>";
    // Starts with a run in order that goes past the last item, then repeats an item, steps back,
    // jumps ahead and asks for 0, -1 and 8. Each of these would expose a remembered position used
    // where it does not apply.
    const int ordem[] = {1, 2, 3, 4, 5, 6, 7, 3, 3, 2, 6, 1, 0, -1, 8, 4};
    TLeitor continuo = LeitorDe(texto);
    continuo.rExtrai(1, "r");
    for (int item : ordem) {
        TLeitor novo = LeitorDe(texto);
        novo.rExtrai(1, "r");
        EXPECT_EQ(continuo.rExtrai(2, "g", "", item), novo.rExtrai(2, "g", "", item)) << item;
        // The same item is asked for again with a different end name on the same level, so a
        // position remembered for one request must not leak into the other.
        EXPECT_EQ(continuo.rExtrai(2, "g", "i", item), novo.rExtrai(2, "g", "i", item)) << item;
    }
    // A new parent text starts the count again.
    continuo.rExtrai(2, "g", "", 3);
    continuo.SetArquivo("<r><g>x</g><g>y</g><g>z</g></r>");
    continuo.rExtrai(1, "r");
    EXPECT_EQ(continuo.rExtrai(2, "g", "", 3), "<g>z</g>");
}

TEST(Leitor, EveryItemOfALongListIsReadInTurn) {
    // The list is long enough that searching from the first item on every call would grow with the
    // square of its length.
    constexpr int kItens = 10000;
    TLeitor l;
    l.SetArquivo(quorlen::test::hostis::Itens(kItens));
    int k = 1;
    for (; !l.rExtrai(1, "det", "", k).empty(); ++k) {
        // A plain comparison with a break stops at the first wrong item, where an expectation
        // inside the loop could report thousands of failures.
        if (l.rCampo(T::tcStr, "cProd").AsString() != "P" + std::to_string(k)) {
            ADD_FAILURE() << "item " << k << ": " << l.Grupo;
            break;
        }
    }
    // The loop ends on the first item that is not there, so after 10000 good items k is 10001. A
    // break or an early empty answer leaves it lower.
    EXPECT_EQ(k, kItens + 1);
}
TEST(Leitor, IntegersDatesAndDateTimesAreReadInTheirAcceptedForms) {
    TLeitor l = LeitorDe(
        "<a><n>-5</n><v></v><m>12a3</m><g>99999999999</g>"
        "<d1>2021-03-04T05:06:07-03:00</d1><d2>04/03/2021 05:06:07</d2><d3>2021-03-04T05:06</d3>"
        "<d4>2021-03-04</d4><d5>04/03/202105:06:07</d5><d6>04/03/2021T05:06:07</d6></a>");
    // Integers are built from the digits alone. The sign of -5 is dropped and gives 5, 12a3 gives
    // 123, and an empty text gives 0.
    EXPECT_EQ(l.rCampo(T::tcInt, "n").AsInteger(), 5);
    EXPECT_EQ(l.rCampo(T::tcInt, "v").AsInteger(), 0);
    EXPECT_EQ(l.rCampo(T::tcInt, "m").AsInteger(), 123);
    // 99999999999 does not fit in 32 bits and reads as 0 without raising, while the 64-bit kind on
    // the next line returns it whole.
    EXPECT_EQ(l.rCampo(T::tcInt, "g").AsInteger(), 0);
    EXPECT_EQ(l.rCampo(T::tcInt64, "g").AsInt64(), 99999999999);
    const double esperado = EncodeDateTime(2021, 3, 4, 5, 6, 7);
    // Four spellings of one moment. The offset -03:00 in d1 is ignored and does not shift the
    // hour, and d5 shows that the separator between date and time may be missing.
    for (const char* tag : {"d1", "d2", "d5", "d6"})
        EXPECT_DOUBLE_EQ(l.rCampo(T::tcDatHor, tag).AsFloat(), esperado) << tag;
    // Missing seconds count as zero, but a missing time is refused: d4 raises as a date-time and
    // is accepted as a date.
    EXPECT_DOUBLE_EQ(l.rCampo(T::tcDatHor, "d3").AsFloat(), EncodeDateTime(2021, 3, 4, 5, 6, 0));
    EXPECT_THROW(l.rCampo(T::tcDatHor, "d4"), quorlen::platform::EConvertError);
    EXPECT_DOUBLE_EQ(l.rCampo(T::tcDat, "d4").AsFloat(), EncodeDate(2021, 3, 4));
    EXPECT_DOUBLE_EQ(l.rCampo(T::tcDat, "v").AsFloat(), 0);
    // The form is right but February has no day 30, so the value raises and is not rolled over
    // into March.
    l.Grupo = "<d>2021-02-30</d>";
    EXPECT_THROW(l.rCampo(T::tcDat, "d"), quorlen::platform::EConvertError);
}

TEST(Leitor, DecimalsAreReadWithOrWithoutAnImpliedPoint) {
    // In 1.234,56 the point groups thousands and the comma marks the decimals, which gives
    // 1234.56.
    TLeitor l = LeitorDe("<a><v>1.234,56</v><w>123456</w><x>5</x><y>abc</y></a>");
    EXPECT_DOUBLE_EQ(l.rCampo(T::tcDe2, "v").AsFloat(), 1234.56);
    EXPECT_DOUBLE_EQ(l.rCampo(T::tcDe2, "y").AsFloat(), 0);
    // With this flag on, the text is a row of digits and the kind says how many of them are
    // decimals: 123456 is 1234.56 with two places and 0.0123456 with seven, and a lone 5 with
    // three places is 0.005. It also makes abc raise, where it read as 0 before.
    l.FloatIsIntString = true;
    EXPECT_DOUBLE_EQ(l.rCampo(T::tcDe2, "w").AsFloat(), 1234.56);
    EXPECT_DOUBLE_EQ(l.rCampo(T::tcDe7, "w").AsFloat(), 0.0123456);
    EXPECT_DOUBLE_EQ(l.rCampo(T::tcDe3, "x").AsFloat(), 0.005);
    EXPECT_THROW(l.rCampo(T::tcDe2, "y"), quorlen::platform::EConvertError);
}

TEST(Leitor, DecimalTextsReadAsTheGeneralConversionReadsThem) {
    // The short forms of every digit count and place, their neighbours that
    // are no plain decimal, and values whose nearest double is not the
    // shortest text's.
    const char* textos[] = {"0",
                            "7",
                            "0.10",
                            "1234.56",
                            "0.1",
                            "0.3",
                            "1.005",
                            "2.675",
                            "100.00",
                            "0.0001",
                            "999999999999999",
                            "9999999999999999",
                            "0.000000000000001",
                            "12345678901234.5",
                            "123456789012345.6",
                            "5.",
                            ".5",
                            "+1.5",
                            "-2.25",
                            "1.2.3",
                            "1e3",
                            "1,5",
                            " 3.5",
                            "00012.340"};
    for (const char* texto : textos) {
        const double esperado = quorlen::platform::TextoParaFloatPadrao(texto, 0);
        // Compares with EXPECT_EQ and not EXPECT_DOUBLE_EQ, because the two routes must yield the
        // same double and not merely a close one. Texts that are no number meet the fallback 0
        // given above.
        EXPECT_EQ(quorlen::common::ConverterConteudoCampo(T::tcDe10, "v", texto, false).AsFloat(), esperado) << texto;
    }
}

// A decimal of eight characters or fewer is read from the word of the
// document that ends with it: every place of a point, of a second one and of
// a character no plain decimal has, in decimals of every length up to past a
// word, under a short name and a long one, and with fewer than eight
// characters of the document before its end.
TEST(Leitor, ADecimalReadStraightFromItsElementReadsAsTheGeneralConversion) {
    const std::string digitos = "1234567890";
    std::vector<std::string> textos = {"54975581", "54975582", "99999999", "00000000",
                                       "0.0001",   "0.00005",  "1.234567", "9999.9999"};
    // Lengths run from 1 to 10 digits, so both sides of the eight-character limit are met.
    for (size_t tamanho = 1; tamanho <= digitos.size(); ++tamanho) {
        const std::string base = digitos.substr(0, tamanho);
        textos.push_back(base);
        // The upper bound is included so that the point also lands after the last digit. From the
        // base 12 come .12, 1.2 and 12., and the inner loop adds a second point at every place,
        // such as .1.2 and 1..2.
        for (size_t lugar = 0; lugar <= tamanho; ++lugar) {
            const std::string comPonto = base.substr(0, lugar) + "." + base.substr(lugar);
            textos.push_back(comPonto);
            for (size_t outro = 0; outro <= comPonto.size(); ++outro)
                textos.push_back(comPonto.substr(0, outro) + "." + comPonto.substr(outro));
        }
        // Each piece replaces one digit: with e, the base 12 gives e2 and 1e. The empty comment
        // and the reference &#49; are markup that vanishes or decodes to 1, so their texts may
        // still be numbers once decoded.
        for (const char* estranho : {" ", "-", "+", "e", ",", "/", ":", "a", "\xC3\xA7", "<!---->", "&#49;"})
            for (size_t lugar = 0; lugar < tamanho; ++lugar)
                textos.push_back(base.substr(0, lugar) + estranho + base.substr(lugar + 1));
    }
    // The last entry has nothing before the element, so in <v>1</v> the value ends only four
    // characters into the document, and a whole word ending there would start before its first
    // byte.
    const struct {
        const char* antes;
        const char* nome;
    } lugares[] = {{"<g>", "v"}, {"<g><x>1</x>", "vICMSSTRet"}, {"", "v"}};
    for (const auto& lugar : lugares) {
        for (const std::string& texto : textos) {
            SCOPED_TRACE(std::string(lugar.nome) + " " + texto);
            const std::string nome = lugar.nome;
            TLeitor leitor;
            leitor.SetArquivo(lugar.antes + ("<" + nome + ">" + texto + "</" + nome + ">") + "</g>");
            // The group is assigned and not cut, since the last entry has no <g> start tag for
            // rExtrai to find.
            leitor.Grupo = leitor.Arquivo();
            // Pairs the structure of the group's text with the place of the first field of that
            // name. This is what the direct readers take in place of a tag name, and one search
            // serves all three kinds below.
            const TCampoLido campo{leitor.Grupo.Estrutura(), PrimeiroCampo(leitor.Grupo, nome)};
            for (const T tipo : {T::tcDe2, T::tcDe4, T::tcDe10}) {
                const double geral = leitor.rCampo(tipo, nome).AsFloat();
                // The general route is the reference here, and the two results must be equal to
                // the last bit.
                EXPECT_EQ(LerReal(campo, tipo), geral);
                // Past the money's range both raise.
                const auto moeda = [](const auto& ler) -> std::optional<quorlen::platform::Currency> {
                    // Turning an exception into an empty optional lets the two sides be compared:
                    // they are equal when both raise and differ when only one does.
                    try {
                        return ler();
                    } catch (const quorlen::platform::Exception&) {
                        return std::nullopt;
                    }
                };
                EXPECT_EQ(moeda([&] { return LerMoeda(campo, tipo); }),
                          moeda([&] { return quorlen::platform::Currency::FromDouble(geral); }));
            }
        }
    }
}

// Every kind reads a text as XML means it: decimal and hexadecimal
// references, the five predefined entities, any number of CDATA sections,
// and no second decoding of what a reference stood for.
TEST(Leitor, TextsDecodeAsXmlDecodesThem) {
    const struct {
        const char* escrito;
        const char* lido;
    } casos[] = {
        {"Teste &amp; cia", "Teste & cia"},
        {"&#86;enda", "Venda"},
        {"&#x56;enda", "Venda"},
        {"Ve<![CDATA[nda]]>", "Venda"},
        {"<![CDATA[V]]>e<![CDATA[nd]]>a", "Venda"},
        {"&amp;lt;", "&lt;"},
        {"&amp;#65;", "&#65;"},
        {"&lt;b&gt; &apos;&quot;", "<b> '\""},
        {" x &amp; ", "x &"},
        {"a & b", "a & b"},
        {"&#56;03879214167", "803879214167"},
        {"<![CDATA[ c ]]>", "c"},
    };
    // Every text goes through twice, once straight into the conversion and once as a field of a
    // document, so both routes must decode alike. White space is trimmed after decoding, which is
    // why the blanks inside the CDATA section go too.
    for (const auto& caso : casos) {
        EXPECT_EQ(ConverterConteudoCampo(T::tcStr, "x", caso.escrito, false).AsString(), caso.lido) << caso.escrito;
        TLeitor l = LeitorDe(std::string("<g><x>") + caso.escrito + "</x></g>");
        EXPECT_EQ(l.rCampo(T::tcStr, "x").AsString(), caso.lido) << caso.escrito;
    }
    // A code never joins a reference's digits to its own, nor keeps what a
    // parser refuses.
    TLeitor l = LeitorDe("<g><IE>&#56;03879214167</IE><CEST>&#49;703000</CEST><n>1&foo;2</n></g>");
    // Decoding comes before the code is reduced to its characters. Picking digits from the raw
    // text would give 5603879214167, with the 56 of the reference joined to the value.
    EXPECT_EQ(l.rCampoCanonico("IE"), "803879214167");
    EXPECT_EQ(l.rCampoCanonico("CEST"), "1703000");
    // The entity foo is not one of the predefined five, so the value raises and is not read as 12.
    // A bare ampersand in a text, as in the table above, is kept.
    EXPECT_THROW(l.rCampoCanonico("n"), quorlen::platform::Exception);
    EXPECT_THROW(l.rCampo(T::tcInt, "n"), quorlen::platform::Exception);
}

// A text read straight from its element: a reference, a comment, a CDATA
// section or white space at each place of texts of every length up to past
// two words, each read into a member that held a longer text or none.
TEST(Leitor, ATextReadStraightFromItsElementIsItsDecodedContent) {
    const struct {
        const char* escrito;
        // What the piece is in the element's text.
        const char* noTexto;
    } pecas[] = {{"&amp;", "&"}, {"&amp;#65;", "&#65;"}, {"&lt;", "<"}, {"<!--c-->", ""}, {"<![CDATA[a&b]]>", "a&b"},
                 {" ", " "},     {"&amp;&amp;", "&&"},   {"&#65;", "A"}};
    const std::string letras = "abcdefghijklmnopqrst";
    // Goes from the empty text to 20 letters, past two words of eight characters, and the inner
    // loop inserts the piece before, between and after the letters, so it meets every offset
    // within a word.
    for (size_t tamanho = 0; tamanho <= letras.size(); ++tamanho) {
        for (const auto& peca : pecas) {
            for (size_t lugar = 0; lugar <= tamanho; ++lugar) {
                const std::string antes = letras.substr(0, lugar);
                const std::string depois = letras.substr(lugar, tamanho - lugar);
                const std::string texto = antes + peca.escrito + depois;
                const std::string noTexto = antes + peca.noTexto + depois;
                SCOPED_TRACE(texto);
                TLeitor leitor;
                leitor.SetArquivo("<g><t>" + texto + "</t></g>");
                // An assertion and not an expectation, because the lines below look up a field in
                // the group this call cuts.
                ASSERT_FALSE(leitor.rExtrai(1, "g").empty());
                const TCampoLido campo{leitor.Grupo.Estrutura(), PrimeiroCampo(leitor.Grupo, "t")};
                // Both readers write into a string the caller already owns. One that starts with
                // 40 characters, longer than most results, shows leftovers if the old content is
                // not fully replaced.
                for (const std::string& anterior : {std::string(), std::string(40, 'x')}) {
                    std::string decodificado = anterior;
                    LerTexto(campo, T::tcStr, decodificado);
                    EXPECT_EQ(decodificado, quorlen::platform::TrimView(noTexto));
                    std::string bruto = anterior;
                    // tcEsp hands over the content as written, with only the ends trimmed: &amp;
                    // stays five characters and comments and CDATA marks remain, where tcStr above
                    // decodes them.
                    LerTexto(campo, T::tcEsp, bruto);
                    EXPECT_EQ(bruto, quorlen::platform::TrimView(texto));
                }
            }
        }
    }
}

TEST(Leitor, AValueConvertedInPlaceIsTheFreshConversionWhateverItHeld) {
    const struct {
        T tipo;
        const char* conteudo;
    } casos[] = {{T::tcStr, "curto"},         {T::tcStr, "Teste &amp; cia, um nome longo de loja"},
                 {T::tcStr, "&lt;b&gt;"},     {T::tcStr, ""},
                 {T::tcEsp, "A&amp;B"},       {T::tcInt, "42"},
                 {T::tcInt64, "12345678901"}, {T::tcDe2, "10.50"},
                 {T::tcDat, "2024-01-02"},    {T::tcDatHor, "2024-01-02T10:11:12"}};
    // The value being overwritten starts empty, as a long text or as a number, so the conversion
    // has to change the kind it holds as well as its content.
    const TValorCampo antes[] = {TValorCampo(), TValorCampo(std::string(40, 'x')), TValorCampo(3.5)};
    for (const auto& c : casos) {
        for (const TValorCampo& anterior : antes) {
            // Works on a copy, since the conversion writes into its argument and the starting
            // values are used again by the next case.
            TValorCampo valor = anterior;
            ConverterConteudoCampo(c.tipo, {}, c.conteudo, false, valor);
            EXPECT_EQ(valor, ConverterConteudoCampo(c.tipo, {}, c.conteudo, false)) << c.conteudo;
        }
    }
}

TEST(Leitor, KindsThatCannotBeReadRaiseNamingTheTag) {
    TLeitor l = LeitorDe("<a><ok>true</ok></a>");
    struct Caso {
        T tipo;
        std::string tag, mensagem;
    };
    // The message carries the tag in upper case followed by the content found. The last case names
    // a tag that is absent, so its message ends in a blank; a kind that cannot be read raises even
    // then, while an absent tcStr field is just empty.
    const Caso casos[] = {
        {T::tcBoolStr, "ok", "Tag <OK> com conteúdo inválido. true"},
        {T::tcStrOrig, "ok", "Tag <OK> com conteúdo inválido. true"},
        {T::tcNumStr, "ok", "Tag <OK> com conteúdo inválido. true"},
        {T::tcDe1, "vAusente", "Tag <VAUSENTE> com conteúdo inválido. "},
    };
    for (const auto& c : casos) {
        // Caught by hand and not with EXPECT_THROW because the wording of the message is part of
        // what is checked.
        try {
            l.rCampo(c.tipo, c.tag);
            ADD_FAILURE() << c.tag;
        } catch (const quorlen::platform::Exception& e) {
            EXPECT_EQ(e.what(), c.mensagem);
        }
    }
}

TEST(Leitor, AttributesAreReadInEitherQuoteAndDecoded) {
    TLeitor l =
        LeitorDe("<NFe versao=\"9\"><infNFe versao='4.00' Id=\"NFe1&amp;\"><x Id =\"y\" v=\"\"/></infNFe></NFe>");
    // Naming the element picks its own versao, 4.00. Without one, as on the next line, the first
    // in the group answers, which is the 9 of NFe.
    EXPECT_EQ(l.rAtributo("versao", "infNFe"), "4.00");
    EXPECT_EQ(l.rAtributo("versao"), "9");
    // The name may carry its trailing equals sign and the element its leading angle bracket, as
    // the next line shows. An attribute that is empty and one that is absent both give an empty
    // text, so callers cannot tell them apart.
    EXPECT_EQ(l.rAtributo("Id=", "infNFe"), "NFe1&");
    EXPECT_EQ(l.rAtributo("Id", "<x"), "y");
    EXPECT_EQ(l.rAtributo("v", "<x"), "");
    EXPECT_EQ(l.rAtributo("ausente"), "");
    EXPECT_EQ(l.rAtributo(" "), "");
    // Element and attribute may also come together in one argument, and the group may be a lone
    // start tag with no end.
    l.Grupo = "<Reference URI=\"#NFe35\">";
    EXPECT_EQ(l.rAtributo("Reference URI="), "#NFe35");
}

// White space is trimmed at the end of a value but kept at its start, so " a b" followed by a tab
// keeps its first blank. A CR LF pair inside the value becomes a single blank, not two.
TEST(Leitor, AnAttributesValueIsWhatXmlMakesOfIt) {
    const struct {
        const char* escrito;
        const char* lido;
    } casos[] = {{"a", "a"},           {" a b\t", "a b"},
                 {"a&amp;b", "a&b"},   {"&#x41; ", "A"},
                 {"&#65;", "A"},       {"x&lt;y", "x<y"},
                 {"a&b", "a&b"},       {"l1\r\nl2", "l1 l2"},
                 {"&#49;.00", "1.00"}, {"\xc3\xa7\xc3\xa3o ", "\xc3\xa7\xc3\xa3o"}};
    for (const auto& caso : casos) {
        TLeitor l = LeitorDe(std::string("<g v=\"") + caso.escrito + "\"/>");
        EXPECT_EQ(l.rAtributo("v"), caso.lido) << caso.escrito;
    }
}

// XML allows any white space between an element's name and its attributes and
// around an attribute's "=" (pretty-printed files break lines there): the
// groups of every kind of document are cut, and their attributes and fields
// read, whatever stands where "@" is.
TEST(Leitor, StartTagsAndAttributesAreFoundAfterAnyWhiteSpace) {
    // One document and what to take from it: externo is cut at level 1, grupo at level 2 inside
    // it, and then atributo must read as valor and campo as conteudo.
    struct Caso {
        const char* documento;
        const char* texto;
        const char* externo;
        const char* grupo;
        const char* atributo;
        const char* valor;
        const char* campo;
        const char* conteudo;
    };
    // Shared by two cases, the second of which cuts infNFe directly at level 1, so the outer group
    // need not be the root of the document.
    const char* nfe =
        "<NFe@xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe@versao=\"4.00\"@Id=\"NFe3524031122233300018155001"
        "0000000011000000015\"><ide><cUF>35</cUF></ide><det@nItem=\"1\"><prod><cProd>P1</cProd></prod></det>"
        "</infNFe></NFe>";
    const Caso casos[] = {
        {"NF-e", nfe, "NFe", "infNFe", "Id", "NFe35240311222333000181550010000000011000000015", "cUF", "35"},
        {"NF-e item", nfe, "infNFe", "det", "nItem", "1", "cProd", "P1"},
        {"CF-e",
         "<CFe><infCFe@versaoDadosEnt@=@\"0.08\"@versao=\"0.08\"@Id="
         "\"CFe35240347382916000117590001234560001231234561\">"
         "<ide><cUF>35</cUF><numeroCaixa>002</numeroCaixa></ide></infCFe></CFe>",
         "CFe", "infCFe", "versaoDadosEnt", "0.08", "numeroCaixa", "002"},
        {"CF-e cancellation",
         "<CFeCanc><infCFe@Id=\"CFe35240347382916000117590001234560001231234561\"@chCanc=\"CFe352403473829160001175900"
         "01234560001226543217\"@versao=\"0.08\"><dEmi>20240305</dEmi><hEmi>153012</hEmi></infCFe></CFeCanc>",
         "CFeCanc", "infCFe", "chCanc", "CFe35240347382916000117590001234560001226543217", "hEmi", "153012"},
        {"event",
         "<procEventoNFe versao=\"1.00\"><evento@versao=\"1.00\"><infEvento@Id=\"ID110111352403112223330001815500"
         "10000000011000000015\"><cOrgao>35</cOrgao><tpEvento>110111</tpEvento></infEvento></evento></procEventoNFe>",
         "evento", "infEvento", "Id", "ID11011135240311222333000181550010000000011000000015", "tpEvento", "110111"},
    };
    const struct {
        const char* texto;
        const char* nome;
    } brancos[] = {{" ", "a blank"},
                   {"\t", "a tab"},
                   {"\r", "CR"},
                   {"\n", "LF"},
                   {"\r\n", "CR LF"},
                   {"    ", "blanks"},
                   {"\r\n\t\t", "CR LF and tabs"}};
    for (const auto& branco : brancos) {
        for (const Caso& c : casos) {
            // Every "@" is a placeholder and none belongs to the data, so replacing them all is
            // enough. The CF-e case also has them on both sides of an equals sign.
            const std::string texto = quorlen::platform::ReplaceAll(c.texto, "@", branco.texto);
            const std::string onde = std::string(c.documento) + " after " + branco.nome;
            TLeitor l;
            l.SetArquivo(texto);
            EXPECT_FALSE(l.rExtrai(1, c.externo).empty()) << onde;
            const std::string grupo(l.rExtrai(2, c.grupo));
            // The name must be followed by the very white space put in, which shows that the group
            // is returned as written and not normalised.
            EXPECT_TRUE(grupo.starts_with("<" + std::string(c.grupo) + branco.texto)) << onde << ": " << grupo;
            EXPECT_TRUE(grupo.ends_with("</" + std::string(c.grupo) + ">")) << onde << ": " << grupo;
            // This and the next read work on the Grupo left by the level 2 cut.
            EXPECT_EQ(l.rAtributo(c.atributo, c.grupo), c.valor) << onde;
            EXPECT_EQ(l.rCampo(T::tcStr, c.campo).AsString(), c.conteudo) << onde;
        }
    }
}

// Levels and groups are stretches of the text they were cut from: a reader
// given another document keeps them readable until they are cut again, and
// a group a caller assigns is the reader's own, whatever becomes of the
// caller's text.
TEST(Leitor, GroupsOutliveTheTextsTheyWereCutFrom) {
    TLeitor l;
    l.SetArquivo("<a><b>1</b></a>");
    l.rExtrai(1, "a");
    l.rExtrai(2, "b");
    // Grupo is the b element at this point, and it goes on the stack before the document it came
    // from is replaced.
    l.GroupStore();
    l.SetArquivo("<c>2</c>");
    EXPECT_EQ(l.Nivel(1), "<a><b>1</b></a>");
    EXPECT_EQ(l.rCampo(T::tcStr, "b").AsString(), "1");
    // Cutting level 1 anew replaces that level alone. Level 2 still holds the piece of the first
    // document until it is cut again.
    EXPECT_EQ(l.rExtrai(1, "c"), "<c>2</c>");
    EXPECT_EQ(l.Nivel(2), "<b>1</b>");
    l.GroupRestore();
    EXPECT_EQ(l.rCampo(T::tcInt, "b").AsInteger(), 1);
    {
        std::string proprio = "<d><e>3</e></d>";
        l.Grupo = proprio;
        // Overwrites the caller's buffer in place at the same length, and the string then goes out
        // of scope. A group that merely pointed at it would read as a row of x.
        proprio.assign(proprio.size(), 'x');
    }
    EXPECT_EQ(l.rCampo(T::tcStr, "e").AsString(), "3");
}

TEST(Leitor, TheGroupStackRestoresStoredGroupsInTurn) {
    TLeitor l = LeitorDe("<a>1</a>");
    l.Grupo = "g1";
    l.GroupStore();
    l.Grupo = "g2";
    l.GroupStore();
    // A false argument neither changes Grupo nor takes anything off the stack: the next call still
    // finds g2 on top.
    l.GroupRestore(false);
    EXPECT_EQ(l.Grupo, "g2");
    l.GroupRestore(true);
    EXPECT_EQ(l.Grupo, "g2");
    l.GroupRestore(true);
    EXPECT_EQ(l.Grupo, "g1");
    // Both stored groups have been used by now, and restoring from an empty stack falls back to
    // the whole document.
    l.GroupRestore(true);
    EXPECT_EQ(l.Grupo, "<a>1</a>");
}

TEST(Leitor, TheConversionHookAnswersForTheFieldsItHandles) {
    TLeitor l = LeitorDe("<a><x>7</x><y>8</y></a>");
    quorlen::test::VariableGuard gancho(ConversaoCampoLeitor, [](T, const std::string& tag, const std::string& conteudo,
                                                                 bool& tratado, TValorCampo& r) {
        // The hook receives the tag in upper case although the field was asked for as x. Returning
        // without setting tratado leaves the field to the normal conversion, which is how y still
        // reads as 8.
        if (tag != "X") return;
        r = "gancho " + conteudo;
        tratado = true;
    });
    // The hook's result is returned as it stands, even a text for a field asked for as an integer.
    EXPECT_EQ(l.rCampo(T::tcInt, "x").AsString(), "gancho 7");
    EXPECT_EQ(l.rCampo(T::tcInt, "y").AsInteger(), 8);
}

// Non-negative numbers, dates and single-spaced ASCII texts of every readable
// kind come back from TLeitor as TGerador wrote them.
TEST(Leitor, ReadsBackWhatTheFieldWriterWrote) {
    struct Caso {
        T tipo;
        TValorCampo valor;
    };
    const double data = EncodeDate(2024, 12, 31);
    const double dataHora = EncodeDateTime(2024, 12, 31, 23, 59, 58);
    // No decimal here has more places than its kind keeps, so nothing is rounded on writing and
    // the values can be compared for equality. The position in this table also names the field,
    // c0, c1 and so on.
    const Caso casos[] = {
        {T::tcStr, "Loja <A> & \"B\" 'C'"},
        {T::tcEsp, "00123"},
        {T::tcInt, 2147483647},
        {T::tcInt64, int64_t{9223372036854775807}},
        {T::tcDat, data},
        {T::tcDatHor, dataHora},
        {T::tcHor, EncodeTime(23, 59, 58)},
        {T::tcDatCFe, data},
        {T::tcHorCFe, EncodeTime(1, 2, 3)},
        {T::tcDatVcto, data},
        {T::tcDatHorCFe, dataHora},
        {T::tcDatBol, data},
        {T::tcDe2, 1234.56},
        {T::tcDe3, 0.125},
        {T::tcDe4, quorlen::platform::Currency::FromScaled(9999999999)},
        {T::tcDe5, 3.14159},
        {T::tcDe6, 0.000001},
        {T::tcDe7, 1.2345678},
        {T::tcDe8, 99.99999999},
        {T::tcDe10, 0.0123456789},
    };
    TGerador g;
    g.wGrupo("r");
    for (size_t i = 0; i < std::size(casos); ++i)
        g.wCampo(casos[i].tipo, "", "c" + std::to_string(i), 1, 40, 1, casos[i].valor);
    g.wGrupo("/r");
    // Stops if the writer raised an alert about any field, since comparing what was read back
    // would then say little about the reader.
    ASSERT_TRUE(g.ListaDeAlertas.empty());

    TLeitor l;
    l.SetArquivo(g.ArquivoFormatoXML);
    l.rExtrai(1, "r");
    for (size_t i = 0; i < std::size(casos); ++i) {
        const TValorCampo lido = l.rCampo(casos[i].tipo, "c" + std::to_string(i));
        // The integer kinds are compared as 64-bit integers because 9223372036854775807 has no
        // exact double, so a comparison through AsFloat could hide a wrong last digit.
        if (casos[i].valor.IsText()) EXPECT_EQ(lido.AsString(), casos[i].valor.AsString()) << i;
        else if (casos[i].tipo == T::tcInt || casos[i].tipo == T::tcInt64)
            EXPECT_EQ(lido.AsInt64(), casos[i].valor.AsInt64()) << i;
        else EXPECT_EQ(lido.AsFloat(), casos[i].valor.AsFloat()) << i;
    }
    // c14 is the tcDe4 entry, found by its place in the table, so a case added before it changes
    // this name. It is read once more as Currency to check the exact scaled amount and not only
    // its double.
    EXPECT_EQ(l.rCampo(T::tcDe4, "c14").AsCurrency(), quorlen::platform::Currency::FromScaled(9999999999));
}

TEST(Leitor, AFileInAnyEncodingLoadsAsTheSameText) {
    // The text all five files must give, in the encoding of this source: no byte order mark is
    // left at the front, and the CR LF line ends stay as they are.
    const std::string esperado = "<?xml version=\"1.0\"?>\r\n<a>Ação é € “ok”</a>\r\n<b>x</b>\r\n";
    for (const char* nome : {"texto_utf8.xml", "texto_utf8_bom.xml", "texto_utf16le_bom.xml", "texto_utf16be_bom.xml",
                             "texto_windows1252.xml"}) {
        TLeitor l;
        EXPECT_TRUE(l.CarregarArquivo(quorlen::test::FixturePath(std::string("common/") + nome)));
        EXPECT_EQ(l.Arquivo(), esperado) << nome;
    }
    TLeitor l;
    // A file that does not exist raises and does not return false.
    EXPECT_THROW(l.CarregarArquivo(quorlen::test::FixturePath("common/nao_existe.xml")), quorlen::platform::Exception);

    // The stream overload also reuses a reader whose previous load failed, and it keeps a lone LF
    // without turning it into CR LF.
    std::istringstream fluxo("<a>\n1</a>");
    EXPECT_TRUE(l.CarregarArquivo(fluxo));
    EXPECT_EQ(l.Arquivo(), "<a>\n1</a>");
}
