#include "fiscal/common/leitura/LeitorIndice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/common/leitura/LeitorTexto.h"
#include "platform/Text.h"
#include "tests/support/BuscaDeTag.h"

using quorlen::common::TIndiceTags;
using quorlen::common::TTextoLeitor;
using quorlen::platform::UpperCaseAscii;
using quorlen::test::BuscaSimplesDeTag;
using quorlen::test::ListagemSimplesDeTags;
using quorlen::test::TrechosOpacos;
using namespace std::string_view_literals;

namespace {

constexpr size_t npos = std::string_view::npos;

const std::string kTextos[] = {
    "<det nItem=\"1\"><prod><cProd>A</cProd><vProd>1.00</vProd></prod></det>",
    "<ICMS><ICMS10><orig>0</orig><CST>10</CST></ICMS10></ICMS><ICMS:x>",
    "<a><A><b:c>x</b:c><Vprod>2</VPROD></a><a attr='1'>y</a",
    "<nfe:infNFe Id=\"N1\"><nfe:ide>1</nfe:ide></nfe:infNFe>",
    "texto sem tags",
    "<<a>><>< >",
    "<x><![CDATA[<<<<a<<]]></x><<<",
    "<?xml version=\"1.0\"?><a><!--<a>--><b><?p <a>?></b><![CDATA[<a:x>]]><a x='1'>t</a><!-- <b>",
    "<!DOCTYPE a [<!ENTITY e \"<a>\">]><a><![CDATA[</a>]]></a><?x <a>",
    "<b x>y</b z>",
    "",
};
// Names held by the index and, last, names that the plain search must take.
constexpr std::string_view kNomes[] = {"det",   "prod",   "/prod", "cProd", "CPROD",     "VPROD", "/VPROD", "ICMS",
                                       "/ICMS", "ICMS10", "a",     "A",     "/a",        "b",     "/b",     "nfe",
                                       "/nfe",  "",       "<a",    "zz",    "det nItem", "b:c",   "b x",    "/b z"};
constexpr char kFins[] = {'>', ' ', ':'};

// What a scan of the text by blocks of characters may get wrong where a block
// ends: a "<", an end mark or a construct's sign on either side of the edge, a
// name cut by the text's end, names and runs of "<" longer than a block,
// bytes that are no ASCII, and constructs that run across blocks.
constexpr std::string_view kPecas[] = {
    "<a>"sv,
    "</ab:c d>"sv,
    "<a\tb\r\nc>"sv,
    "<abc"sv,
    "<"sv,
    "<a<b>"sv,
    "<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<a>"sv,
    "<abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz>"sv,
    "<a\0b>\0<\0>"sv,
    "<\xC3\xA9l\xFF\x80>\xFF<\x7F\x01\x0B\x0C\x1F>"sv,
    "< ><>"sv,
    "<a x='<b>' y=\"</c:\">"sv,
    "<!-- <a> <b -->"sv,
    "<!-- a comment holding <a> and <b:c> that runs on across more than one block of the text -->"sv,
    "<![CDATA[<a>]]>"sv,
    "<?p <a>?>"sv,
    "<?xml version=\"1.0\"?>"sv,
    "<!DOCTYPE a [<!ENTITY e \"<b>\">]>"sv,
    "<!-- never closed <a>"sv,
    "<!"sv,
    "<?"sv,
    "<a:"sv,
    "<a "sv,
};

constexpr TIndiceTags::Varredura kVarreduras[] = {TIndiceTags::Varredura::Portavel, TIndiceTags::Varredura::Sse2,
                                                  TIndiceTags::Varredura::Avx2};

// Each piece after a run of `recuo` characters, at every place near the
// edges of blocks of 16, 32 and 64 characters, with and without text after.
std::vector<std::string> TextosNasBordas() {
    std::vector<std::string> textos;
    for (const auto peca : kPecas)
        for (const size_t recuo : {0, 1, 14, 15, 16, 17, 30, 31, 32, 33, 47, 48, 62, 63, 64, 65})
            for (const char antes : {'x', ' '})
                for (const auto depois : {""sv, "y"sv, "<b>z"sv, "<"sv})
                    textos.push_back(std::string(recuo, antes) + std::string(peca) + std::string(depois));
    return textos;
}

}  // namespace

