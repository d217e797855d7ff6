#include "fiscal/common/leitura/LeitorGrupos.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/common/leitura/LeitorTexto.h"
#include "platform/Text.h"

using quorlen::common::FormaDaTag;
using quorlen::common::TChavesDeGrupos;
using quorlen::common::TGruposPresentes;
using quorlen::common::TIndiceTags;
using quorlen::common::TLeitor;
using quorlen::common::TMarcasDoCampo;
using quorlen::common::TTextoLeitor;

namespace {

constexpr std::string_view kNomes[] = {"ICMS", "IPI", "obsCont", "rastro", "b x", ""};
const TChavesDeGrupos kChaves(kNomes);

struct Caso {
    std::string texto;
    // The names of kNomes the text may hold, one letter each ('1' or '0').
    std::string_view podeTer;
};

const Caso kCasos[] = {
    {"<det><ICMS><ICMS00><CST>00</CST></ICMS00></ICMS></det>", "100011"},
    // A name that starts another one's (ICMSTot, IPITrib) is not that name.
    {"<det><ICMSTot>1</ICMSTot><IPITrib>2</IPITrib></det>", "000011"},
    // An end tag alone, padded or prefixed, is what a cut may close on.
    {"<det>x</IPI >y</obsCont:z></det>", "011011"},
    {"<det><rastro\n nLote='1'/></det>", "000111"},
    // Tags in comments, PIs and CDATA are none.
    {"<det><!-- <ICMS> --><?p <IPI>?><![CDATA[<rastro>]]></det>", "000011"},
    // Another case is another name, yet it hashes alike: it may be there.
    {"<det><icms>1</icms></det>", "100011"},
    {"texto sem tags", "000011"},
};

TEST(TGruposPresentes, TellsWhichNamesATextHoldsAsTags) {
    TGruposPresentes grupos(kChaves);
    for (const Caso& caso : kCasos) {
        grupos.Marcar(TTextoLeitor(caso.texto));
        for (size_t i = 0; i < std::size(kNomes); ++i)
            EXPECT_EQ(grupos.PodeTer(i), caso.podeTer[i] == '1') << caso.texto << " / " << kNomes[i];
    }
}

TEST(TGruposPresentes, ANameMarkedAbsentIsOneTheFieldReaderCutsNothingOf) {
    TGruposPresentes grupos(kChaves);
    for (const Caso& caso : kCasos) {
        TLeitor leitor;
        leitor.SetArquivo(caso.texto);
        grupos.Marcar(leitor.Arquivo());
        for (size_t i = 0; i < std::size(kNomes); ++i) {
            if (!grupos.PodeTer(i)) {
                EXPECT_TRUE(leitor.rExtrai(1, kNomes[i]).empty()) << caso.texto << " / " << kNomes[i];
            }
        }
    }
}

// The tags the pass places (plain start and end tags, start tags followed by
// white space) must be where the index's search finds them, in every stretch
// of the text marked and every part of it: nested and repeated names, tags in
// comments and CDATA, unclosed groups, padded, prefixed and other-case tags,
// an item among others of one document. A name the index cannot hold is never
// placed, nor is a stretch of another text.
TEST(TGruposPresentes, PlacesAPlainTagWhereTheIndexSearchFindsIt) {
    TGruposPresentes grupos(kChaves);
    const std::string documento =
        "<NFe><det><IPI>0</IPI></det><det><ICMS><ICMS>1</ICMS></ICMS><ICMS>2</ICMS >"
        "<Icms>3</Icms><ICMS:x>4</ICMS:x><!-- <IPI>5</IPI> --><![CDATA[</ICMS>]]>"
        "<IPI x='1'>6</IPI><IPI>7<obsCont><b x>8</b x></obsCont><rastro>9<obsCont\txCampo='a'>"
        "<ICMS\r\n>11</ICMS></obsCont></det><det><IPI>10</IPI></det></NFe>";
    const TTextoLeitor texto(documento);
    const size_t de = documento.find("<det><ICMS>");
    const TTextoLeitor item = texto.Trecho(de, documento.find("</det>", de) + 6 - de);
    grupos.Marcar(item);
    for (size_t inicio = 0; inicio < item.size(); inicio += 5)
        for (size_t tamanho = 0; inicio + tamanho <= item.size(); tamanho += 7) {
            const TTextoLeitor trecho = item.Trecho(inicio, tamanho);
            for (size_t i = 0; i < std::size(kNomes); ++i)
                for (const FormaDaTag forma :
                     {FormaDaTag::Abertura, FormaDaTag::AberturaComBranco, FormaDaTag::Fechamento}) {
                    const std::string nome = (forma == FormaDaTag::Fechamento ? "/" : "") + std::string(kNomes[i]);
                    const char fim = forma == FormaDaTag::AberturaComBranco ? TIndiceTags::kQualquerBranco : '>';
                    const bool indexavel = !kNomes[i].empty() && kNomes[i].find(' ') == std::string_view::npos;
                    for (size_t a = 0; a <= tamanho; a += 3)
                        for (const size_t b : {tamanho, a + (tamanho - a) / 2}) {
                            const size_t esperado =
                                indexavel ? trecho.BuscarTag(nome, fim, false, a, b) : TGruposPresentes::npos;
                            EXPECT_EQ(grupos.Primeira(i, forma, trecho, a, b), esperado)
                                << trecho << " | " << nome << " [" << a << ", " << b << ")";
                        }
                }
        }
    const TTextoLeitor outro = texto.Trecho(documento.rfind("<det>"));
    EXPECT_EQ(grupos.Primeira(1, FormaDaTag::Abertura, outro, 0, outro.size()), TGruposPresentes::npos);
    EXPECT_EQ(grupos.Primeira(1, FormaDaTag::Abertura, TTextoLeitor(std::string(item)), 0, item.size()),
              TGruposPresentes::npos);
}

TEST(TGruposPresentes, AMarkLastsUntilTheNextText) {
    TGruposPresentes grupos(kChaves);
    const TTextoLeitor documento("<NFe><det><IPI>1</IPI></det><det><ICMS>2</ICMS></det></NFe>");
    grupos.Marcar(documento.Trecho(5, 23));
    EXPECT_TRUE(grupos.PodeTer(1));
    EXPECT_FALSE(grupos.PodeTer(0));
    grupos.Marcar(documento.Trecho(28, 25));
    EXPECT_FALSE(grupos.PodeTer(1));
    EXPECT_TRUE(grupos.PodeTer(0));
}

}  // namespace

