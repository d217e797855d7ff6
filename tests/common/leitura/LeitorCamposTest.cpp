// The one pass over a group's tags must mark each field where the field
// reader's own searches find it: the first start tag, the first end tag (else
// the first padded one that closes), case-blind, nested groups included, the
// tags of comments and CDATA sections never; a start tag and the end tag
// right after it as when each is looked at alone.
#include "fiscal/common/leitura/LeitorCampos.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fiscal/common/leitura/LeitorTexto.h"
#include "platform/Text.h"

using quorlen::common::TIndiceTags;
using quorlen::common::TMarcasDoCampo;
using quorlen::common::TNomesDeCampos;
using quorlen::common::TTextoLeitor;

namespace {

constexpr size_t npos = TTextoLeitor::npos;

// The end tag the field reader takes: "</T>", else the first "</T" padded
// with white space up to its ">".
size_t FechamentoBuscado(const TTextoLeitor& grupo, const std::string& fechamento) {
    const size_t p = grupo.BuscarTag(fechamento, '>', true);
    if (p != npos) return p;
    for (size_t q = grupo.BuscarTag(fechamento, TIndiceTags::kQualquerBranco, true); q != npos;
         q = grupo.BuscarTag(fechamento, TIndiceTags::kQualquerBranco, true, q + 1)) {
        size_t i = q + fechamento.size() + 1;
        while (i < grupo.size() && quorlen::platform::IsXmlSpace(grupo.Texto()[i])) ++i;
        if (i < grupo.size() && grupo.Texto()[i] == '>') return q;
    }
    return npos;
}

// Each name's marks from the pass over the group, held to where the field
// reader's searches find its tags.
void ConfereComAsBuscas(const TNomesDeCampos& tabela, const TTextoLeitor& grupo, const std::vector<std::string>& nomes,
                        const std::vector<size_t>& numeros) {
    std::vector<TMarcasDoCampo> marcas(tabela.size());
    ASSERT_TRUE(tabela.Localizar(grupo, marcas));
    for (size_t i = 0; i < nomes.size(); ++i) {
        const std::string maiusculo = quorlen::platform::UpperCaseAscii(nomes[i]);
        const TMarcasDoCampo& marca = marcas[numeros[i]];
        EXPECT_EQ(marca.abertura, grupo.BuscarTag(maiusculo, '>', true)) << grupo << " | " << nomes[i];
        EXPECT_EQ(marca.fechamento, FechamentoBuscado(grupo, "/" + maiusculo)) << grupo << " | " << nomes[i];
    }
}

// Every stretch of the text that starts at a multiple of `passo`, marked by
// a table of the names as the searches find them.
void ConfereCadaTrecho(const std::vector<std::string>& nomes, const TTextoLeitor& texto, size_t passo) {
    TNomesDeCampos tabela;
    tabela.Reservar(nomes.size());
    std::vector<size_t> numeros;
    for (const std::string& nome : nomes) numeros.push_back(tabela.Incluir(nome));
    for (size_t de = 0; de < texto.size(); de += passo)
        for (size_t fim = de + 1; fim <= texto.size(); ++fim)
            ConfereComAsBuscas(tabela, texto.Trecho(de, fim - de), nomes, numeros);
}

}  // namespace

TEST(TNomesDeCampos, MarksEachFieldWhereTheFieldSearchesFindIt) {
    // Names spelled as tables spell them, of lengths on both sides of a word,
    // one a prefix of another and one told apart from another by case only.
    const std::vector<std::string> nomes = {"vBC", "vBCST", "CST", "orig", "xProdutoComNomeLongo", "pICMS", "qCom"};
    // A group of far more tags than the table has names, whose marks the
    // searches find rather than the pass.
    std::string cheio = "<g>";
    for (int i = 0; i < 100; ++i) cheio += "<p>0</p>";
    cheio += "<orig>0</orig><VBC>1</VBC><vbcst>2</vbcst ><x><CST>00</CST></x><vBC>9</vBC><qCom >7</qCom\t\n></g>";
    const std::string documento =
        std::string(
            "<doc><g><orig>0</orig><VBC>1</VBC><vbcst>2</vbcst ><CST>00</CST><vBC>9</vBC></g>"
            "<g><x><vBC>3</vBC></x><vBC>4</vBC><!-- <pICMS>5</pICMS> --><pICMS><![CDATA[</pICMS>]]>6</pICMS></g>"
            "<g><xProdutoComNomeLongo>a</xProdutoComNomeLongo><xProdutoComNomeLongX>b</xProdutoComNomeLongX>"
            "<qCom >7</qCom\t\n><qCom:x>8</qCom:x><CST>10</CSTx><CST/></g>"
            "<g><vBC>11</vBC  x><orig>1<orig>2</orig></g>"
            // A start tag right before an end tag that is not its own plain one.
            "<g></CST><CST></CST><vBC></VBC><orig></ORIG ><qCom></qCom:x><pICMS></vBCST><vBCST></vBCST></g>") +
        cheio + "<g><vBC>12";
    TNomesDeCampos tabela;
    tabela.Reservar(nomes.size());
    std::vector<size_t> numeros;
    for (const std::string& nome : nomes) numeros.push_back(tabela.Incluir(nome));
    EXPECT_EQ(tabela.Incluir("VBC"), numeros[0]);

    const TTextoLeitor texto(documento);
    for (size_t de = texto.Texto().find("<g>"); de != npos; de = texto.Texto().find("<g>", de + 1)) {
        const size_t fim = texto.Texto().find("</g>", de);
        const TTextoLeitor grupo = texto.Trecho(de, fim == npos ? npos : fim + 4 - de);
        ConfereComAsBuscas(tabela, grupo, nomes, numeros);
    }
}