// The index must answer every search exactly as the text search does, in
// and out of a stretch, with and without case, whatever follows a name:
// listed at once, and listed on demand by its first search.
TEST(LeitorIndiceTest, AnswersAsTheTextSearch) {
    for (const auto& texto : kTextos) {
        TIndiceTags listado;
        listado.Montar(texto);
        TIndiceTags sobDemanda;
        for (const auto nome : kNomes)
            for (const char fim : kFins)
                for (const bool semCaixa : {false, true}) {
                    const std::string procurado = semCaixa ? UpperCaseAscii(nome) : std::string(nome);
                    for (size_t de = 0; de <= texto.size(); de += 7)
                        for (const size_t ate : {npos, texto.size() / 2, de + 12}) {
                            if (ate != npos && ate < de) continue;
                            const size_t esperado = BuscaSimplesDeTag(texto, procurado, fim, semCaixa, de, ate);
                            EXPECT_EQ(listado.Buscar(texto, procurado, fim, semCaixa, de, ate), esperado)
                                << texto << " | " << procurado << fim << " de " << de << " ate " << ate;
                            EXPECT_EQ(sobDemanda.Buscar(texto, procurado, fim, semCaixa, de, ate), esperado)
                                << texto << " | " << procurado << fim << " de " << de << " ate " << ate;
                        }
                }
    }
}

// A group cut out of a document is searched through the document's list and
// must answer as the document's text would between the group's ends, a name
// cut by the group's end included (a group starting inside a comment is
// still inside it).
TEST(LeitorIndiceTest, AStretchOfAListedTextAnswersAsItsOwnText) {
    for (const auto& texto : kTextos) {
        const TTextoLeitor documento(texto);
        // The document is listed before any stretch of it is searched.
        documento.BuscarTag("a", '>', false);
        for (size_t de = 0; de <= texto.size(); de += 3)
            for (size_t tamanho = 0; de + tamanho <= texto.size(); tamanho += 4) {
                const TTextoLeitor grupo = documento.Trecho(de, tamanho);
                for (const auto nome : kNomes)
                    for (const char fim : kFins)
                        for (const bool semCaixa : {false, true}) {
                            const std::string procurado = semCaixa ? UpperCaseAscii(nome) : std::string(nome);
                            const size_t esperado =
                                BuscaSimplesDeTag(texto, procurado, fim, semCaixa, de, de + tamanho);
                            EXPECT_EQ(grupo.BuscarTag(procurado, fim, semCaixa),
                                      esperado == npos ? npos : esperado - de)
                                << grupo << " | " << procurado << fim;
                        }
            }
    }
}

// The start of a tag must be where the plain search of "<" + prefix finds it,
// in a document and in its stretches, also where a "<" of the text is not
// listed or the prefix holds an end mark.
TEST(LeitorIndiceTest, AStartOfTagIsFoundWhereThePlainSearchFindsIt) {
    constexpr std::string_view kPrefixos[] = {"a", "A", "det", "ICMS", "nfe:i", "/b", "?xml", "", "<a", "b x", "zz"};
    for (const auto& texto : kTextos) {
        const TTextoLeitor documento(texto);
        for (size_t de = 0; de <= texto.size(); de += 3)
            for (size_t tamanho = 0; de + tamanho <= texto.size(); tamanho += 5) {
                const TTextoLeitor grupo = documento.Trecho(de, tamanho);
                for (const auto prefixo : kPrefixos)
                    for (size_t desde = 0; desde <= tamanho; desde += 4)
                        EXPECT_EQ(grupo.BuscarInicioDeTag(prefixo, desde),
                                  grupo.Buscar("<" + std::string(prefixo), desde))
                            << grupo << " | " << prefixo << " de " << desde;
            }
    }
}