// The pass answers for a name only when the text marked holds none of its
// tags in a form it does not place (prefixed, an end tag padded with white
// space), and only for stretches of that text.
TEST(TGruposPresentes, AnswersForANameOnlyWhenItPlacesEveryTagOfIt) {
    struct CasoResposta {
        std::string_view texto;
        size_t nome;
        bool responde;
    };
    const CasoResposta casos[] = {
        {"<det><IPI>1</IPI><IPI x='2'>3</IPI></det>", 1, true},
        {"<det><IPI>1</IPI ></det>", 1, false},
        {"<det><IPI:a>1</IPI:a></det>", 1, false},
        {"<det><IPI>1</IPI:a></det>", 1, false},
        {"<det><ICMS>1</ICMS></det>", 1, true},
        {"<det><b x>1</b x></det>", 4, false},
    };
    TGruposPresentes grupos(kChaves);
    for (const CasoResposta& caso : casos) {
        const TTextoLeitor texto{std::string(caso.texto)};
        grupos.Marcar(texto);
        EXPECT_EQ(grupos.Responde(caso.nome, texto.Trecho(5)), caso.responde) << caso.texto;
        EXPECT_FALSE(grupos.Responde(caso.nome, TTextoLeitor(std::string(caso.texto)))) << caso.texto;
    }
}

// A name's marks as a field are where the field reader's searches find its
// tags, the letters in any case: in every stretch of an item among others,
// with the name repeated, nested in itself, written in other cases, in
// comments and CDATA, unclosed. A text holding an end tag of the name padded
// with white space or prefixed is left to the searches, its marks untouched.
TEST(TGruposPresentes, LocatesANameAsAFieldWhereTheFieldSearchesFindIt) {
    TGruposPresentes grupos(kChaves);
    const std::string documento =
        "<NFe><det><Ipi>0</Ipi></det><det><obsCont>a<IPI>1</ipi><ObsCont>2</obscont></OBSCONT><ipi>3</IPI>"
        "<!-- <rastro>4</rastro> --><![CDATA[</IPI>]]><IPI x='5'>6</IPI><rastro>7<icms>8</ICMS x>"
        "<IPI:a>9</IPI:a></det><det><rastro>10</rastro></det></NFe>";
    const TTextoLeitor texto(documento);
    const size_t de = documento.find("<det><obsCont>");
    const TTextoLeitor item = texto.Trecho(de, documento.find("</det>", de) + 6 - de);
    grupos.Marcar(item);
    for (size_t inicio = 0; inicio < item.size(); inicio += 3)
        for (size_t tamanho = 0; inicio + tamanho <= item.size(); tamanho += 5) {
            const TTextoLeitor trecho = item.Trecho(inicio, tamanho);
            for (size_t i = 0; i < std::size(kNomes); ++i) {
                const TMarcasDoCampo antes{7, 9};
                TMarcasDoCampo marcas = antes;
                const bool responde = grupos.Responde(i, trecho);
                ASSERT_EQ(grupos.LocalizarCampo(i, trecho, marcas), responde);
                if (!responde) {
                    EXPECT_EQ(marcas.abertura, antes.abertura);
                    EXPECT_EQ(marcas.fechamento, antes.fechamento);
                    continue;
                }
                std::string nome(kNomes[i]);
                for (char& c : nome) c = quorlen::platform::UpperAscii(c);
                EXPECT_EQ(marcas.abertura, trecho.BuscarTag(nome, '>', true)) << trecho << " | " << nome;
                EXPECT_EQ(marcas.fechamento, trecho.BuscarFechamento("/" + nome, true, false).posicao)
                    << trecho << " | " << nome;
            }
        }
    // The item holds a prefixed IPI and an ICMS end tag padded: those are
    // the searches' to find; the other names, the pass's.
    const TTextoLeitor todo = item.Trecho(0);
    for (const auto& [nome, responde] : {std::pair{0, false}, {1, false}, {2, true}, {3, true}})
        EXPECT_EQ(grupos.Responde(nome, todo), responde) << kNomes[nome];
}

