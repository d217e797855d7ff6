/*
 * Builds, signs and sends the request that voids a range of document numbers, then reads the
 * answer into public fields. The caller fills the request fields and the justification;
 * DefinirURL, DefinirServicoEAction and DefinirDadosMsg turn them into address, action and signed
 * message, and TratarResposta reads the reply. DadosMsg and ID link the two halves: the signed
 * request is wrapped together with the answer, and the digits of ID name the resulting file.
 */
#include "fiscal/nfe_component/webservices/NFeInutilizacao.h"

#include <filesystem>

#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/componente/NFeException.h"
#include "fiscal/nfe_component/mensagens/InutNFe.h"
#include "fiscal/nfe_component/mensagens/NameSpaceNFe.h"
#include "fiscal/nfe_component/mensagens/RetInutNFe.h"
#include "fiscal/nfe_component/webservices/ConteudoXml.h"
#include "platform/CodePage.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

namespace {

// Counted in code points after trimming, not in bytes: "numeração" counts as 9 although it takes
// 11 bytes in UTF-8.
constexpr size_t kMinimoJustificativa = 15;

// A zero date means that the reply gave none, so the log shows an empty text instead of a day
// zero.
std::string DataHora(platform::TDateTime valor) {
    return valor == 0 ? std::string() : platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", valor);
}

}  // namespace

TNFeInutilizacao::TNFeInutilizacao(TDAZoNFe* AOwner) : TNFeWebService(AOwner) { TNFeInutilizacao::Clear(); }

// Resets the results and the service settings. The request fields (ID, Modelo, Serie, CNPJ, Ano,
// the two numbers) and the justification are not touched, so they survive between calls and must
// be set again for another range.
void TNFeInutilizacao::Clear() {
    TNFeWebService::Clear();
    Status = nfe::TStatusDAZoNFe::stNFeInutilizacao;
    Layout = nfe::TLayOut::LayNfeInutilizacao;
    ArqEnv = "ped-inu";
    ArqResp = "inu";
    Protocolo.clear();
    NomeArquivo.clear();
    versao.clear();
    TpAmb = common::TpcnTipoAmbiente::taHomologacao;
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    cUF = 0;
    dhRecbto = 0;
    XML_ProcInutNFe.clear();
}

void TNFeInutilizacao::SetJustificativa(const std::string& AValue) {
    const std::string valor = platform::Trim(AValue);
    if (valor.empty())
        GerarException("Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica");
    else if (platform::Utf8ToCodePoints(valor).size() < kMinimoJustificativa)
        GerarException(
            "A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no minimo 15 "
            "caracteres");
    FJustificativa = valor;
}

// The parser takes text, so 55 is passed as "55". An unknown number throws directly instead of
// going through GerarException, so the log handler cannot take it as handled.
nfe::TpcnModeloDF TNFeInutilizacao::ModeloDoPedido() const {
    bool ok = false;
    const nfe::TpcnModeloDF modelo = nfe::TextoParaModeloDF(ok, std::to_string(Modelo));
    if (!ok) throw EDAZoNFeException("Modelo Inválido: " + std::to_string(Modelo));
    return modelo;
}

void TNFeInutilizacao::DefinirURL() {
    DefinirURLPara(nfe::ModeloDFParaSigla(ModeloDoPedido()), FPConfiguracoesNFe->WebServices().UF());
}

// Above 3.10 a service or action that is already set is kept, and the fixed names fill only the
// gaps. The older branches keep a given service too but derive the action from it, overwriting
// whatever was there.
void TNFeInutilizacao::DefinirServicoEAction() {
    const TGeralConfNFe& geral = FPConfiguracoesNFe->Geral();
    if (geral.VersaoDF > nfe::TpcnVersaoDF::ve310) {
        if (Servico.empty()) Servico = GerarPrefixoWsdl() + "NFeInutilizacao4";
        // Built from Servico, so it must come after the line that fills Servico.
        if (SoapAction.empty()) SoapAction = Servico + "/nfeInutilizacaoNF";
    } else if (FPConfiguracoesNFe->WebServices().UFCodigo() == 29 && ModeloDoPedido() == nfe::TpcnModeloDF::moNFe &&
               geral.VersaoDF == nfe::TpcnVersaoDF::ve310 && geral.FormaEmissao == common::TpcnTipoEmissao::teNormal) {
        if (Servico.empty()) Servico = GerarPrefixoWsdl() + "NfeInutilizacao";
        // State code 29 with NF-e 3.10 in normal emission uses another service name and an action
        // with a method suffix; if any one of the four conditions fails, the "NfeInutilizacao2"
        // form below applies.
        SoapAction = Servico + "/NfeInutilizacao";
    } else {
        if (Servico.empty()) Servico = GerarPrefixoWsdl() + "NfeInutilizacao2";
        SoapAction = Servico;
    }
}

