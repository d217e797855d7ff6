/*
 * Sends the documents of the set as one batch and reads either a receipt or a finished protocol
 * from the reply. IniciarServico checks the batch size, DefinirServicoEAction picks the service by
 * layout and version, and DefinirDadosMsg joins the signed documents into the message.
 * RespostaAssincrona then decides which of the two readers takes the reply, and the file prefix
 * and the log text follow the same decision. A refusal on the way travels as RecusaTratada up to
 * Executar. The version, model and layout used here come from the base class, which sets them in
 * IniciarServico and DefinirURL.
 */
#include "fiscal/nfe_component/webservices/NFeRecepcao.h"

#include "fiscal/common/xml/XmlTexto.h"
#include "fiscal/nfe/modelo/ProtocoloDFe.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/mensagens/NameSpaceNFe.h"
#include "fiscal/nfe_component/webservices/ConteudoXml.h"
#include "fiscal/nfe_component/webservices/RetornoSoap.h"
#include "platform/Base64.h"
#include "platform/Compression.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

using nfe::TpcnModeloDF;
using nfe::TpcnVersaoDF;

namespace {

constexpr int kMaximoNFe = 50;
constexpr int kMaximoNFCe = 1;
// Equal to 500 * 1024, which is why the refusal message speaks of 500 Kbytes and divides by 1024.
constexpr int kMaximoCaracteres = 512000;

// Ends a call whose refusal the log handler took as handled.
struct RecusaTratada {};

}  // namespace

TNFeRecepcao::TNFeRecepcao(TDAZoNFe* AOwner, TNotasFiscais& ANotasFiscais)
    : TNFeServicoLote(AOwner, ANotasFiscais, nfe::TLayOut::LayNfeAutorizacao, nfe::TLayOut::LayNfeRecepcao) {
    TNFeRecepcao::Clear();
}

// ArqResp goes back to "rec" here, which matters because GerarPrefixoArquivo changes it for
// synchronous answers.
void TNFeRecepcao::Clear() {
    TNFeServicoLote::Clear();
    Status = nfe::TStatusDAZoNFe::stNFeRecepcao;
    Layout = nfe::TLayOut::LayNfeRecepcao;
    ArqEnv = "env-lot";
    ArqResp = "rec";
    FRecibo.clear();
    Fversao.clear();
    FRetTpAmb = common::TpcnTipoAmbiente::taHomologacao;
    FverAplic.clear();
    FcStat = 0;
    FRetcUF = 0;
    FxMotivo.clear();
    FdhRecbto = 0;
    FTMed = 0;
    FProtocolo.clear();
    // Both readers are created anew, so nothing of an earlier reply remains in them. References
    // taken from them do not outlive this call.
    FRetConsSitNFe = std::make_unique<TRetConsSitNFe>(VersaoServico);
    FretEnvNFe = std::make_unique<TretEnvDFe>();
}

std::string TNFeRecepcao::Lote() const { return platform::Trim(FLote); }

std::string TNFeRecepcao::Recibo() const { return platform::Trim(FRecibo); }

// Only the handled refusal becomes false; other exceptions, such as one from GerarException, go on
// to the caller.
bool TNFeRecepcao::Executar() {
    try {
        return TNFeServicoLote::Executar();
    } catch (const RecusaTratada&) {
        return false;
    }
}

// Does not return. Msg is set first so that the caller finds the reason even when the handler
// swallowed the error, and the throw keeps the steps that follow from running.
void TNFeRecepcao::Recusar(const std::string& Mensagem) {
    Msg = Mensagem;
    GerarException(Mensagem);
    throw RecusaTratada{};
}

void TNFeRecepcao::IniciarServico() {
    const int quantidade = FNotasFiscais.Count();
    // The limit follows the configured model, not the model of the documents. With NFC-e
    // configured, two documents are refused; with another model, 50 pass and 51 are refused.
    if (FPConfiguracoesNFe->Geral().ModeloDF() == TpcnModeloDF::moNFCe) {
        Sincrono = true;
        if (quantidade > kMaximoNFCe)
            Recusar("ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. Quantidade atual: " +
                    std::to_string(quantidade));
    } else if (quantidade > kMaximoNFe) {
        Recusar("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: " +
                std::to_string(quantidade));
    }
    TNFeServicoLote::IniciarServico();
}

// The old reception and the versions before 4.00 overwrite both names. From 4.00 on, the names
// DefinirURL found are kept and only empty ones are filled.
void TNFeRecepcao::DefinirServicoEAction() {
    if (!LayoutAutorizacao()) {
        Servico = GerarPrefixoWsdl() + "NfeRecepcao2";
        SoapAction = Servico;
    } else if (FVersaoDF >= TpcnVersaoDF::ve400) {
        if (Servico.empty()) Servico = GerarPrefixoWsdl() + "NFeAutorizacao4";
        if (SoapAction.empty()) SoapAction = Servico + "/nfeAutorizacaoLote";
    } else {
        Servico = GerarPrefixoWsdl() + "NfeAutorizacao";
        SoapAction = Servico;
    }
    if (Zipado) {
        // The suffix is appended to the action in place, so the action must be fresh for each
        // call. DefinirURL empties it beforehand; otherwise a second 4.00 call would end in
        // "ZIPZIP".
        SoapAction += FVersaoDF >= TpcnVersaoDF::ve400 ? "ZIP" : "LoteZip";
        BodyElement = "nfeDadosMsgZip";
    } else {
        BodyElement = "nfeDadosMsg";
    }
}

