/*
 * Asks for the result of a batch by its receipt number and keeps the reply both as a parsed object
 * and as copied header fields. The service name depends on the layout and version, the query
 * carries the trimmed receipt, and LerResposta does the reading for the derived services.
 * MsgLogCabecalho works from the parsed object, so it describes the last reply read.
 */
#include "fiscal/nfe_component/webservices/NFeConsultaRecibo.h"

#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/mensagens/ConsReciDFe.h"
#include "fiscal/nfe_component/mensagens/NameSpaceNFe.h"
#include "fiscal/nfe_component/webservices/ConteudoXml.h"
#include "fiscal/nfe_component/webservices/RetornoSoap.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

TNFeConsultaRecibo::TNFeConsultaRecibo(TDAZoNFe* AOwner, TNotasFiscais& ANotasFiscais)
    : TNFeServicoLote(AOwner, ANotasFiscais, nfe::TLayOut::LayNfeRetAutorizacao, nfe::TLayOut::LayNfeRetRecepcao) {
    // The reader is made here because this constructor does not call its own Clear, and
    // NFeRetorno() dereferences the pointer without a check.
    FNFeRetorno = std::make_unique<TRetConsReciDFe>("NFe");
}

std::string TNFeConsultaRecibo::Recibo() const { return platform::Trim(FRecibo); }

// FRecibo is not reset, so the receipt to ask about survives. References taken from NFeRetorno()
// do not, as the reader is replaced.
void TNFeConsultaRecibo::Clear() {
    TNFeServicoLote::Clear();
    Layout = nfe::TLayOut::LayNfeRetRecepcao;
    ArqEnv = "ped-rec";
    ArqResp = "pro-rec";
    Fversao.clear();
    FRetTpAmb = common::TpcnTipoAmbiente::taHomologacao;
    FverAplic.clear();
    FcStat = 0;
    FRetcUF = 0;
    FxMotivo.clear();
    FcMsg = 0;
    FxMsg.clear();
    FNFeRetorno = std::make_unique<TRetConsReciDFe>("NFe");
}

void TNFeConsultaRecibo::DefinirServicoEAction() {
    // Three cases: the older receipt layout, authorization from ve400 on, and authorization before
    // it. Only the ve400 case keeps a Servico or SoapAction that is already filled; the other two
    // overwrite both.
    if (!LayoutAutorizacao()) {
        Servico = GerarPrefixoWsdl() + "NfeRetRecepcao2";
        SoapAction = Servico;
    } else if (FVersaoDF >= nfe::TpcnVersaoDF::ve400) {
        if (Servico.empty()) Servico = GerarPrefixoWsdl() + "NFeRetAutorizacao4";
        if (SoapAction.empty()) SoapAction = Servico + "/nfeRetAutorizacaoLote";
    } else {
        Servico = GerarPrefixoWsdl() + "NfeRetAutorizacao";
        SoapAction = Servico;
    }
}

void TNFeConsultaRecibo::DefinirDadosMsg() {
    TConsReciDFe cons(VersaoServico, std::string("xmlns=\"") + NAME_SPACE_NFE + "\"", "NFe");
    cons.tpAmb = FTpAmb;
    cons.nRec = Recibo();
    AplicarOpcoesGerador(cons.Gerador.Opcoes);
    cons.GerarXML();
    DadosMsg = cons.Gerador.ArquivoFormatoXML;
}

void TNFeConsultaRecibo::DefinirParametrosIntegrador() {
    TNFeServicoLote::DefinirParametrosIntegrador();
    // Without an integrator there is no object to take the method name, so the rest is skipped.
    if (!TemIntegrador()) return;
    FPDAZoNFe->Integrador()->SetNomeMetodo("NfeRetAutorizacaoLote12",
                                           FPConfiguracoesNFe->WebServices().AmbienteCodigo() == 2);
    DefinirParametroIntegrador("versaoDados", nfe::VersaoDFParaTexto(FPConfiguracoesNFe->Geral().VersaoDF));
}

void TNFeConsultaRecibo::LerResposta() {
    RetWS = PrimeiroConteudo(
        RetornoWS, {"nfeRetAutorizacaoResult", "nfeRetAutorizacaoLoteResult", "nfeResultMsg", "nfeRetRecepcao2Result"});
    ValidarRetornoWS();
    TRetConsReciDFe& ret = *FNFeRetorno;
    // The decoded text and the time zone are handed to the reader before LerXML; the header is
    // copied only after it.
    ret.Leitor.SetArquivo(DecodificarRetornoWS(RetWS));
    ret.TimeZoneConf = ZonaConfigurada();
    ret.LerXML();
    Fversao = ret.versao;
    FRetTpAmb = ret.tpAmb;
    FverAplic = ret.verAplic;
    FcStat = ret.cStat;
    FRetcUF = ret.cUF;
    FxMotivo = ret.xMotivo;
    FcMsg = ret.cMsg;
    FxMsg = ret.xMsg;
    Msg = FxMotivo;
}

std::string TNFeConsultaRecibo::MsgLogCabecalho() const {
    const TRetConsReciDFe& ret = *FNFeRetorno;
    // The receipt shown is the nRec of the reply, not the one held in FRecibo.
    return "Versão Layout: " + ret.versao + " \r\nAmbiente: " + common::TipoAmbienteParaTexto(ret.tpAmb) +
           " \r\nVersão Aplicativo: " + ret.verAplic + " \r\nRecibo: " + ret.nRec +
           " \r\nStatus Código: " + std::to_string(ret.cStat) + " \r\nStatus Descrição: " + ret.xMotivo +
           " \r\nUF: " + common::CodigoUFParaUF(ret.cUF) + " \r\n";
}

}  // namespace quorlen::nfecomp
