/*
 * Asks the distribution service for documents and events, reads the reply and files each returned
 * item. DefinirURL has to run before DefinirDadosMsg, because the request is built with the
 * VersaoServico it sets. TratarResposta then hands the reply text to FretDistDFeInt and passes
 * each item that carries XML to ArquivarDocumento, which derives a name and a folder from the
 * item's schema. The names gather in FNomeArq and FListaArqs until Clear empties them and makes a
 * new reply object.
 */
#include "fiscal/nfe_component/webservices/DistribuicaoDFe.h"

#include <filesystem>

#include "fiscal/common/conversao/ConversaoEvento.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/webservices/ConteudoXml.h"
#include "fiscal/nfe_component/webservices/DistDFeInt.h"
#include "platform/DateTime.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {
namespace {

using common::TSchemaDFe;

// A zero date stands for "not given" and yields empty text, so the log does not show a made-up
// day.
std::string DataHoraOuVazio(platform::TDateTime valor) {
    return valor == 0 ? std::string() : platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", valor);
}

// The file name of a distributed item, from the reply's own values. Only
// their digits make the name, so that no value of the reply can name another
// folder; an item whose values give no digits gets no name.
std::string NomeDoArquivo(const TdocZipCollectionItem& item) {
    std::string digitos;
    std::string sufixo;
    if (!item.schema) return {};
    switch (*item.schema) {
        case TSchemaDFe::schresNFe:
            digitos = platform::OnlyNumber(item.resDFe.chDFe);
            sufixo = "-resNFe.xml";
            break;
        case TSchemaDFe::schresEvento:
            // Event code, key and a two-digit sequence are joined: 6 digits, 44 digits and
            // sequence 1 as "01" make 52 digits before the suffix.
            digitos = platform::OnlyNumber(common::TpEventoParaCodigo(item.resEvento.tpEvento) + item.resEvento.chDFe +
                                           platform::IntToStrZero(item.resEvento.nSeqEvento, 2));
            sufixo = "-resEventoNFe.xml";
            break;
        case TSchemaDFe::schprocNFe:
            digitos = platform::OnlyNumber(item.resDFe.chDFe);
            sufixo = "-nfe.xml";
            break;
        case TSchemaDFe::schprocEventoNFe:
            digitos = platform::OnlyNumber(item.procEvento.Id);
            sufixo = "-procEventoNFe.xml";
            break;
        default:
            return {};
    }
    // Without this test an item with no digits would be named by its suffix alone, and such items
    // would share one file.
    return digitos.empty() ? std::string() : digitos + sufixo;
}

// An item without a schema compares unequal to both values, so it does not count as an event.
bool EhEvento(const TdocZipCollectionItem& item) {
    return item.schema == TSchemaDFe::schresEvento || item.schema == TSchemaDFe::schprocEventoNFe;
}

}  // namespace

TDistribuicaoDFe::TDistribuicaoDFe(TDAZoNFe* AOwner) : TNFeWebService(AOwner) { TDistribuicaoDFe::Clear(); }

// The search fields (cUFAutor, CNPJCPF, ultNSU, NSU, chNFe) and LimiteDescompactado are not reset
// here. The base runs first so that the values below stand over its own.
void TDistribuicaoDFe::Clear() {
    TNFeWebService::Clear();
    Status = nfe::TStatusDAZoNFe::stDistDFeInt;
    Layout = nfe::TLayOut::LayDistDFeInt;
    ArqEnv = "con-dist-dfe";
    ArqResp = "dist-dfe";
    BodyElement = "nfeDistDFeInteresse";
    HeaderElement.clear();
    FNomeArq.clear();
    FListaArqs.clear();
    // The old reply object is destroyed here, so a reference taken earlier from retDistDFeInt()
    // must not be used after Clear.
    FretDistDFeInt = std::make_unique<TRetDistDFeInt>("NFe");
}

void TDistribuicaoDFe::DefinirURL() {
    VersaoServico.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    double versao = nfe::VersaoDFParaNumero(FPConfiguracoesNFe->Geral().VersaoDF);
    // The qualified call picks the TDAZoDFe version of the lookup even if TDAZoNFe has its own.
    // The model comes from chNFe, while the section is fixed.
    FPDAZoNFe->TDAZoDFe::LerServicoDeParams(nfe::ModeloDFParaSigla(ExtrairModeloChaveAcesso(chNFe)), "AN",
                                            FPConfiguracoesNFe->WebServices().Ambiente, nfe::LayOutParaServico(Layout),
                                            versao, URL, Servico, SoapAction);
    VersaoServico = FPDAZoNFe->VersaoParaTexto(versao);
}

void TDistribuicaoDFe::DefinirServicoEAction() {
    // Both values are set unconditionally, so whatever the lookup in DefinirURL put in them is
    // replaced once this runs. SoapAction is built on Servico and has to follow it.
    Servico = GerarPrefixoWsdl() + "NFeDistribuicaoDFe";
    SoapAction = Servico + "/nfeDistDFeInteresse";
}