void TNFeRecepcao::DefinirDadosMsg() {
    std::string indSinc;
    if (LayoutAutorizacao() || FModeloDF == TpcnModeloDF::moNFCe || FVersaoDF > TpcnVersaoDF::ve300)
        indSinc = std::string("<indSinc>") + (Sincrono ? "1" : "0") + "</indSinc>";

    // Each document as its signed NFe element alone, as it stands, without
    // declaration or wrapper: the NFe that holds the infNFe its signature
    // covers.
    std::string documentos;
    for (int i = 0; i < FNotasFiscais.Count(); ++i) {
        const common::TTextoLeitor documento =
            nfe::ElementoDoDocumento(common::TTextoLeitor(FNotasFiscais.Items(i).XMLAssinado()), "NFe");
        // The position in the message counts from 1, so the note at index 0 is reported as note 1.
        if (documento.empty()) Recusar("NFe não encontrada no XML da nota " + std::to_string(i + 1) + " do lote");
        documentos += documento.Texto();
    }

    // FLote is free text and is escaped. The documents are inserted unescaped, since they are
    // already XML and a changed byte could break their signatures.
    DadosMsg = std::string("<enviNFe xmlns=\"") + NAME_SPACE_NFE + "\" versao=\"" + VersaoServico + "\"><idLote>" +
               common::ConverterEntidadesXml(FLote) + "</idLote>" + indSinc + documentos + "</enviNFe>";
    // The XML declaration goes inside the compressed data, while the plain message is left without
    // one.
    if (Zipado)
        DadosMsg =
            platform::EncodeBase64(platform::CompressGzip("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + DadosMsg));

    // Measured after zipping, so for a zipped batch the limit applies to the base64 text. A length
    // of 600000 is refused and reported as 585 Kbytes, the division being whole.
    const int tamanho = platform::LengthCP(DadosMsg);
    if (tamanho > kMaximoCaracteres)
        Recusar("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: " + std::to_string(tamanho / 1024) +
                " Kbytes");
    // Until the new reply is read, an old receipt would make GerarPrefixoArquivo name a
    // synchronous call after the previous batch.
    FRecibo.clear();
}

void TNFeRecepcao::DefinirParametrosIntegrador() {
    TNFeServicoLote::DefinirParametrosIntegrador();
    if (!TemIntegrador() || FNotasFiscais.Count() == 0) return;
    FPDAZoNFe->Integrador()->SetNomeMetodo("NfeAutorizacaoLote12",
                                           FPConfiguracoesNFe->WebServices().AmbienteCodigo() == 2);
    // The first document alone supplies the values, hence the check for an empty set above.
    const nfe::TNFe& nfe = FNotasFiscais.Items(0).NFe();
    DefinirParametroIntegrador("versaoDados", platform::FloatToStrFixed(nfe.infNFe.Versao, 2));
    DefinirParametroIntegrador("NumeroNFCe", platform::OnlyNumber(nfe.infNFe.ID));
    // "nn" stands for minutes: 5 March 2024, 14:07:09 becomes "20240305140709".
    DefinirParametroIntegrador("DataHoraNFCeGerado", platform::FormatDateTime("yyyymmddhhnnss", nfe.Ide.dEmi));
    DefinirParametroIntegrador("ValorNFCe", nfe.Total.ICMSTot.vNF.Format(2));
}

// Sincrono is ignored for models other than NFC-e below 3.10: an NF-e 3.00 batch is asynchronous
// even with it on. An NFC-e follows Sincrono in every version.
bool TNFeRecepcao::RespostaAssincrona() const {
    return (FModeloDF != TpcnModeloDF::moNFCe && FVersaoDF < TpcnVersaoDF::ve310) || !Sincrono;
}

bool TNFeRecepcao::TratarResposta() {
    RetWS =
        PrimeiroConteudo(RetornoWS, {"nfeAutorizacaoLoteResult", "nfeAutorizacaoResult", "nfeAutorizacaoLoteZipResult",
                                     "nfeResultMsg", "nfeResultMsgZip", "nfeRecepcaoLote2Result"});
    ValidarRetornoWS();
    return RespostaAssincrona() ? TratarRespostaAssincrona() : TratarRespostaSincrona();
}

// Code 103 means that the batch was received, not that its documents were authorised. That result
// has to be asked for later with the receipt kept in FRecibo.
bool TNFeRecepcao::TratarRespostaAssincrona() {
    TretEnvDFe& ret = *FretEnvNFe;
    ret.XmlRetorno = RetWS;
    ret.LerXml();
    Fversao = ret.versao;
    FRetTpAmb = AmbienteDaResposta(ret.tpAmb);
    FverAplic = ret.verAplic;
    FcStat = ret.cStat;
    FxMotivo = ret.xMotivo;
    FdhRecbto = ret.infRec.dhRecbto;
    FTMed = ret.infRec.tMed;
    FRetcUF = ret.cUF;
    Msg = FxMotivo;
    FRecibo = ret.infRec.nRec;
    return FcStat == 103;
}

bool TNFeRecepcao::TratarRespostaSincrona() {
    // The synchronous answer carries one protocol, as the protocol query does,
    // and its reader takes any root: the reply is read as it stands, so that
    // no value of it (a protocol the answer carries whole) changes.
    TRetConsSitNFe& ret = *FRetConsSitNFe;
    ret.XmlRetorno = RetWS;
    ret.TimeZoneConf = ZonaConfigurada();
    ret.LerXml();
    const TProcDFe& prot = ret.protNFe;
    Fversao = ret.versao;
    FRetTpAmb = ret.tpAmb;
    FverAplic = ret.verAplic;
    FdhRecbto = ret.dhRecbto;
    FRecibo = ret.nRec;
    FRetcUF = ret.cUF;
    // The protocol's code wins over the batch's: 104 with a protocol of 100 gives 100. Without a
    // protocol code (0), a batch code such as 225 is shown instead. The reason text falls back
    // separately.
    FcStat = prot.cStat > 0 ? prot.cStat : ret.cStat;
    FxMotivo = !prot.xMotivo.empty() ? prot.xMotivo : ret.xMotivo;
    Msg = FxMotivo;
    // Tests the batch code in ret and not FcStat, which by now may hold the protocol's code.
    const bool autorizado = ret.cStat == 104 && TDAZoNFe::CstatProcessado(prot.cStat);
    if (!autorizado) return false;

    // Another note's protocol authorises nothing of this batch.
    NotaFiscal* nota = NotaDoProtocolo(prot.chDFe, Msg);
    if (nota == nullptr) return false;
    FProtocolo = prot.nProt;
    // Can throw when the digest does not match; the protocol number is already in FProtocolo by
    // then.
    AplicarProtocolo(*nota,
                     {ret.tpAmb, ret.verAplic, prot.chDFe, prot.dhRecbto, prot.nProt, prot.digVal, prot.cStat,
                      prot.xMotivo, prot.cMsg, prot.xMsg, prot.FusoDhRecbto},
                     ret.XMLprotNFe);
    return true;
}

void TNFeRecepcao::SalvarResposta() {
    // A receipt without digits names no file.
    if (!GerarPrefixoArquivo().empty()) TNFeServicoLote::SalvarResposta();
}

// Besides returning the prefix it sets ArqResp for synchronous answers, so it must run before
// ArqResp is used in a file name. SalvarResposta calls it first for its own check.
std::string TNFeRecepcao::GerarPrefixoArquivo() {
    if (RespostaAssincrona()) return FLote;
    if (!FRecibo.empty()) {
        ArqResp = "pro-rec";
        return platform::OnlyNumber(FRecibo);
    }
    ArqResp = "pro-lot";
    return FLote;
}

std::string TNFeRecepcao::GerarMsgLog() {
    const std::string uf = common::CodigoUFParaUF(FRetcUF);
    // The log reads from the reader that took the reply, so it has to choose by the same test as
    // TratarResposta. The synchronous text prints the protocol's own code and reason, without the
    // fallback used for FcStat.
    if (!RespostaAssincrona()) {
        const TRetConsSitNFe& ret = *FRetConsSitNFe;
        return "Versão Layout: " + ret.versao + " \r\nAmbiente: " + common::TipoAmbienteParaTexto(ret.tpAmb) +
               " \r\nVersão Aplicativo: " + ret.verAplic + " \r\nStatus Código: " + std::to_string(ret.protNFe.cStat) +
               " \r\nStatus Descrição: " + ret.protNFe.xMotivo + " \r\nUF: " + common::CodigoUFParaUF(ret.cUF) +
               " \r\ndhRecbto: " + DataHoraDoLog(ret.dhRecbto) + " \r\nchNFe: " + ret.chNfe + " \r\n";
    }
    const TretEnvDFe& ret = *FretEnvNFe;
    return "Versão Layout: " + ret.versao +
           " \r\nAmbiente: " + common::TipoAmbienteParaTexto(AmbienteDaResposta(ret.tpAmb)) +
           " \r\nVersão Aplicativo: " + ret.verAplic + " \r\nStatus Código: " + std::to_string(ret.cStat) +
           " \r\nStatus Descrição: " + ret.xMotivo + " \r\nUF: " + common::CodigoUFParaUF(ret.cUF) +
           " \r\nRecibo: " + ret.infRec.nRec + " \r\nRecebimento: " + DataHoraDoLog(ret.infRec.dhRecbto) +
           " \r\nTempo Médio: " + std::to_string(ret.infRec.tMed) + " \r\n";
}

}  // namespace quorlen::nfecomp
