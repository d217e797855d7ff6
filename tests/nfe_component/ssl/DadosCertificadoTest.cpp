#include "fiscal/nfe_component/ssl/DadosCertificado.h"

#include <gtest/gtest.h>

namespace quorlen::nfecomp {
namespace {

struct CasoSujeito {
    const char* subject;
    const char* razaoSocial;
    const char* cnpj;
};

TEST(TDadosCertificado, SubjectNameGivesCompanyNameAndCnpj) {
    const CasoSujeito casos[] = {
        {"CN=EMPRESA TESTE LTDA:11222333000181,OU=Certificado PJ A1,O=ICP-Brasil,C=BR", "EMPRESA TESTE LTDA",
         "11222333000181"},
        // 14 characters that are neither a valid CNPJ nor a valid CPF.
        {"CN=EMPRESA TESTE LTDA:11222333000182,O=ICP-Brasil", "EMPRESA TESTE LTDA", ""},
        {"CN=PESSOA FISICA:12345678909,O=ICP-Brasil", "PESSOA FISICA", "12345678909"},
        {"CN=Sem Documento,O=Teste", "Sem Documento", ""},
        {"CN=Ultimo Campo", "Ultimo Campo", ""},
        {"O=ICP-Brasil,C=BR", "", ""},
    };
    for (const auto& caso : casos) {
        TDadosCertificado dados;
        dados.SetSubjectName(caso.subject);
        EXPECT_EQ(dados.RazaoSocial, caso.razaoSocial) << caso.subject;
        EXPECT_EQ(dados.CNPJ, caso.cnpj) << caso.subject;
    }
}

TEST(TDadosCertificado, IssuerNameGivesTheCertifierUpToRfb) {
    const std::pair<const char*, const char*> casos[] = {
        {"CN=AC Teste Quorlen RFB v5,OU=Quorlen Testes,O=ICP-Brasil,C=BR", "AC Teste Quorlen"},
        {"CN=AC Outra,O=ICP-Brasil", "AC Outra"},
        {"CN=AC Sozinha ", "AC Sozinha"},
        {"O=ICP-Brasil", ""},
    };
    for (const auto& [issuer, certificadora] : casos) {
        TDadosCertificado dados;
        dados.SetIssuerName(issuer);
        EXPECT_EQ(dados.Certificadora, certificadora) << issuer;
    }
}

TEST(TDadosCertificado, WritingTheSameNameKeepsWhatWasSetByHandAndClearEmptiesTheData) {
    TDadosCertificado dados;
    dados.SetSubjectName("CN=EMPRESA TESTE LTDA:11222333000181");
    dados.RazaoSocial = "Outra";
    dados.SetSubjectName("CN=EMPRESA TESTE LTDA:11222333000181");
    EXPECT_EQ(dados.RazaoSocial, "Outra");

    dados.NumeroSerie = "0A";
    dados.DataVenc = 45000;
    dados.Tipo = TSSLTipoCertificado::tpcA1;
    dados.ThumbPrint = "AB";
    dados.Clear();
    EXPECT_EQ(dados.SubjectName(), "");
    EXPECT_EQ(dados.CNPJ, "");
    EXPECT_EQ(dados.NumeroSerie, "");
    EXPECT_EQ(dados.DataVenc, 0);
    EXPECT_EQ(dados.Tipo, TSSLTipoCertificado::tpcDesconhecido);
    // A new name after Clear is derived again.
    dados.SetSubjectName("CN=EMPRESA TESTE LTDA:11222333000181");
    EXPECT_EQ(dados.RazaoSocial, "EMPRESA TESTE LTDA");
}

}  // namespace
}  // namespace quorlen::nfecomp
