#include "fiscal/common/leitura/LeitorIndice.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "fiscal/common/leitura/LeitorTexto.h"
#include "platform/Text.h"
#include "tests/support/BuscaDeTag.h"

using quorlen::common::TIndiceTags;
using quorlen::common::TTextoLeitor;
using quorlen::platform::UpperCaseAscii;
using quorlen::test::BuscaSimplesDeTag;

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

// The start of a tag found among the listed tags must be where the plain
// search of "<" + prefix finds it, in a document and in its stretches, also
// where a "<" of the text is not listed or the prefix holds an end mark.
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