// The index's listing must be the plain one, character by character: the
// same tags with the same fields, the same opaque stretches, kinds of tag and
// document type; and the prefix searches, which read the text by the same
// blocks, must be the plain search's, prefixes longer than a block included;
// whichever way of scanning the machine runs.
TEST(LeitorIndiceTest, TheListingIsThePlainScanWhereverABlockEnds) {
    const TIndiceTags::Varredura emUso = TIndiceTags::VarreduraEmUso();
    for (const auto varredura : kVarreduras) {
        if (!TIndiceTags::UsarVarredura(varredura)) continue;
        SCOPED_TRACE(static_cast<int>(varredura));
        for (const std::string& texto : TextosNasBordas()) {
            TIndiceTags indice;
            std::span<const TIndiceTags::Entrada> tags;
            ASSERT_TRUE(indice.Tags(texto, 0, texto.size(), tags));
            const auto esperadas = ListagemSimplesDeTags(texto);
            ASSERT_EQ(tags.size(), esperadas.size()) << texto;
            for (size_t t = 0; t < tags.size(); ++t) {
                const auto& esperada = esperadas[t];
                EXPECT_EQ(tags[t].posicao, esperada.posicao) << texto;
                EXPECT_EQ(tags[t].tamanho, std::min(esperada.tamanho, TIndiceTags::kNomeLongo)) << texto;
                EXPECT_EQ(tags[t].fim, esperada.fim) << texto;
                EXPECT_EQ(tags[t].hash,
                          TIndiceTags::HashDoNome(texto.substr(esperada.posicao + 1, esperada.tamanho), esperada.fim))
                    << texto;
            }

            const auto opacosEsperados = TrechosOpacos(texto);
            TIndiceTags soOpacos;
            for (TIndiceTags* listado : {&indice, &soOpacos}) {
                const auto& opacos = listado->Opacos(texto);
                ASSERT_EQ(opacos.size(), opacosEsperados.size()) << texto;
                for (size_t o = 0; o < opacos.size(); ++o) {
                    EXPECT_EQ(opacos[o].inicio, opacosEsperados[o].first) << texto;
                    EXPECT_EQ(opacos[o].fim, opacosEsperados[o].second) << texto;
                }
                const bool doctype = std::any_of(opacosEsperados.begin(), opacosEsperados.end(), [&](const auto& o) {
                    return texto.compare(o.first, 9, "<!DOCTYPE") == 0;
                });
                EXPECT_EQ(listado->TemDoctype(texto), doctype) << texto;
            }

            for (const bool fechamento : {false, true})
                for (const char fim : kFins) {
                    const bool tem = std::any_of(esperadas.begin(), esperadas.end(), [&](const auto& tag) {
                        const char escrito = quorlen::platform::IsXmlSpace(tag.fim) ? ' ' : tag.fim;
                        return (tag.tamanho > 0 && texto[tag.posicao + 1] == '/') == fechamento && escrito == fim;
                    });
                    EXPECT_EQ(indice.PodeTer(fechamento, fim), tem) << texto << " | " << fechamento << fim;
                }

            for (const auto prefixo :
                 {"a"sv, "b"sv, "/a"sv, "ab"sv, "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz"sv})
                EXPECT_EQ(indice.BuscarPrefixo(texto, prefixo), TTextoLeitor(texto).Buscar("<" + std::string(prefixo)))
                    << texto << " | " << prefixo;
        }
    }
    TIndiceTags::UsarVarredura(emUso);
}

TEST(LeitorIndiceTest, NamesHoldingAnEndMarkAreNotIndexable) {
    EXPECT_TRUE(TIndiceTags::NomeIndexavel("infNFe"));
    EXPECT_TRUE(TIndiceTags::NomeIndexavel(""));
    for (const auto nome : {"det nItem=\"1\"", "nfe:ide", "a>b"}) EXPECT_FALSE(TIndiceTags::NomeIndexavel(nome));
}

