// The NFC-e security-code service and the component's operation over it:
// the codes reach the caller, never the log, and the files that hold them
// are the owner's alone.
#include "fiscal/nfe_component/webservices/AdministrarCSCNFCe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "fiscal/nfe_component/webservices/WebServices.h"
#include "tests/nfe_component/configuracao/ConfiguracaoTestSupport.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/nfe_component/webservices/AutoridadeTeste.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;

std::string RetornoCSC(int cStat, const std::string& xMotivo, const std::string& dados) {
    return RespostaSoap("admCscNFCeResult",
                        "<retAdmCscNFCe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><tpAmb>2</tpAmb>"
                        "<indOp>3</indOp><cStat>" +
                            std::to_string(cStat) + "</cStat><xMotivo>" + xMotivo + "</xMotivo>" + dados +
                            "</retAdmCscNFCe>");
}

class TAdministrarCSCNFCeTest : public ::testing::Test {
protected:
    PastaDoProgramaTemporaria programa_;
};

TEST_F(TAdministrarCSCNFCeTest, ARevocationReturnsTheCodesAndOnlyTheOwnerCanReadTheSavedFiles) {
    const std::string novo = "0F1E2D3C4B5A69788796A5B4C3D2E1F0";
    LoopbackHttpsServer servidor([&](const RecordedRequest&, size_t) {
        return ScriptedReply(
            200, RetornoCSC(152, "Revogação de CSC realizada",
                            "<dadosCsc><idCsc>000003</idCsc><codigoCsc>" + novo + "</codigoCsc></dadosCsc>"));
    });
    ComponenteAutoridade componente(servidor.Url("/ws"), {"AdministrarCSCNFCe_1.00"});
    componente.Configuracoes().Geral().SetModeloDF(nfe::TpcnModeloDF::moNFCe);
    componente.Configuracoes().WebServices().Salvar = true;
    const std::string antigo = "A1B2C3D4E5F6A1B2C3D4E5F6A1B2C3D4";

    ASSERT_TRUE(componente.AdministrarCSC("11222333", nfe::TpcnIndOperacao::ioRevogaCSC, 2, antigo));
    nfecomp::TRetAdmCSCNFCe& retorno = componente.WebServices().AdministrarCSCNFCe().retAdmCSCNFCe();
    EXPECT_EQ(retorno.cStat, 152);
    ASSERT_EQ(retorno.dadosCsc.Count(), 1);
    EXPECT_EQ(retorno.dadosCsc[0].codigoCsc, novo);
    EXPECT_NE(servidor.Requests()[0].body.find("<codigoCsc>" + antigo + "</codigoCsc>"), std::string::npos);

    std::vector<std::string> arquivos;
    for (const fs::directory_entry& entrada : fs::directory_iterator(componente.Pasta() / "salvos")) {
        arquivos.push_back(entrada.path().filename().string().substr(14));
        EXPECT_EQ(entrada.status().permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
            << entrada.path();
    }
    std::sort(arquivos.begin(), arquivos.end());
    EXPECT_EQ(arquivos, (std::vector<std::string>{"-csc-soap.xml", "-csc.xml", "-ped-csc-soap.xml", "-ped-csc.xml"}));
    for (const std::string& linha : componente.Log) {
        EXPECT_EQ(linha.find(novo), std::string::npos) << linha;
        EXPECT_EQ(linha.find(antigo), std::string::npos) << linha;
    }
}

TEST_F(TAdministrarCSCNFCeTest, AFailureRaisesItsReasonOrIsFalseWhenTheLogHandlerTookIt) {
    LoopbackHttpsServer servidor([](const RecordedRequest&, size_t index) {
        if (index == 2) return ScriptedReply::Drop();
        return ScriptedReply(200, RetornoCSC(462, "Rejeição: Código Identificador do CSC inválido", ""));
    });
    ComponenteAutoridade componente(servidor.Url("/ws"), {"AdministrarCSCNFCe_1.00"});
    componente.Configuracoes().Geral().SetModeloDF(nfe::TpcnModeloDF::moNFCe);
    EXPECT_EQ(Mensagem([&] { componente.AdministrarCSC("11222333", nfe::TpcnIndOperacao::ioNovoCSC, 0, ""); }),
              "Rejeição: Código Identificador do CSC inválido");

    componente.TratarErros = true;
    EXPECT_FALSE(componente.AdministrarCSC("11222333", nfe::TpcnIndOperacao::ioNovoCSC, 0, ""));
    EXPECT_EQ(componente.Log.back(), "ERRO: Rejeição: Código Identificador do CSC inválido");

    EXPECT_FALSE(componente.AdministrarCSC("11222333", nfe::TpcnIndOperacao::ioNovoCSC, 0, ""));
    const std::string inoperante =
        "ERRO: WebService Administrar CSC da NFC-e:\r\n- Inativo ou Inoperante tente novamente.\r\n";
    bool achou = false;
    for (const std::string& linha : componente.Log) achou = achou || linha.rfind(inoperante, 0) == 0;
    EXPECT_TRUE(achou);
}

}  // namespace
}  // namespace quorlen::test
