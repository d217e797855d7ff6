/*
 * Looks up one taxpayer in a state's registry and copies the header of the reply into public
 * fields. The state in UF drives the whole request: DefinirURL fills it from the configuration
 * when it is empty, and the body wrapper, the cUF text and the query read it too, so the address
 * has to be settled before them. IniciarServico may change BodyElement for the call and
 * FinalizarServico puts it back, so the two work as a pair.
 */
#include "fiscal/nfe_component/webservices/NFeConsultaCadastro.h"

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/mensagens/ConsCad.h"
#include "fiscal/nfe_component/webservices/ConteudoXml.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

TNFeConsultaCadastro::TNFeConsultaCadastro(TDAZoNFe* AOwner) : TNFeWebService(AOwner) { TNFeConsultaCadastro::Clear(); }

// Leaves UF and the three query keys alone, so the same question can be asked again. The reply
// object is replaced, which ends the life of any reference taken earlier from RetConsCad().
void TNFeConsultaCadastro::Clear() {
    TNFeWebService::Clear();
    Status = nfe::TStatusDAZoNFe::stNFeCadastro;
    Layout = nfe::TLayOut::LayNfeCadastro;
    ArqEnv = "ped-cad";
    ArqResp = "cad";
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    cUF = 0;
    DhCons = 0;
    FRetConsCad = std::make_unique<TRetConsCad>();
}

void TNFeConsultaCadastro::SetIE(const std::string& AValue) {
    FIE = AValue;
    // An empty value clears only its own field: with a CNPJ set, SetIE("") keeps that CNPJ, while
    // SetIE("123") drops it.
    if (AValue.empty()) return;
    FCNPJ.clear();
    FCPF.clear();
}

void TNFeConsultaCadastro::SetCNPJ(const std::string& AValue) {
    FCNPJ = AValue;
    if (AValue.empty()) return;
    FIE.clear();
    FCPF.clear();
}

void TNFeConsultaCadastro::SetCPF(const std::string& AValue) {
    FCPF = AValue;
    if (AValue.empty()) return;
    FIE.clear();
    FCNPJ.clear();
}

bool TNFeConsultaCadastro::Envolvido() const {
    // With a version above ve310, "SP" gives true and "mt" gives false, since the state is
    // compared in capitals.
    return FPConfiguracoesNFe->Geral().VersaoDF > nfe::TpcnVersaoDF::ve310 && platform::UpperCaseAscii(UF) != "MT";
}

void TNFeConsultaCadastro::IniciarServico() {
    TNFeWebService::IniciarServico();
    FOldBodyElement = BodyElement;
    if (Envolvido()) BodyElement = "consultaCadastro";
}

void TNFeConsultaCadastro::FinalizarServico() {
    TNFeWebService::FinalizarServico();
    BodyElement = FOldBodyElement;
}

void TNFeConsultaCadastro::DefinirURL() {
    // The configured state is written into UF itself and stays there for later calls on this
    // object.
    if (UF.empty()) UF = FPConfiguracoesNFe->WebServices().UF();
    DefinirURLPara(FPDAZoNFe->GetNomeModeloDFe(), UF);
}

void TNFeConsultaCadastro::DefinirServicoEAction() {
    if (FPConfiguracoesNFe->Geral().VersaoDF > nfe::TpcnVersaoDF::ve310) {
        // A service name or action already filled in is kept here; the older branch below rebuilds
        // the action each time.
        if (Servico.empty()) Servico = GerarPrefixoWsdl() + "CadConsultaCadastro4";
        if (SoapAction.empty()) SoapAction = Servico + "/consultaCadastro";
    } else {
        if (Servico.empty()) Servico = GerarPrefixoWsdl() + "CadConsultaCadastro2";
        SoapAction = Servico;
    }
}

std::string TNFeConsultaCadastro::GerarCodigoUFSoap() {
    const int codigo = common::UFParaCodigoUF(platform::UpperCaseAscii(UF));
    // A negative code from the lookup is sent as 0.
    return "<cUF>" + std::to_string(codigo < 0 ? 0 : codigo) + "</cUF>";
}

void TNFeConsultaCadastro::DefinirDadosMsg() {
    TConsCad consulta;
    consulta.UF = UF;
    consulta.IE = FIE;
    consulta.CNPJ = FCNPJ;
    consulta.CPF = FCPF;
    consulta.Versao = VersaoServico;
    DadosMsg = consulta.GerarXML();
    if (Envolvido()) DadosMsg = "<nfeDadosMsg>" + DadosMsg + "</nfeDadosMsg>";
}

void TNFeConsultaCadastro::DefinirParametrosIntegrador() {
    TNFeWebService::DefinirParametrosIntegrador();
    DefinirMetodoIntegrador("CadConsultaCadastro2Soap12");
}

bool TNFeConsultaCadastro::TratarResposta() {
    RetWS = PrimeiroConteudo(
        RetornoWS, {"consultaCadastroResult", "consultaCadastro2Result", "nfeResultMsg", "consultaCadastro4Result"});
    ValidarRetornoWS();
    FRetConsCad->XmlRetorno = RetWS;
    FRetConsCad->LerXML();
    versao = FRetConsCad->versao;
    verAplic = FRetConsCad->verAplic;
    cStat = FRetConsCad->cStat;
    xMotivo = FRetConsCad->xMotivo;
    DhCons = FRetConsCad->dhCons;
    cUF = FRetConsCad->cUF;
    Msg = xMotivo;
    // Other codes return false, yet the fields and Msg are already filled by then.
    return cStat == 111 || cStat == 112;
}

std::string TNFeConsultaCadastro::GerarMsgLog() {
    return "Versão Layout: " + versao + " \r\nVersão Aplicativo: " + verAplic +
           " \r\nStatus Código: " + std::to_string(cStat) + " \r\nStatus Descrição: " + xMotivo +
           " \r\nUF: " + common::CodigoUFParaUF(cUF) +
           " \r\nConsulta: " + platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", DhCons) + " \r\n";
}

}  // namespace quorlen::nfecomp