// Names are hashed by whole words, loaded one way where the text runs on
// past them and another way at its end or in a searched name, and the text is
// scanned by blocks of characters: every length, in every place of a block,
// must hash alike both ways, and a control character that is no white space
// must not end a name.
TEST(LeitorIndiceTest, NamesOfEveryLengthAreFoundWhereverTheyStand) {
    const std::string letras = "abcdefghijklmnopqrstuvwxyzABCD";
    for (size_t tamanho = 1; tamanho <= letras.size(); ++tamanho) {
        const std::string nome = letras.substr(0, tamanho);
        const std::string maior = letras.substr(0, tamanho + 1);
        const std::string recuo(tamanho % 17, 'r');
        for (const std::string& texto :
             {"<" + nome + ">", "x<" + nome + " a=\"1\">" + std::string(40, 'y'), "<" + maior + "><" + nome + ":z>",
              recuo + "<" + nome + "\x01z>" + recuo + "<" + nome + "\t>" + std::string(20, 'y')}) {
            TIndiceTags indice;
            for (const std::string& escrito : {nome, nome + "\x01z"})
                for (const char fim : kFins)
                    for (const bool semCaixa : {false, true}) {
                        const std::string procurado = semCaixa ? UpperCaseAscii(escrito) : escrito;
                        EXPECT_EQ(indice.Buscar(texto, procurado, fim, semCaixa),
                                  BuscaSimplesDeTag(texto, procurado, fim, semCaixa, 0, npos))
                            << texto << " | " << procurado << fim;
                    }
        }
    }
}

// An entry holds a name's length up to a limit: names near it and past it,
// told apart only by their last letters, by case or by their end mark, must
// be listed with the length the entry gives, and found by every search as
// the text search finds them, those past the limit by the text search itself.
TEST(LeitorIndiceTest, NamesLongerThanAnEntryHoldsAnswerAsTheTextSearch) {
    const size_t limite = TIndiceTags::kNomeLongo;
    for (const size_t tamanho : {limite - 3, limite - 2, limite - 1, limite, limite + 1, 2 * limite}) {
        const std::string nome = std::string(tamanho - 1, 'n') + "a";
        const std::string vizinho = std::string(tamanho - 1, 'n') + "b";
        const std::string texto = "<g><" + vizinho + ">1</" + vizinho + "><" + UpperCaseAscii(nome) + " x='1'>2</" +
                                  UpperCaseAscii(nome) + " ><" + nome + ":y>3<" + nome + ">4</" + nome + "></g>";
        SCOPED_TRACE(tamanho);
        EXPECT_EQ(TIndiceTags::NomeIndexavel("/" + nome), tamanho + 2 < limite);

        TIndiceTags indice;
        std::span<const TIndiceTags::Entrada> tags;
        ASSERT_TRUE(indice.Tags(texto, 0, texto.size(), tags));
        const auto esperadas = ListagemSimplesDeTags(texto);
        ASSERT_EQ(tags.size(), esperadas.size());
        for (size_t t = 0; t < tags.size(); ++t) {
            EXPECT_EQ(tags[t].tamanho, std::min(esperadas[t].tamanho, limite));
            EXPECT_EQ(tags[t].hash, TIndiceTags::HashDoNome(
                                        texto.substr(esperadas[t].posicao + 1, esperadas[t].tamanho), tags[t].fim));
            EXPECT_EQ(TIndiceTags::Assinatura(tags[t]),
                      TIndiceTags::Assinatura(tags[t].hash, esperadas[t].tamanho, esperadas[t].fim));
        }

        for (const std::string& escrito : {nome, "/" + nome, vizinho, "/" + vizinho})
            for (const char fim : kFins)
                for (const bool semCaixa : {false, true}) {
                    const std::string procurado = semCaixa ? UpperCaseAscii(escrito) : escrito;
                    EXPECT_EQ(indice.Buscar(texto, procurado, fim, semCaixa),
                              BuscaSimplesDeTag(texto, procurado, fim, semCaixa, 0, npos))
                        << procurado.substr(procurado.size() - 3) << fim << semCaixa;
                }
        for (const std::string& prefixo :
             {nome, "/" + nome, nome.substr(0, limite - 3), "/" + vizinho.substr(0, limite - 2)})
            EXPECT_EQ(indice.BuscarPrefixo(texto, prefixo), TTextoLeitor(texto).Buscar("<" + prefixo))
                << prefixo.size();
    }
}