// The pass tells a tag from a name by the length the tag index gives it, up to
// a limit: a name too long for it has no number (its field is read by the
// searches), and those just within it are marked as the searches find them,
// among tags whose names run one letter longer or differ in their last one.
TEST(TNomesDeCampos, NamesNearTheLengthAnEntryHoldsAreMarkedAsTheSearchesFindThem) {
    for (size_t tamanho = TIndiceTags::kNomeLongo - 5; tamanho <= TIndiceTags::kNomeLongo + 1; ++tamanho) {
        const std::string nome = std::string(tamanho - 1, 'n') + "A";
        const std::string maior = nome + "a";
        const std::string vizinho = std::string(tamanho - 1, 'n') + "B";
        const std::string maiusculo = quorlen::platform::UpperCaseAscii(nome);
        const std::string documento = "<g><" + maior + ">0</" + maior + "><" + vizinho + ">1</" + vizinho + "><" +
                                      maiusculo + ">2</" + maiusculo + " \n><" + nome + ">3</" + nome + "></g>";
        SCOPED_TRACE(tamanho);
        TNomesDeCampos tabela;
        const size_t numero = tabela.Incluir(nome);
        EXPECT_EQ(numero == TNomesDeCampos::kSemNome, !TIndiceTags::NomeIndexavel("/" + nome));
        if (numero == TNomesDeCampos::kSemNome) continue;
        const TTextoLeitor grupo(documento);
        std::vector<TMarcasDoCampo> marcas(tabela.size());
        ASSERT_TRUE(tabela.Localizar(grupo, marcas));
        EXPECT_EQ(marcas[numero].abertura, grupo.BuscarTag(maiusculo, '>', true));
        EXPECT_EQ(marcas[numero].fechamento, FechamentoBuscado(grupo, "/" + maiusculo));
    }
}

// A group may end anywhere: the tags near its end, whose names' words would
// run past it, and end tags that differ from their start tag's letters in
// case alone, are marked as the searches find them in every stretch.
TEST(TNomesDeCampos, MarksTheFieldsOfEveryStretchAsTheSearchesFindThem) {
    ConfereCadaTrecho(
        {"vBC", "CST", "orig", "qCom", "cEANTrib"},
        TTextoLeitor("<g><CST>1</CSt><vBC>2</vBC><orig>3</oriG><qCom>4</qCom><cEANTrib>5</cEANTrib><CST>6</CST>"
                     "<vBC>7</vBC><orig>8</orig></g>"),
        3);
}

// A start tag of a name shorter than a word is told by one compare of its
// letters, a longer one by the look-up: names on both sides of that length,
// beside tags one letter longer, differing in the last letter or in case,
// with attributes, or of no name of the table's, are marked as the searches
// find them in every stretch.
TEST(TNomesDeCampos, NamesOnEitherSideOfAWordAreMarkedAsTheSearchesFindThem) {
    ConfereCadaTrecho(
        {"vICMSST", "vBCSTRet", "pRedBC", "vICMSSTRet"},
        TTextoLeitor("<g><vICMSSTx>0</vICMSSTx><vICMSSt>1</vICMSSt><vBCSTRex>2</vBCSTRex><VBCSTRET>3</vBCSTRet>"
                     "<pRedBC a=\"1\">4</pRedBC><vICMSST>5</VICMSST><vICMSSTRet>6</vICMSSTRet ><imposto>7</imposto>"
                     "<vBCSTRet>8</vBCSTRet><vICMSST>9</vICMSST></g>"),
        5);
}