void TNFeInutilizacao::DefinirDadosMsg() {
    const TWebServicesConf& webServices = FPConfiguracoesNFe->WebServices();
    TinutNFe pedido;
    pedido.tpAmb = webServices.Ambiente;
    pedido.cUF = webServices.UFCodigo();
    pedido.ano = Ano;
    pedido.CNPJ = CNPJ;
    pedido.modelo = Modelo;
    pedido.serie = Serie;
    pedido.nNFIni = NumeroInicial;
    pedido.nNFFin = NumeroFinal;
    pedido.xJust = FJustificativa;
    pedido.Versao = VersaoServico;
    AssinarDadosMsg(pedido.GerarXML(), "inutNFe", "infInut", "Falha ao assinar Inutilização Nota Fiscal Eletrônica ");
    // Copied after GerarXML has run on the request, because GerarPrefixoArquivo takes the file
    // name from this ID.
    ID = pedido.ID;
}

void TNFeInutilizacao::DefinirParametrosIntegrador() {
    TNFeWebService::DefinirParametrosIntegrador();
    DefinirMetodoIntegrador("NfeInutilizacao2Soap12");
}

bool TNFeInutilizacao::TratarResposta() {
    // The result element has a different name depending on the service, so the candidates are
    // tried in a list.
    RetWS = PrimeiroConteudo(RetornoWS, {"nfeInutilizacaoNF2Result", "nfeInutilizacaoNFResult", "nfeResultMsg"});
    ValidarRetornoWS();
    TRetInutNFe retorno;
    retorno.XmlRetorno = RetWS;
    retorno.LerXml();
    versao = retorno.versao;
    TpAmb = retorno.tpAmb;
    verAplic = retorno.verAplic;
    cStat = retorno.cStat;
    xMotivo = retorno.xMotivo;
    cUF = retorno.cUF;
    dhRecbto = retorno.dhRecbto;
    Protocolo = retorno.nProt;
    Msg = xMotivo;

    // 563: the range was voided before; the answer is kept all the same.
    if (cStat == 102 || cStat == 563) {
        // DadosMsg and RetWS are joined as they stand, which keeps the signed bytes unchanged. The
        // declaration is written here once, at the start.
        XML_ProcInutNFe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"" + VersaoServico +
                          "\" xmlns=\"" + NAME_SPACE_NFE + "\">" + DadosMsg + RetWS + "</ProcInutNFe>";
        TArquivosConfNFe& arquivos = FPConfiguracoesNFe->Arquivos();
        const std::string pasta = arquivos.GetPathInu(arquivos.SepararPorCNPJ ? CNPJ : std::string());
        // The name is set even when Salvar is off, so a filled NomeArquivo does not prove that a
        // file exists.
        NomeArquivo = (std::filesystem::path(pasta) / (GerarPrefixoArquivo() + "-procInutNFe.xml")).string();
        if (arquivos.Salvar) FPDAZoNFe->Gravar(NomeArquivo, XML_ProcInutNFe, "", true);
    }
    return cStat == 102;
}

std::string TNFeInutilizacao::GerarMsgLog() {
    return "Versão Layout: " + versao + " \r\nAmbiente: " + common::TipoAmbienteParaTexto(TpAmb) +
           " \r\nVersão Aplicativo: " + verAplic + " \r\nStatus Código: " + std::to_string(cStat) +
           " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " + common::CodigoUFParaUF(cUF) +
           " \r\nRecebimento: " + DataHora(dhRecbto) + " \r\n";
}

// Drops the letters of the ID: "ID3524" would give "3524".
std::string TNFeInutilizacao::GerarPrefixoArquivo() { return platform::OnlyNumber(platform::Trim(ID)); }

}  // namespace quorlen::nfecomp