// A document of many tags keeps several names to one bucket of its list, and
// a reader's searches go front to back through it, and back again: every
// search must still answer as the text search does, whichever order they
// come in.
TEST(LeitorIndiceTest, ADocumentOfManyTagsAnswersAsTheTextSearchInEitherOrder) {
    constexpr std::string_view kNomesDoItem[] = {"det",  "prod",   "cProd", "xProd", "vProd", "imposto",
                                                 "ICMS", "ICMS00", "orig",  "CST",   "vBC",   "pICMS"};
    std::string texto = "<NFe><infNFe Id=\"N1\">";
    for (size_t item = 1; item <= 60; ++item) {
        for (const auto nome : kNomesDoItem)
            texto += "<" + std::string(nome) + (item % 7 == 0 ? " a=\"1\">" : ">") + std::to_string(item);
        for (size_t n = std::size(kNomesDoItem); n-- > 0;) texto += "</" + std::string(kNomesDoItem[n]) + ">";
    }
    texto += "</infNFe></NFe>";

    std::vector<size_t> inicios;
    for (size_t de = 0; de <= texto.size(); de += 263) inicios.push_back(de);
    std::vector<size_t> voltando(inicios.rbegin(), inicios.rend());
    TIndiceTags indice;
    for (const auto& ordem : {inicios, voltando})
        for (const auto nome : {"det"sv, "/det"sv, "vBC"sv, "/ICMS00"sv, "VPROD"sv, "infNFe"sv, "/NFe"sv, "zz"sv})
            for (const char fim : {'>', ' '})
                for (const bool semCaixa : {false, true}) {
                    const std::string procurado = semCaixa ? UpperCaseAscii(nome) : std::string(nome);
                    for (const size_t de : ordem)
                        for (const size_t ate : {npos, de + 400}) {
                            EXPECT_EQ(indice.Buscar(texto, procurado, fim, semCaixa, de, ate),
                                      BuscaSimplesDeTag(texto, procurado, fim, semCaixa, de, ate))
                                << procurado << fim << " de " << de << " ate " << ate;
                        }
                }
}

// An index listed anew for another text, larger or smaller, holding other
// names or the same ones elsewhere, answers for that text alone: the buckets
// the text before filled, and its searches went through, hold nothing of it.
TEST(LeitorIndiceTest, AnIndexListedAgainAnswersForItsNewTextAlone) {
    std::string grande;
    for (size_t item = 1; item <= 2000; ++item)
        grande += "<det nItem=\"" + std::to_string(item) + "\"><vProd>1</vProd></det>";
    const std::string textos[] = {grande, "<det><vProd>2</vProd></det>", "<a><b>3</b></a>", grande + "<prod>", grande};
    TIndiceTags indice;
    for (const auto& texto : textos) {
        indice.Montar(texto);
        for (const auto nome : {"det"sv, "/det"sv, "vProd"sv, "/vProd"sv, "prod"sv, "b"sv})
            for (const char fim : {'>', ' '})
                for (const size_t de : {size_t{0}, texto.size() / 3, texto.size() - 1}) {
                    EXPECT_EQ(indice.Buscar(texto, nome, fim, false, de),
                              BuscaSimplesDeTag(texto, nome, fim, false, de, npos))
                        << texto.size() << " | " << nome << fim << " de " << de;
                }
    }
}

