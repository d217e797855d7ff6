/*
 * Asks the authority whether its service is up: DefinirDadosMsg writes the request,
 * DefinirServicoEAction settles the SOAP names and TratarResposta copies the reply into the F
 * fields. Clear gives those fields their starting values, and GerarMsgLog prints them once the
 * reply has filled them. The reception time goes through CorrigirRecebimento, which compares the
 * address called with the domain DominioSVRS takes from the service table. DefinirURL must have
 * filled VersaoServico and URL before the request is written and the reply read.
 */
#include "fiscal/nfe_component/webservices/NFeStatusServico.h"

#include <cmath>

#include "fiscal/common/leitura/DOMLeitura.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/mensagens/ConsStatServ.h"
#include "fiscal/nfe_component/mensagens/NameSpaceNFe.h"
#include "fiscal/nfe_component/mensagens/RetConsStatServ.h"
#include "fiscal/nfe_component/webservices/ConteudoXml.h"
#include "fiscal/nfe_component/webservices/RetornoSoap.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/TimeZone.h"

namespace quorlen::nfecomp {

using nfe::TpcnVersaoDF;

TNFeStatusServico::TNFeStatusServico(TDAZoNFe* AOwner) : TNFeWebService(AOwner) { TNFeStatusServico::Clear(); }

void TNFeStatusServico::Clear() {
    // The base goes first: it resets Status to stIdle, which would undo the assignment below if it
    // ran later.
    TNFeWebService::Clear();
    Status = nfe::TStatusDAZoNFe::stNFeStatusServico;
    Layout = nfe::TLayOut::LayNfeStatusServico;
    ArqEnv = "ped-sta";
    ArqResp = "sta";
    Fversao.clear();
    FverAplic.clear();
    FcStat = 0;
    FxMotivo.clear();
    FdhRecbto = 0;
    FFusoDhRecbto.clear();
    FTMed = 0;
    FdhRetorno = 0;
    FFusoDhRetorno.clear();
    FxObs.clear();
    // Built without an owner, the service has no configuration, and the two reads below would go
    // through a null pointer.
    if (FPConfiguracoesNFe == nullptr) return;
    FtpAmb = FPConfiguracoesNFe->WebServices().Ambiente;
    FcUF = FPConfiguracoesNFe->WebServices().UFCodigo();
}

void TNFeStatusServico::DefinirServicoEAction() {
    const TGeralConfNFe& geral = FPConfiguracoesNFe->Geral();
    if (geral.VersaoDF >= TpcnVersaoDF::ve400) {
        // At 4.00 a name found in the table is kept and the fixed one fills a gap; below 4.00 the
        // names set further down replace whatever the table gave.
        if (Servico.empty()) Servico = GerarPrefixoWsdl() + "NFeStatusServico4";
        if (SoapAction.empty()) SoapAction = Servico + "/nfeStatusServicoNF";
        return;
    }
    // Bahia's 3.10 NF-e service in normal emission keeps the first naming.
    if (FPConfiguracoesNFe->WebServices().UFCodigo() == 29 && geral.ModeloDF() == nfe::TpcnModeloDF::moNFe &&
        geral.VersaoDF == TpcnVersaoDF::ve310 && geral.FormaEmissao == common::TpcnTipoEmissao::teNormal) {
        Servico = GerarPrefixoWsdl() + "NfeStatusServico";
        SoapAction = Servico + "/NfeStatusServicoNF";
    } else {
        Servico = GerarPrefixoWsdl() + "NfeStatusServico2";
        SoapAction = Servico;
    }
}

void TNFeStatusServico::DefinirDadosMsg() {
    TConsStatServ cons(VersaoServico, std::string("xmlns=\"") + NAME_SPACE_NFE + "\"", "", true);
    cons.tpAmb = FPConfiguracoesNFe->WebServices().Ambiente;
    cons.cUF = FPConfiguracoesNFe->WebServices().UFCodigo();
    DadosMsg = cons.GerarXML();
}

void TNFeStatusServico::DefinirParametrosIntegrador() {
    TNFeWebService::DefinirParametrosIntegrador();
    if (!TemIntegrador()) return;
    FPDAZoNFe->Integrador()->SetNomeMetodo("NfeStatusServico2Soap12",
                                           FPConfiguracoesNFe->WebServices().AmbienteCodigo() == 2);
    DefinirParametroIntegrador("versaoDados", nfe::VersaoDFParaTexto(FPConfiguracoesNFe->Geral().VersaoDF));
}

bool TNFeStatusServico::TratarResposta() {
    RetWS = PrimeiroConteudo(RetornoWS, {"nfeStatusServicoNF2Result", "NfeStatusServicoNFResult", "nfeResultMsg"});
    ValidarRetornoWS();
    TRetConsStatServ ret;
    ret.XmlRetorno = RetWS;
    ret.TimeZoneConf = ZonaConfigurada();
    ret.LerXml();
    Fversao = ret.versao;
    FtpAmb = AmbienteDaResposta(ret.tpAmb);
    FverAplic = ret.verAplic;
    FcStat = ret.cStat;
    FxMotivo = ret.xMotivo;
    FcUF = ret.cUF;
    // The hour is corrected in the reception time alone; its offset and dhRetorno stay as read.
    FdhRecbto = CorrigirRecebimento(ret.dhRecbto, ret.cUF);
    FFusoDhRecbto = ret.FusoDhRecbto;
    FTMed = ret.tMed;
    FdhRetorno = ret.dhRetorno;
    FFusoDhRetorno = ret.FusoDhRetorno;
    FxObs = ret.xObs;
    Msg = FxMotivo + "\r\n" + FxObs;
    TWebServicesConf& webServices = FPConfiguracoesNFe->WebServices();
    // FTMed is in seconds and the wait in milliseconds, so a mean time of 2 gives 2000.
    if (webServices.AjustaAguardaConsultaRet) webServices.AguardarConsultaRet = static_cast<uint32_t>(FTMed) * 1000;
    // Another status gives false, with the fields above already filled for the log and the caller.
    return FcStat == 107;
}

platform::TDateTime TNFeStatusServico::CorrigirRecebimento(platform::TDateTime Recebido, int32_t UF) const {
    const std::string dominio = DominioSVRS();
    // A TDateTime counts days, so 50 minutes is 50/1440, about 0.035. One hour is about 0.042,
    // which leaves ten minutes for clocks that disagree.
    constexpr double kCinquentaMinutos = 50.0 / (24 * 60);
    // The empty domain is tested first because find locates an empty string in any address, and
    // every authority would pass for the shared one.
    if (dominio.empty() || platform::LowerCaseAscii(URL).find(dominio) == std::string::npos) return Recebido;
    if (std::fabs(Recebido - platform::Now()) <= kCinquentaMinutos || platform::HorarioDeVeraoEstado(UF, Recebido))
        return Recebido;
    // With our clock at 14:02, a reply of 15:00 is 58 minutes off and becomes 14:00; one of 14:40
    // is 38 minutes off and was returned unchanged above.
    return Recebido - 1.0 / 24;
}

std::string TNFeStatusServico::DominioSVRS() const {
    double versao = 4;
    std::string url;
    FPDAZoNFe->LerServicoChaveDeParams("NFe_SVRS_P", "NfeStatusServico", versao, url);
    std::string host = platform::LowerCaseAscii(url);
    const size_t esquema = host.find("://");
    // The scheme is removed before the cut at "/" or ":", which would otherwise stop at the
    // scheme's own colon and leave its name as the host.
    if (esquema != std::string::npos) host.erase(0, esquema + 3);
    host = host.substr(0, host.find_first_of("/:"));
    // "nfe.svrs.rs.gov.br" serves production, "nfe-homologacao.svrs.rs.gov.br"
    // homologation: the domain is what follows the first label.
    const size_t ponto = host.find('.');
    // A host with fewer than two dots is returned whole, the empty one included: "a.b" stays
    // "a.b", while "a.b.c" gives "b.c".
    if (ponto == std::string::npos || host.find('.', ponto + 1) == std::string::npos) return host;
    return host.substr(ponto + 1);
}

std::string TNFeStatusServico::GerarMsgLog() {
    return "Versão Layout: " + Fversao + " \r\nAmbiente: " + common::TipoAmbienteParaTexto(FtpAmb) +
           "\r\nVersão Aplicativo: " + FverAplic + " \r\nStatus Código: " + std::to_string(FcStat) +
           "\r\nStatus Descrição: " + FxMotivo + "\r\nUF: " + common::CodigoUFParaUF(FcUF) +
           "\r\nRecebimento: " + DataHoraDoLog(FdhRecbto) + "\r\nTempo Médio: " + std::to_string(FTMed) +
           "\r\nRetorno: " + DataHoraDoLog(FdhRetorno) + "\r\nObservação: " + FxObs + "\r\n";
}

// The exception is ignored, so the user gets the same text whatever the failure was.
std::string TNFeStatusServico::GerarMsgErro(const std::exception& /*E*/) {
    return "WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.";
}

}  // namespace quorlen::nfecomp
