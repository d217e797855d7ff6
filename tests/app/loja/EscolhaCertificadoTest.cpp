/*
 * Fills a certificate list by hand and checks the table built from it, first the text a user reads
 * in each cell, then the sort keys behind the cells. The current moment is an argument of the
 * call, so the expired mark does not depend on the day of the run. Rows are expected in the order
 * the certificates were added.
 */
#include "app/loja/EscolhaCertificado.h"

#include <gtest/gtest.h>

namespace quorlen::app {
namespace {

using nfecomp::TSSLTipoCertificado;

// Leaves the sort keys out, so a whole row compares with a plain list of texts.
std::vector<std::string> Textos(const std::vector<TableCell>& linha) {
    std::vector<std::string> textos;
    for (const TableCell& celula : linha) textos.push_back(celula.text);
    return textos;
}

void Acrescentar(nfecomp::TListaCertificados& lista, const std::string& subject, const std::string& issuer,
                 platform::TDateTime vencimento, const std::string& serie, TSSLTipoCertificado tipo) {
    nfecomp::TDadosCertificado& certificado = lista.New();
    certificado.SetSubjectName(subject);
    certificado.SetIssuerName(issuer);
    certificado.DataVenc = vencimento;
    certificado.NumeroSerie = serie;
    certificado.Tipo = tipo;
}

// An A1 of the user's database, a token's A3 that expired, and a certificate
// whose names are not in the fiscal form.
TEST(EscolhaCertificado, EachCertificateShowsHolderCnpjIssuerValidityKindAndSerial) {
    nfecomp::TListaCertificados lista;
    Acrescentar(lista, "CN=EMPRESA TESTE LTDA:11222333000181,OU=RFB e-CNPJ A1,C=BR",
                "CN=AC Teste Quorlen RFB v5,O=ICP-Brasil,C=BR", platform::EncodeDateTime(2025, 3, 1, 10, 0, 0),
                "5A0001", TSSLTipoCertificado::tpcA1);
    Acrescentar(lista, "CN=LOJA DO TOKEN SA:11444777000161,C=BR", "CN=AC Teste Quorlen RFB v5,C=BR",
                platform::EncodeDateTime(2024, 2, 29, 23, 59, 59), "9A3C5E7F01", TSSLTipoCertificado::tpcA3);
    Acrescentar(lista, "O=Sem nome comum,C=BR", "O=Emissor sem nome,C=BR", platform::EncodeDate(2030, 1, 1), "1F",
                TSSLTipoCertificado::tpcA1);

    // The second certificate ended at 23:59:59 the day before, so it alone gets "(vencido)".
    const ChoiceTable tabela = TabelaCertificados(lista, platform::EncodeDateTime(2024, 3, 1, 8, 0, 0));
    EXPECT_EQ(tabela.headers,
              (std::vector<std::string>{"Titular", "CNPJ", "Emissor", "Válido até", "Tipo", "Número de série"}));
    ASSERT_EQ(tabela.rows.size(), 3u);
    // The common name splits at its colon into holder and CNPJ, and the issuer loses its "RFB v5"
    // ending.
    EXPECT_EQ(Textos(tabela.rows[0]), (std::vector<std::string>{"EMPRESA TESTE LTDA", "11.222.333/0001-81",
                                                                "AC Teste Quorlen", "01/03/2025", "A1", "5A0001"}));
    EXPECT_EQ(Textos(tabela.rows[1]),
              (std::vector<std::string>{"LOJA DO TOKEN SA", "11.444.777/0001-61", "AC Teste Quorlen",
                                        "29/02/2024 (vencido)", "A3", "9A3C5E7F01"}));
    // Without a CN the full subject and issuer are shown and the CNPJ stays empty.
    EXPECT_EQ(Textos(tabela.rows[2]), (std::vector<std::string>{"O=Sem nome comum,C=BR", "", "O=Emissor sem nome,C=BR",
                                                                "01/01/2030", "A1", "1F"}));

    // Dates sort by the moment and serials as numbers, whatever their text.
    EXPECT_LT(tabela.rows[1][3].sortKey, tabela.rows[0][3].sortKey);
    // As text, "01/01/2030" would come before "01/03/2025"; the key has to follow the year.
    EXPECT_LT(tabela.rows[0][3].sortKey, tabela.rows[2][3].sortKey);
    EXPECT_LT(tabela.rows[2][5].sortKey, tabela.rows[0][5].sortKey);
    EXPECT_LT(tabela.rows[0][5].sortKey, tabela.rows[1][5].sortKey);
    EXPECT_EQ(tabela.rows[0][1].sortKey, "11222333000181");
}

}  // namespace
}  // namespace quorlen::app