// A search without case compares a name a word at a time, upper-casing every
// letter of the text's at once: every byte (letters, their neighbours "@",
// "[", "`" and "{", bytes past ASCII), in names shorter than a word, of one,
// and past two, must match exactly where the text search matches it, also
// against a name bearing the byte's other case.
TEST(LeitorIndiceTest, NamesWithoutCaseMatchAsTheTextSearchWhateverTheirBytes) {
    for (const size_t tamanho : {1, 3, 4, 7, 8, 9, 16, 17})
        for (int c = 1; c < 256; ++c) {
            std::string nome(tamanho, 'q');
            nome[static_cast<size_t>(c) * 7 % tamanho] = static_cast<char>(c);
            const std::string texto = "<a>" + nome + "<" + nome + ">x</" + nome + ">";
            std::string outraCaixa = nome;
            outraCaixa[static_cast<size_t>(c) * 7 % tamanho] = static_cast<char>(c ^ 0x20);
            TIndiceTags indice;
            for (const std::string& procurado : {UpperCaseAscii(nome), nome, UpperCaseAscii(outraCaixa), outraCaixa})
                for (const char fim : {'>', TIndiceTags::kQualquerBranco})
                    EXPECT_EQ(indice.Buscar(texto, procurado, fim, true),
                              BuscaSimplesDeTag(texto, procurado, fim, true, 0, npos))
                        << c << " | " << procurado;
        }
}

// A large text whose names stand once among thousands of repeated items: in
// a comment and a CDATA section, in other case, with another white space
// after them than the one searched for, and unclosed at the text's end. Each
// name asked first after the others, from the start, the middle and either
// side of every power of two from 4096 on, then in the opposite order,
// must be found where the text search finds it.
TEST(LeitorIndiceTest, NamesStandingOnceInALargeTextAnswerAsTheTextSearch) {
    std::string texto = "<doc><raro>r</raro>";
    for (size_t item = 1; texto.size() < 200000; ++item) {
        texto += "<det nItem=\"" + std::to_string(item) + "\"><prod><cProd>" + std::to_string(item) +
                 "</cProd><vProd>1</vProd></prod></det>";
        if (item == 800) texto += "<!-- <unico> <unico x='1'> --><![CDATA[<unico x='2'>]]>";
        if (item == 1400) texto += "<UNICO x='3'>u</UNICO>";
        if (item >= 1000 && item < 1600) texto += "<v\tk='1'>t</v\t>";
        if (item == 2500) texto += "<unico\nx='4'>u</unico>";
    }
    texto += "</doc><unico";

    struct Procurado {
        std::string_view nome;
        char fim;
        bool semCaixa;
    };
    constexpr Procurado kProcurados[] = {{"unico", '\n', false}, {"unico", ' ', false},  {"UNICO", ' ', true},
                                         {"UNICO", '\n', true},  {"unico", '>', false},  {"/unico", '>', false},
                                         {"raro", '>', false},   {"/RARO", '>', true},   {"det", ' ', false},
                                         {"/det", '>', false},   {"v", '\t', false},     {"v", ' ', false},
                                         {"/doc", '>', false},   {"ausente", '>', false}};
    std::vector<size_t> inicios = {0, texto.size() / 2, texto.size() - 20};
    for (size_t borda = size_t{1} << 12; borda < texto.size(); borda <<= 1)
        for (const size_t de : {borda - 1, borda, borda + 1, 3 * borda}) inicios.push_back(de);
    std::vector<size_t> esperados;
    for (const auto& procurado : kProcurados)
        for (const size_t de : inicios)
            for (const size_t ate : {npos, de + 70000})
                esperados.push_back(
                    BuscaSimplesDeTag(texto, procurado.nome, procurado.fim, procurado.semCaixa, de, ate));

    TIndiceTags indice;
    for (const bool voltando : {false, true})
        for (size_t p = 0; p < std::size(kProcurados); ++p)
            for (size_t i = 0; i < inicios.size(); ++i) {
                const size_t n = voltando ? inicios.size() - 1 - i : i;
                const auto& procurado = kProcurados[p];
                const size_t de = inicios[n];
                const size_t ates[] = {npos, de + 70000};
                for (size_t a = 0; a < std::size(ates); ++a)
                    EXPECT_EQ(indice.Buscar(texto, procurado.nome, procurado.fim, procurado.semCaixa, de, ates[a]),
                              esperados[(p * inicios.size() + n) * std::size(ates) + a])
                        << procurado.nome << procurado.fim << " de " << de << " ate " << ates[a];
            }
}
