#include "tests/nfe_component/webservices/AutoridadeTeste.h"

#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/SchemaCheck.h"

namespace quorlen::test {

ComponenteAutoridade::ComponenteAutoridade(const std::string& url, const std::vector<std::string>& Chaves)
    : FPasta(MakeTempDir("ws-autoridade")) {
    nfecomp::TConfiguracoesNFe& conf = Configuracoes();
    conf.Geral().SetSSLLib(nfecomp::TSSLLib::libOpenSSL);
    conf.Arquivos().SetPathSchemas(SchemaPath("nfe_PL_009_V4").string());
    conf.Arquivos().SetPathSalvar((FPasta / "salvos").string());
    conf.Arquivos().PathInu = (FPasta / "inutilizacoes").string();
    conf.Certificados().SetDadosPFX(MakePfx(TestCertificates().a1, kSenhaA1, PfxForm::Modern));
    conf.Certificados().SetSenha(kSenhaA1);
    SSL().SetSSLXmlSignLib(nfecomp::TSSLXmlSignLib::xsLibXml2);
    SSL().SetArquivoCA(TestCertificates().caFile.string());
    SSL().SetTimeOut(30000);
    for (const char* modelo : {"NFe", "NFCe"}) {
        for (const char* uf : {"SP", "MT", "BA"}) {
            conf.WebServices().Params.push_back("[" + std::string(modelo) + "_" + uf + "_H]");
            for (const std::string& chave : Chaves) conf.WebServices().Params.push_back(chave + "=" + url);
        }
    }
    OnGerarLog = [this](const std::string& linha, bool& Tratado) {
        Log.push_back(linha);
        Tratado = TratarErros && linha.rfind("ERRO: ", 0) == 0;
    };
}

ComponenteAutoridade::~ComponenteAutoridade() { std::filesystem::remove_all(FPasta); }

std::string RespostaSoap(const std::string& Elemento, const std::string& Resultado) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><" +
           Elemento + " xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/\">" + Resultado + "</" + Elemento +
           "></soap:Body></soap:Envelope>";
}

std::string AcaoDoPedido(const RecordedRequest& Pedido) {
    const std::string tipo = Pedido.Header("Content-Type");
    const std::string marca = "action=\"";
    const size_t inicio = tipo.find(marca);
    if (inicio == std::string::npos) return {};
    return tipo.substr(inicio + marca.size(), tipo.find('"', inicio + marca.size()) - inicio - marca.size());
}

std::string ElementoDoCorpo(const RecordedRequest& Pedido) {
    const std::string marca = "<soap12:Body><";
    const size_t inicio = Pedido.body.find(marca);
    if (inicio == std::string::npos) return {};
    const size_t nome = inicio + marca.size();
    return Pedido.body.substr(nome, Pedido.body.find_first_of(" >", nome) - nome);
}

std::string CabecalhoDoPedido(const RecordedRequest& Pedido) {
    const size_t inicio = Pedido.body.find("<soap12:Header>");
    if (inicio == std::string::npos) return {};
    return Pedido.body.substr(inicio, Pedido.body.find("<soap12:Body>") - inicio);
}

}  // namespace quorlen::test
