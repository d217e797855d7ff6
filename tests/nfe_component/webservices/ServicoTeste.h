#pragma once
// Helpers of the web-service tests: a component set up with the test A1 and
// a program folder of its own, and a service that drives the framework's
// template with steps the test chooses.
#include <functional>
#include <string>
#include <vector>

#include "fiscal/nfe_component/webservices/DFeWebService.h"
#include "tests/nfe_component/configuracao/ConfiguracaoTestSupport.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"

namespace quorlen::test {

// An NF-e component whose facade holds the test A1 (as DadosPFX, so that the
// expiry check applies) and trusts the test CA; every log line is kept.
class ComponenteServicos : public ComponenteNFeTeste {
public:
    explicit ComponenteServicos(const TestCertificate& certificado = TestCertificates().a1) {
        Conf().Geral().SetSSLLib(nfecomp::TSSLLib::libOpenSSL);
        Conf().Certificados().SetDadosPFX(MakePfx(certificado, kSenhaA1, PfxForm::Modern));
        Conf().Certificados().SetSenha(kSenhaA1);
        SSL().SetSSLHttpLib(nfecomp::TSSLHttpLib::httpOpenSSL);
        SSL().SetArquivoCA(TestCertificates().caFile.string());
        SSL().SetTimeOut(30000);
        OnGerarLog = [this](const std::string& linha, bool& Tratado) {
            Log.push_back(linha);
            Tratado = TratarErros && linha.rfind("ERRO: ", 0) == 0;
        };
    }
    std::vector<std::string> Log;
    // Errors are flagged as handled: GerarException returns.
    bool TratarErros = false;
};

// A service whose steps are the framework's own unless the test fills them.
class ServicoTeste : public nfecomp::TDFeWebService {
public:
    explicit ServicoTeste(nfecomp::TDAZoDFe* owner) : TDFeWebService(owner) {}

    std::string ClassName() const override { return "TServicoTeste"; }

    std::string url = "https://127.0.0.1:1/ws";
    std::string servico = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4";
    std::string acao = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF";
    std::string dados = "<consStatServ versao=\"4.00\"><tpAmb>2</tpAmb></consStatServ>";
    std::string versaoDados = "<versaoDados>4.00</versaoDados>";
    // Steps left to the framework (the "não implementado" refusals).
    bool urlDoFramework = false, acaoDoFramework = false, dadosDoFramework = false, respostaDoFramework = false,
         versaoDoFramework = false;
    std::function<bool(ServicoTeste&)> tratar = [](ServicoTeste& s) {
        s.RetWS = s.RetornoWS;
        s.ValidarRetornoWS();
        return true;
    };
    std::function<void()> antesDeTransmitir;
    int finalizacoes = 0;

    using TDFeWebService::AssinarDadosMsg;
    using TDFeWebService::GerarPrefixoWsdl;
    using TDFeWebService::MontarEnvelopeSoap;

protected:
    void DefinirURL() override {
        if (urlDoFramework) return TDFeWebService::DefinirURL();
        URL = url;
    }
    void DefinirServicoEAction() override {
        if (acaoDoFramework) return TDFeWebService::DefinirServicoEAction();
        Servico = servico;
        SoapAction = acao;
    }
    void DefinirDadosMsg() override {
        if (dadosDoFramework) return TDFeWebService::DefinirDadosMsg();
        DadosMsg = dados;
    }
    void DefinirParametrosIntegrador() override {
        TDFeWebService::DefinirParametrosIntegrador();
        FPDFeOwner->Integrador()->NomeComponente = "NFCE";
        FPDFeOwner->Integrador()->SetNomeMetodo("NFeStatusServico", false);
    }
    void TransmitirEnvelope() override {
        if (antesDeTransmitir) antesDeTransmitir();
        TDFeWebService::TransmitirEnvelope();
    }
    bool TratarResposta() override {
        if (respostaDoFramework) return TDFeWebService::TratarResposta();
        return tratar(*this);
    }
    std::string GerarVersaoDadosSoap() override {
        if (versaoDoFramework) return TDFeWebService::GerarVersaoDadosSoap();
        return versaoDados;
    }
    std::string GerarMsgLog() override { return "Resumo: " + RetWS; }
    std::string GerarMsgErro(const std::exception&) override { return "Falha do serviço de teste"; }
    void FinalizarServico() override { ++finalizacoes; }
};

}  // namespace quorlen::test