// What the pass says of a cut is what the field reader cuts, for every
// stretch of an item and every place the cut's search starts at: groups held
// once (plain, with attributes), repeated, nested in themselves, unclosed,
// closed before they open, padded or prefixed, held once in another case, in
// comments and CDATA; one pass reads every item in turn. As a field, a name
// is found where the field searches find it.
TEST(TGruposPresentes, CutsFromTheMarksWhatTheFieldReaderCuts) {
    const std::string_view itens[] = {
        "<det><ICMS><c>00</c></ICMS><IPI x='1'><v>1</v></IPI><obsCont\txCampo='a'>b</obsCont></det>",
        "<det><rastro>1<rastro>2</rastro></rastro><ICMS>3</ICMS><ICMS>4</ICMS><IPI>5</IPI ></det>",
        "<det><ICMS>1<IPI>2<rastro x>3</det>",
        "<det></ICMS><ICMS>1</ICMS><!-- <IPI>2</IPI> --><IPI>3</IPI><![CDATA[</rastro>]]><rastro>4</rastro></det>",
        "<det><icms>1</icms><ICMS>2</ICMS><ObsCont>3</obsCont><IPI>4</IPI:a></det>",
        "<det><ICMS x>1</ICMS><ICMS>2</ICMS><obsCont>3</obsCont><rastro></rastro><rastro>4</rastro></det>",
        "<det><Icms>1</Icms><IPI>2</ipi><obsCont>3<rastro/></obsCont></det>",
    };
    TGruposPresentes grupos(kChaves);
    for (const std::string_view texto : itens) {
        const std::string documento = "<NFe>" + std::string(texto) + "<det><ICMS>9</ICMS></det></NFe>";
        TLeitor leitor;
        leitor.SetArquivo(documento);
        const TTextoLeitor item = leitor.Arquivo().Trecho(5, texto.size());
        const auto lugar = [&](std::string_view cortado) {
            return cortado.empty() ? TGruposPresentes::npos
                                   : static_cast<size_t>(cortado.data() - leitor.Arquivo().Texto().data());
        };
        grupos.Marcar(item);
        for (size_t inicio = 0; inicio < item.size(); inicio += 3)
            for (size_t tamanho = 1; inicio + tamanho <= item.size(); tamanho += 4) {
                const TTextoLeitor trecho = item.Trecho(inicio, tamanho);
                for (size_t i = 0; i < std::size(kNomes); ++i) {
                    for (size_t de = 0; de <= tamanho; de += 2) {
                        size_t a = 0;
                        size_t b = 0;
                        const TGruposPresentes::Achado achado = grupos.Localizar(i, trecho, de, a, b);
                        if (achado == TGruposPresentes::Achado::Incerto) continue;
                        leitor.Cortar(1, 5 + inicio + de, tamanho - de);
                        const std::string_view cortado = leitor.rExtrai(2, kNomes[i]).Texto();
                        const std::string_view dito = achado == TGruposPresentes::Achado::Sim
                                                          ? trecho.Texto().substr(a, b - a)
                                                          : std::string_view();
                        EXPECT_EQ(lugar(cortado), lugar(dito)) << trecho << " | " << kNomes[i] << " from " << de;
                        EXPECT_EQ(cortado, dito) << trecho << " | " << kNomes[i] << " from " << de;
                    }
                    TMarcasDoCampo marcas;
                    if (!grupos.LocalizarCampo(i, trecho, marcas)) continue;
                    std::string nome(kNomes[i]);
                    for (char& c : nome) c = quorlen::platform::UpperAscii(c);
                    EXPECT_EQ(marcas.abertura, trecho.BuscarTag(nome, '>', true)) << trecho << " | " << nome;
                    EXPECT_EQ(marcas.fechamento, trecho.BuscarFechamento("/" + nome, true, false).posicao)
                        << trecho << " | " << nome;
                }
            }
    }
}
