// The container's smaller services as the authority receives them: the SOAP
// action, the element that carries the request in the body, the header and
// the request itself, case by case.
#include "fiscal/nfe_component/webservices/WebServices.h"

#include <gtest/gtest.h>

#include <functional>

#include "fiscal/nfe_component/webservices/ConteudoXml.h"
#include "tests/nfe_component/configuracao/ConfiguracaoTestSupport.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/nfe_component/webservices/AutoridadeTeste.h"
#include "tests/support/SchemaCheck.h"

namespace quorlen::test {
namespace {

using nfe::TpcnVersaoDF;
using nfecomp::TWebServices;

// Ends in a slash, so that a service name, or a service and its method, can be appended directly.
const std::string kWsdl = "http://www.portalfiscal.inf.br/nfe/wsdl/";
// The expected request is compared character by character. UF is the state whose registry is
// asked, and versao stays 2.00 whichever version the component is set to.
const std::string kConsCadSP =
    "<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons><xServ>CONS-CAD</xServ>"
    "<UF>SP</UF><IE>110042490114</IE></infCons></ConsCad>";
const std::string kConsCadMT =
    "<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons><xServ>CONS-CAD</xServ>"
    "<UF>MT</UF><CNPJ>11222333000181</CNPJ></infCons></ConsCad>";
// Sent untouched by the raw calls. Its versao also matters: the raw call at 3.10 expects 4.00 in
// the header, as written here, and not the component's 3.10.
const std::string kStatus =
    "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF>"
    "<xServ>STATUS</xServ></consStatServ>";

// Builds the exact header text a row expects. The namespace is that of the service, without the
// method: for the voiding in BA it ends in NfeInutilizacao, while the action goes on with a second
// /NfeInutilizacao.
std::string Cabecalho(const std::string& servico, const std::string& cUF, const std::string& versao) {
    return "<soap12:Header><nfeCabecMsg xmlns=\"" + servico + "\"><cUF>" + cUF + "</cUF><versaoDados>" + versao +
           "</versaoDados></nfeCabecMsg></soap12:Header>";
}

// Voids numbers 10 to 20 of series 1, model 55. It fits the executar field as it stands, because
// state and version come from the component and not from here. Executar must stay last, since it
// sends what the fields hold by then.
void Inutilizar(TWebServices& ws) {
    nfecomp::TNFeInutilizacao& inu = ws.Inutilizacao();
    inu.CNPJ = "11222333000181";
    inu.Modelo = 55;
    inu.Serie = 1;
    inu.Ano = 2024;
    inu.NumeroInicial = 10;
    inu.NumeroFinal = 20;
    inu.SetJustificativa("Numeração pulada por falha");
    inu.Executar();
}

// One row of the table: the component's settings, the call to make, then what the recorded request
// must show. Rows are filled by position, so a new field in the middle shifts the values of all of
// them.
struct Caso {
    // More than a label for the trace: a name that begins with "CSC" also switches the component
    // to the NFC-e model.
    std::string nome;
    TpcnVersaoDF versao;
    // The component's own state. A registry query names its state separately, so the MT rows still
    // run with SP here.
    std::string uf;
    std::function<void(TWebServices&)> executar;
    // Unlike dados and esquema, an empty cabecalho does not skip its check: it demands that no
    // header content be sent.
    std::string acao, servico, corpo, cabecalho;
    // The request as it stands inside the body element; "" for a signed one.
    std::string dados;
    // The schema of the request inside any wrapping; "" for none.
    std::string esquema;
};

// Each row gets a server and a component of its own, makes one call and is judged by the request
// the server recorded, not by what the service made of the reply.
TEST(TWebServices, EachSmallerServiceSendsItsActionBodyElementAndHeader) {
    PastaDoProgramaTemporaria programa;
    const std::string inu4 = kWsdl + "NFeInutilizacao4", cad4 = kWsdl + "CadConsultaCadastro4";
    const std::string acaoLivre = kWsdl + "NFeStatusServico4/nfeStatusServicoNF";
    // Returns the call for a later run, so uf and id are captured by value: the parameters are
    // gone by the time the loop invokes it.
    const auto cadastro = [](const std::string& uf, const std::function<void(nfecomp::TNFeConsultaCadastro&)>& id) {
        return [uf, id](TWebServices& ws) {
            ws.ConsultaCadastro().UF = uf;
            id(ws.ConsultaCadastro());
            ws.ConsultaCadastro().Executar();
        };
    };
    const auto porIE = [](nfecomp::TNFeConsultaCadastro& c) { c.SetIE("110042490114"); };
    const auto porCNPJ = [](nfecomp::TNFeConsultaCadastro& c) { c.SetCNPJ("11222333000181"); };
    // Leaves URLEnvio out, because the address exists only once the row's server is up; the loop
    // fills it in.
    const auto livre = [&](TWebServices& ws) {
        ws.EnvioWebService().XMLEnvio = kStatus;
        ws.EnvioWebService().SoapActionEnvio = acaoLivre;
        ws.EnvioWebService().Executar();
    };
    const auto csc = [](TWebServices& ws) {
        ws.AdministrarCSCNFCe().RaizCNPJ = "11222333";
        ws.AdministrarCSCNFCe().indOP = nfe::TpcnIndOperacao::ioConsultaCSC;
        ws.AdministrarCSCNFCe().Executar();
    };
    // At 3.10 the action is usually the namespace itself, and at 4.00 the method follows it. BA at
    // 3.10 is the exception, with a method of its own. The header's cUF follows the state
    // addressed: the MT query from a component in SP expects 51, not 35. Only SP's registry wraps
    // nfeDadosMsg in a consultaCadastro element.
    const Caso casos[] = {
        {"registry of SP at 4.00", TpcnVersaoDF::ve400, "SP", cadastro("SP", porIE), cad4 + "/consultaCadastro", cad4,
         "consultaCadastro", "", "<nfeDadosMsg>" + kConsCadSP + "</nfeDadosMsg>", "consCad_v2.00.xsd"},
        {"registry of MT at 4.00", TpcnVersaoDF::ve400, "SP", cadastro("MT", porCNPJ), cad4 + "/consultaCadastro", cad4,
         "nfeDadosMsg", "", kConsCadMT, "consCad_v2.00.xsd"},
        {"registry of MT at 3.10", TpcnVersaoDF::ve310, "SP", cadastro("MT", porCNPJ), kWsdl + "CadConsultaCadastro2",
         kWsdl + "CadConsultaCadastro2", "nfeDadosMsg", Cabecalho(kWsdl + "CadConsultaCadastro2", "51", "2.00"),
         kConsCadMT, "consCad_v2.00.xsd"},
        {"CSC at 4.00", TpcnVersaoDF::ve400, "SP", csc, kWsdl + "CscNFCe/admCscNFCe", kWsdl + "CscNFCe", "nfeDadosMsg",
         Cabecalho(kWsdl + "CscNFCe", "35", "1.00"),
         "<admCscNFCe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><tpAmb>2</tpAmb><indOp>1</indOp>"
         "<raizCNPJ>11222333</raizCNPJ></admCscNFCe>",
         ""},
        {"voiding at 4.00", TpcnVersaoDF::ve400, "SP", Inutilizar, inu4 + "/nfeInutilizacaoNF", inu4, "nfeDadosMsg", "",
         "", "inutNFe_v4.00.xsd"},
        {"voiding at 3.10", TpcnVersaoDF::ve310, "SP", Inutilizar, kWsdl + "NfeInutilizacao2",
         kWsdl + "NfeInutilizacao2", "nfeDadosMsg", Cabecalho(kWsdl + "NfeInutilizacao2", "35", "3.10"), "", ""},
        {"voiding in BA at 3.10", TpcnVersaoDF::ve310, "BA", Inutilizar, kWsdl + "NfeInutilizacao/NfeInutilizacao",
         kWsdl + "NfeInutilizacao", "nfeDadosMsg", Cabecalho(kWsdl + "NfeInutilizacao", "29", "3.10"), "", ""},
        {"raw call at 4.00", TpcnVersaoDF::ve400, "SP", livre, acaoLivre, acaoLivre, "nfeDadosMsg", "", kStatus,
         "consStatServ_v4.00.xsd"},
        {"raw call at 3.10", TpcnVersaoDF::ve310, "SP", livre, acaoLivre, acaoLivre, "nfeDadosMsg",
         Cabecalho(acaoLivre, "35", "4.00"), kStatus, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        LoopbackHttpsServer servidor([](const RecordedRequest&, size_t) {
            return ScriptedReply(200, RespostaSoap("nfeResultMsg", "<retorno/>"));
        });
        // The registry is listed at 2.00 and the CSC service at 1.00, their own layout versions,
        // while voiding needs one entry for each version the rows set.
        ComponenteAutoridade componente(servidor.Url("/ws"), {"NfeInutilizacao_3.10", "NfeInutilizacao_4.00",
                                                              "NfeConsultaCadastro_2.00", "AdministrarCSCNFCe_1.00"});
        componente.TratarErros = true;
        componente.Configuracoes().Geral().VersaoDF = caso.versao;
        componente.Configuracoes().WebServices().SetUF(caso.uf);
        // rfind with position 0 is a prefix test.
        if (caso.nome.rfind("CSC", 0) == 0) componente.Configuracoes().Geral().SetModeloDF(nfe::TpcnModeloDF::moNFCe);
        componente.WebServices().EnvioWebService().URLEnvio = servidor.Url("/ws");
        caso.executar(componente.WebServices());

        // Must be an ASSERT, since the next line indexes the first request. A failure ends the
        // whole test, so the rows after it do not run.
        ASSERT_EQ(servidor.Requests().size(), 1u);
        const RecordedRequest pedido = servidor.Requests()[0];
        EXPECT_EQ(AcaoDoPedido(pedido), caso.acao);
        EXPECT_EQ(ElementoDoCorpo(pedido), caso.corpo);
        EXPECT_EQ(CabecalhoDoPedido(pedido), caso.cabecalho);
        const std::string dados = nfecomp::ConteudoDoElemento(pedido.body, caso.corpo);
        // Rebuilding the opening tag around the extracted content proves the namespace, and that
        // xmlns is the element's sole attribute, which the extraction alone would not show.
        EXPECT_NE(pedido.body.find("<" + caso.corpo + " xmlns=\"" + caso.servico + "\">" + dados + "</"),
                  std::string::npos);
        if (!caso.dados.empty()) {
            EXPECT_EQ(dados, caso.dados);
        }
        // The schema describes the request alone, so for SP the inner nfeDadosMsg is peeled off
        // first. An empty string from SchemaErrors means the document is valid.
        if (!caso.esquema.empty()) {
            const std::string xml =
                caso.corpo == "consultaCadastro" ? nfecomp::ConteudoDoElemento(dados, "nfeDadosMsg") : dados;
            EXPECT_EQ(SchemaErrors(xml, caso.esquema), "");
        }
    }
}

// Address and XML are filled in, so the missing SoapActionEnvio is the one thing left to cause the
// refusal.
TEST(TWebServices, ARawCallWithoutAnActionIsRefusedBeforeAnythingIsSent) {
    PastaDoProgramaTemporaria programa;
    LoopbackHttpsServer servidor;
    ComponenteAutoridade componente(servidor.Url("/ws"), {});
    nfecomp::TNFeEnvioWebService& livre = componente.WebServices().EnvioWebService();
    EXPECT_EQ(livre.Status, nfe::TStatusDAZoNFe::stEnvioWebService);
    livre.URLEnvio = servidor.Url("/ws");
    livre.XMLEnvio = kStatus;
    EXPECT_EQ(Mensagem([&] { livre.Executar(); }), "Servico não definido para: TNFeEnvioWebService");
    EXPECT_TRUE(servidor.Requests().empty());
    // The status must fall back to idle even though Executar left by an exception.
    EXPECT_EQ(livre.Status, nfe::TStatusDAZoNFe::stIdle);
}

TEST(TWebServices, ARawCallHandsBackTheSoapBodyAndSavesNothing) {
    PastaDoProgramaTemporaria programa;
    LoopbackHttpsServer servidor([](const RecordedRequest&, size_t) {
        return ScriptedReply(200,
                             "<S:Envelope xmlns:S=\"http://www.w3.org/2003/05/soap-envelope\"><S:Header/><S:BODY>"
                             "<retConsStatServ versao=\"4.00\"/></S:BODY></S:Envelope>");
    });
    ComponenteAutoridade componente(servidor.Url("/ws"), {});
    // Saving is switched on so that the missing folder checked below shows that the raw call does
    // not save, rather than that saving was off.
    componente.Configuracoes().WebServices().Salvar = true;
    nfecomp::TNFeEnvioWebService& livre = componente.WebServices().EnvioWebService();
    livre.URLEnvio = servidor.Url("/ws");
    livre.SoapActionEnvio = kWsdl + "NFeStatusServico4/nfeStatusServicoNF";
    livre.XMLEnvio = kStatus;
    ASSERT_TRUE(livre.Executar());
    EXPECT_EQ(livre.RetWS, "<retConsStatServ versao=\"4.00\"/>") << "the Body under any prefix, in any letter case";
    EXPECT_EQ(livre.Versao, "4.00");
    EXPECT_FALSE(std::filesystem::exists(componente.Pasta() / "salvos"));

    // A reply with no SOAP envelope has no Body to hand back. The same service object is reused
    // with only its address changed, and the error must quote the action and end with the reply as
    // received.
    const LoopbackHttpsServer mudo([](const RecordedRequest&, size_t) { return ScriptedReply(200, "<ok/>"); });
    livre.URLEnvio = mudo.Url("/ws");
    EXPECT_EQ(Mensagem([&] { livre.Executar(); }),
              "WebService: " + livre.SoapActionEnvio +
                  "\r\n- Inativo ou Inoperante tente novamente.\r\nErro ao obter resposta do webservice.\r\n<ok/>");
}

}  // namespace
}  // namespace quorlen::test
