// The registry query: which identification it sends and how it reads the
// authority's answer.
#include "fiscal/nfe_component/webservices/NFeConsultaCadastro.h"

#include <gtest/gtest.h>

#include "fiscal/nfe_component/webservices/WebServices.h"
#include "platform/DateTime.h"
#include "tests/nfe_component/configuracao/ConfiguracaoTestSupport.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/nfe_component/webservices/AutoridadeTeste.h"

namespace quorlen::test {
namespace {

// The items go inside infCons, after cUF, and are inserted as given, so any text in them must
// already be escaped. An empty string gives an answer with no taxpayer.
std::string RetornoCadastro(int cStat, const std::string& xMotivo, const std::string& itens) {
    return RespostaSoap("consultaCadastro4Result",
                        "<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
                        "<verAplic>SP-CCC-1</verAplic><cStat>" +
                            std::to_string(cStat) + "</cStat><xMotivo>" + xMotivo +
                            "</xMotivo><UF>SP</UF><CNPJ>11222333000181</CNPJ>"
                            "<dhCons>2024-03-05T14:07:21-03:00</dhCons><cUF>35</cUF>" +
                            itens + "</infCons></retConsCad>");
}

// Only the setters are exercised: Executar is not called, so the address and the empty list of
// services are never used. Each step first leaves one value set, then sets another and looks at
// the one before.
TEST(TNFeConsultaCadastro, SettingOneIdentificationEmptiesTheOtherTwo) {
    PastaDoProgramaTemporaria programa;
    ComponenteAutoridade componente("https://127.0.0.1:1/ws", {});
    nfecomp::TNFeConsultaCadastro& cadastro = componente.WebServices().ConsultaCadastro();
    cadastro.SetIE("110042490114");
    cadastro.SetCNPJ("11222333000181");
    EXPECT_EQ(cadastro.IE(), "");
    cadastro.SetCPF("52998224725");
    EXPECT_EQ(cadastro.CNPJ(), "");
    // An empty value must be ignored before the others are cleared; otherwise this call would wipe
    // the CPF set just above.
    cadastro.SetIE("");
    EXPECT_EQ(cadastro.CPF(), "52998224725") << "an empty value empties nothing";
    cadastro.SetIE("110042490114");
    EXPECT_EQ(cadastro.CPF(), "");
    EXPECT_EQ(cadastro.IE(), "110042490114");
}

// Code 111 brings one taxpayer and returns true; code 259 brings none and returns false without an
// exception. The other fields are checked in both cases, because a refusal must be read as fully
// as a success.
TEST(TNFeConsultaCadastro, AnAnswerWithTaxpayersSucceedsAndARefusalIsFalseWithItsReason) {
    PastaDoProgramaTemporaria programa;
    struct Caso {
        int cStat;
        std::string xMotivo, itens;
        bool resultado;
        int encontrados;
    };
    const Caso casos[] = {
        {111, "Consulta cadastro com uma ocorrência",
         "<infCad><IE>110042490114</IE><CNPJ>11222333000181</CNPJ><UF>SP</UF><cSit>1</cSit>"
         "<indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe><xNome>Padaria São João &amp; Filhos</xNome></infCad>",
         true, 1},
        {259, "Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF", "", false, 0},
    };
    for (const Caso& caso : casos) {
        // The reply is built at request time from the current case, which outlives the server of
        // its pass.
        LoopbackHttpsServer servidor([&](const RecordedRequest&, size_t) {
            return ScriptedReply(200, RetornoCadastro(caso.cStat, caso.xMotivo, caso.itens));
        });
        // A new component for each case, so neither the log nor the fields can hold anything from
        // the one before. The version in the service name is the one expected in versao below.
        ComponenteAutoridade componente(servidor.Url("/ws"), {"NfeConsultaCadastro_2.00"});
        nfecomp::TNFeConsultaCadastro& cadastro = componente.WebServices().ConsultaCadastro();
        cadastro.SetCNPJ("11222333000181");
        EXPECT_EQ(cadastro.Executar(), caso.resultado);
        EXPECT_EQ(cadastro.cStat, caso.cStat);
        EXPECT_EQ(cadastro.Msg, caso.xMotivo);
        EXPECT_EQ(cadastro.cUF, 35);
        EXPECT_EQ(cadastro.versao, "2.00");
        // The reply says 14:07:21-03:00, and the clock time is kept as written, not converted to
        // another zone.
        EXPECT_EQ(platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", cadastro.DhCons), "05/03/2024 14:07:21");
        // Stops the test on a wrong count, so the first taxpayer is not read from an empty list.
        ASSERT_EQ(cadastro.RetConsCad().InfCad().Count(), caso.encontrados);
        if (caso.encontrados > 0) {
            // The reply carries the ampersand as a reference, which must arrive decoded.
            EXPECT_EQ(cadastro.RetConsCad().InfCad()[0].xNome, "Padaria São João & Filhos");
        }
        EXPECT_EQ(cadastro.UF, "SP") << "the configured state when none was asked";
        EXPECT_EQ(cadastro.BodyElement, "nfeDadosMsg") << "put back after the call";
        // The last log entry must hold the code followed by a space and a line break.
        EXPECT_NE(componente.Log.back().find("Status Código: " + std::to_string(caso.cStat) + " \r\n"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace quorlen::test