void TDistribuicaoDFe::DefinirDadosMsg() {
    TDistDFeInt pedido(VersaoServico, "xmlns=\"" + FPDAZoNFe->GetNameSpaceURI() + "\"", "nfeDadosMsg", "consChNFe",
                       "chNFe", true);
    pedido.tpAmb = FPConfiguracoesNFe->WebServices().Ambiente;
    pedido.cUFAutor = cUFAutor;
    pedido.CNPJCPF = CNPJCPF;
    pedido.ultNSU = platform::Trim(ultNSU);
    pedido.NSU = platform::Trim(NSU);
    pedido.Chave = platform::Trim(chNFe);
    // The generator options go in before GerarXML, since the text is produced by that call and
    // read right after it.
    AplicarOpcoesGerador(pedido.Gerador.Opcoes);
    pedido.GerarXML();
    DadosMsg = pedido.Gerador.ArquivoFormatoXML;
}

bool TDistribuicaoDFe::TratarResposta() {
    RetWS = PrimeiroConteudo(RetornoWS, {"nfeDistDFeInteresseResult", "nfeResultMsg"});
    ValidarRetornoWS();
    // A reply sent as escaped text is decoded once. A reply in markup is
    // read as it stands: the reader decodes the entities of each value
    // itself, and decoding the whole text first would decode "&amp;eacute;"
    // twice.
    if (RetWS.find('<') == std::string::npos) RetWS = common::DecodificarTextoXmlExato(RetWS);
    // Clear makes a new reply object, so the limit is handed over for each reply, and before
    // LerXml does the reading.
    FretDistDFeInt->LimiteDescompactado = LimiteDescompactado;
    FretDistDFeInt->Leitor.SetArquivo(RetWS);
    FretDistDFeInt->LerXml();
    // Reader warnings are logged and do not stop the filing of the items that were read.
    for (const std::string& aviso : FretDistDFeInt->Avisos) FazerLog(aviso, false);

    // The items are taken by reference because ArquivarDocumento writes the file name back into
    // each one.
    for (TdocZipCollectionItem& item : *FretDistDFeInt->docZip)
        if (!item.XML.empty()) ArquivarDocumento(item);

    Msg = FretDistDFeInt->xMotivo;
    // The result depends on the status alone: the items above have been filed by then whatever
    // cStat says, and 137 is a success with nothing found.
    return FretDistDFeInt->cStat == 137 || FretDistDFeInt->cStat == 138;
}

void TDistribuicaoDFe::ArquivarDocumento(TdocZipCollectionItem& Item) {
    TArquivosConfNFe& arquivos = FPConfiguracoesNFe->Arquivos();
    // An unknown schema is already among the reader's warnings.
    if (!Item.schema) return;
    const std::string nome = NomeDoArquivo(Item);
    if (nome.empty()) {
        FazerLog("docZip NSU=" + Item.NSU + ": sem nome de arquivo, não gravado", false);
        return;
    }

    // The date stays 0 unless EmissaoPathNFe is on. Then the first non-zero one is used: with no
    // dhEmi, an event summary is placed by its own dhEvento.
    platform::TDateTime data = 0;
    if (arquivos.EmissaoPathNFe) {
        data = Item.resDFe.dhEmi;
        if (data == 0) data = Item.resEvento.dhEvento;
        if (data == 0) data = Item.procEvento.dhEvento;
    }
    std::string pasta;
    switch (*Item.schema) {
        case TSchemaDFe::schresNFe:
        case TSchemaDFe::schprocNFe:
            pasta = arquivos.GetPathDownload(Item.resDFe.xNome, Item.resDFe.CNPJCPF, Item.resDFe.IE, data);
            break;
        case TSchemaDFe::schresEvento:
            pasta = arquivos.GetPathDownloadEvento(Item.resEvento.tpEvento, Item.resDFe.xNome, Item.resEvento.CNPJCPF,
                                                   Item.resDFe.IE, data);
            break;
        // Only schprocEventoNFe gets here, because NomeDoArquivo gives no name to other schemas
        // and those items have already returned. A schema added there needs its own case here.
        default:
            pasta = arquivos.GetPathDownloadEvento(Item.procEvento.tpEvento, Item.resDFe.xNome, Item.procEvento.CNPJ,
                                                   Item.resDFe.IE, data);
            break;
    }

    // The name is recorded before the save test, so NomeArq and ListaArqs are filled even when
    // Salvar is off and nothing is written.
    FNomeArq = (std::filesystem::path(pasta) / nome).string();
    Item.NomeArq = FNomeArq;
    FListaArqs.push_back(FNomeArq);
    // Summaries and documents need Salvar alone; the two event schemas need both Salvar and
    // SalvarEvento.
    if (arquivos.Salvar && (!EhEvento(Item) || arquivos.SalvarEvento)) FPDAZoNFe->Gravar(nome, Item.XML, pasta, true);
}

std::string TDistribuicaoDFe::GerarMsgLog() {
    const TRetDistDFeInt& r = *FretDistDFeInt;
    return "Versão Layout: " + r.versao + " \r\nAmbiente: " + common::TipoAmbienteParaTexto(r.tpAmb) +
           " \r\nVersão Aplicativo: " + r.verAplic + " \r\nStatus Código: " + std::to_string(r.cStat) +
           " \r\nStatus Descrição: " + r.xMotivo + " \r\nResposta: " + DataHoraOuVazio(r.dhResp) +
           " \r\nÚltimo NSU: " + r.ultNSU + " \r\nMáximo NSU: " + r.maxNSU + " \r\n";
}

// The exception is ignored, so the text is the same for whatever failure led here.
std::string TDistribuicaoDFe::GerarMsgErro(const std::exception& /*E*/) {
    return "WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente.";
}

}  // namespace quorlen::nfecomp
