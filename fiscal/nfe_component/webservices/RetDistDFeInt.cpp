/*
 * Reads a distribution reply (retDistDFeInt) and the compressed documents it carries. LerXml takes
 * the header fields, then makes an item of each docZip of the batch; TextoDoConteudo turns its
 * content from base64 into text, and LerDocZip passes that to four readers, one for each kind of
 * document. FtpDFe, such as "NFe", builds most of the tag names they look for. An error in one
 * document goes to Avisos, and the remaining documents are still read. One total of decompressed
 * bytes runs through the whole reply and limits it.
 */
#include "fiscal/nfe_component/webservices/RetDistDFeInt.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "fiscal/common/leitura/LeitorElementos.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "fiscal/common/xml/XmlTextoElemento.h"
#include "fiscal/nfe/eventos/RetornoDoEvento.h"
#include "fiscal/nfe/modelo/ProtocoloDFe.h"
#include "platform/Base64.h"
#include "platform/CodePage.h"
#include "platform/Compression.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {
namespace {

using common::TLeitor;
using common::TpcnTipoCampo;

constexpr std::string_view kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The named references of the accented letters, U+00C0 to U+00FF in order.
constexpr std::array<std::string_view, 64> kLetrasNomeadas{
    "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",
    "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave",
    "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",
    "igrave", "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",
    "divide", "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
constexpr size_t kMaiorNome = std::ranges::max(kLetrasNomeadas, {}, &std::string_view::size).size();

// Names and trade names come from many emitters' programs, some of which
// write accented letters as HTML-style named references. Those are decoded
// first; the second pass decodes the XML entities and numeric references in
// one sweep, so "&amp;eacute;" stays the literal text "&eacute;". The ";" is
// looked for only as far as the longest name reaches, so that a text of
// nothing but "&" is read in one pass.
std::string DecodificarTextoLivre(std::string_view texto) {
    std::string out;
    out.reserve(texto.size());
    for (size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '&') {
            // The window ends at i + 7, the longest name having 6 letters: for "&eacute;" at 0 the
            // ";" is at 7, the last position searched.
            const size_t fim = texto.substr(0, i + kMaiorNome + 2).find(';', i + 1);
            if (fim != std::string_view::npos) {
                const std::string_view nome = texto.substr(i + 1, fim - i - 1);
                for (size_t n = 0; n < kLetrasNomeadas.size(); ++n) {
                    if (kLetrasNomeadas[n] != nome) continue;
                    // "eacute" is entry 41 counting from 0, and 0xC0 + 41 is 0xE9, "é". The
                    // comparison is case-sensitive, so "Eacute" gives "É".
                    platform::AppendUtf8(out, static_cast<char32_t>(0xC0 + n));
                    i = fim;
                    break;
                }
                // fim lies after i unless a name matched, so equality marks a match, and the loop
                // then steps past the ";". Without a match the "&" is copied and left to the
                // second pass.
                if (i == fim) continue;
            }
        }
        out += texto[i];
    }
    return platform::Trim(common::DecodificarTextoXmlExato(out));
}

std::string Texto(TLeitor& l, const std::string& tag) { return l.rCampo(TpcnTipoCampo::tcStr, tag).AsString(); }
std::string TextoLivre(TLeitor& l, const std::string& tag) {
    return DecodificarTextoLivre(l.rCampo(TpcnTipoCampo::tcEsp, tag).AsString());
}
int32_t Inteiro(TLeitor& l, const std::string& tag) { return l.rCampo(TpcnTipoCampo::tcInt, tag).AsInteger(); }
platform::TDateTime DataHora(TLeitor& l, const std::string& tag) {
    return l.rCampo(TpcnTipoCampo::tcDatHor, tag).AsDateTime();
}
platform::Currency Valor(TLeitor& l, const std::string& tag) {
    return l.rCampo(TpcnTipoCampo::tcDe2, tag).AsCurrency();
}

// An absent or unknown code gives the table's first value, as everywhere else.
template <typename E>
E Codigo(E (*conversor)(bool&, std::string_view), TLeitor& l, const std::string& tag) {
    bool ok = false;
    return conversor(ok, Texto(l, tag));
}

common::TpcnTpEvento TipoEvento(TLeitor& l, const std::string& tpDFe) {
    bool ok = false;
    return common::TextoParaTpEventoDFe(ok, Texto(l, "tpEvento"), tpDFe);
}

// A second declaration would make the text invalid XML, so a group that already has one is
// returned as it is.
std::string ComDeclaracao(const std::string& grupo) {
    return grupo.starts_with("<?xml") ? grupo : std::string(kDeclaracao) + grupo;
}

// The payload's bytes as the program's text: UTF-8 as the service sends it,
// Windows-1252 from an emitter that wrote that instead. Its decompressed size
// comes out of what is left of the reply's budget.
std::string TextoDoConteudo(const std::string& base64, size_t limiteDaResposta, size_t& usado) {
    const std::string compactado = platform::DecodeBase64(base64);
    // With a limit of 100 bytes and 70 used, 30 remain. min keeps the unsigned subtraction from
    // wrapping to a huge number when usado is above the limit; the result is then 0.
    const size_t restante = limiteDaResposta - std::min(usado, limiteDaResposta);
    std::string bytes;
    try {
        bytes = platform::Decompress(compactado, std::min(restante, platform::kMaxDecompressedSize));
    } catch (const platform::DecompressionLimitExceeded&) {
        // With this much left, the limit reached was the one for a single document, so the
        // original exception goes on. Otherwise the reply's total ran out, and the message names
        // that limit.
        if (restante >= platform::kMaxDecompressedSize) throw;
        throw platform::Exception("Os documentos descompactados da resposta excedem o limite de " +
                                  std::to_string(limiteDaResposta) + " bytes");
    }
    usado += bytes.size();
    // A byte order mark decides the encoding. Without one, valid UTF-8 is kept and the rest is
    // taken as Windows-1252: a lone byte 0xE9 is not valid UTF-8 and becomes "é".
    if (auto decodificado = platform::DecodeByteOrderMark(bytes)) return std::move(*decodificado);
    return platform::IsValidUtf8(bytes) ? bytes : platform::Windows1252ToUtf8(bytes);
}

// The status of the authorisation protocol that says what became of the document.
void SituacaoDoProtocolo(int32_t cStat, common::TSituacaoDFe& situacao) {
    constexpr std::pair<int32_t, common::TSituacaoDFe> kSituacoes[] = {
        {100, common::TSituacaoDFe::snAutorizado},
        {101, common::TSituacaoDFe::snCancelado},
        {110, common::TSituacaoDFe::snDenegado},
        {132, common::TSituacaoDFe::snEncerrado},
    };
    // A code outside the table leaves situacao as it came in.
    for (const auto& [codigo, valor] : kSituacoes)
        if (codigo == cStat) situacao = valor;
}

}  // namespace

TRetDistDFeInt::TRetDistDFeInt(std::string AtpDFe) : FtpDFe(std::move(AtpDFe)) {}

// A file that cannot be loaded gives false and a warning in Avisos, not an exception.
bool TRetDistDFeInt::LerXMLFromFile(const std::filesystem::path& CaminhoArquivo) {
    try {
        Leitor.CarregarArquivo(CaminhoArquivo);
    } catch (const std::exception& e) {
        Avisos.push_back(e.what());
        return false;
    }
    return LerXml();
}

// False means that there is no retDistDFeInt or that its header fields could not be read. A
// document that fails still gives true, so the caller has to look at Avisos as well.
bool TRetDistDFeInt::LerXml() {
    XML = Leitor.Arquivo();
    try {
        if (Leitor.rExtrai(1, "retDistDFeInt").empty()) return false;
        versao = Leitor.rAtributo("versao", "retDistDFeInt");
        tpAmb = Codigo(common::TextoParaTipoAmbiente, Leitor, "tpAmb");
        verAplic = Texto(Leitor, "verAplic");
        cStat = Inteiro(Leitor, "cStat");
        xMotivo = Texto(Leitor, "xMotivo");
        dhResp = DataHora(Leitor, "dhResp");
        ultNSU = Texto(Leitor, "ultNSU");
        maxNSU = Texto(Leitor, "maxNSU");
    } catch (const std::exception& e) {
        Avisos.push_back(std::string("retDistDFeInt: ") + e.what());
        return false;
    }
    // Shared by the documents of this reply: each successful call of TextoDoConteudo adds its size
    // and lowers what the next may use.
    size_t descompactado = 0;
    // The reply's own documents: the docZip children of its batch.
    const common::TTextoLeitor lote = common::ElementoFilho(Leitor.Nivel(1), "loteDistDFeInt");
    for (const common::TTextoLeitor& grupo : common::ElementosFilhos(lote, "docZip")) {
        // Makes this docZip the reader's current group, so that the attributes below are read from
        // it and not from a neighbour.
        Leitor.Cortar(2, grupo.Elemento());
        // Added before anything is read, so a document that fails still has its item, with the NSU
        // and content read up to then.
        TdocZipCollectionItem& item = docZip->New();
        const auto aviso = [&](const std::exception& e) {
            Avisos.push_back("docZip NSU=" + item.NSU + ": " + e.what());
        };
        try {
            item.NSU = Leitor.rAtributo("NSU", "docZip");
            std::string sala;
            std::string_view conteudo;
            grupo.Estrutura().Text(grupo.Elemento(), sala, conteudo);
            item.InfZip = conteudo;
            // A try of its own: a schema that cannot be converted adds a warning, and the document
            // is still decompressed and read.
            try {
                item.schema = common::TextoParaSchemaDFe(Leitor.rAtributo("schema", "docZip"));
            } catch (const std::exception& e) {
                aviso(e);
            }
            TLeitor doc;
            doc.SetArquivo(TextoDoConteudo(item.InfZip, LimiteDescompactado, descompactado));
            LerDocZip(item, doc);
        } catch (const std::exception& e) {
            aviso(e);
        }
    }
    return true;
}

// Each reader looks for its own root element and returns without touching the item when it is
// absent, so the four can be tried in turn. An exception in one skips those after it and ends in
// LerXml as a warning.
void TRetDistDFeInt::LerDocZip(TdocZipCollectionItem& item, TLeitor& doc) const {
    LerResumoDocumento(item, doc);
    LerResumoEvento(item, doc);
    LerDocumentoCompleto(item, doc);
    LerEventoCompleto(item, doc);
}

// For "NFe" the group is resNFe and the key chNFe. The summary states the situation itself, in
// cSitNFe, whereas a full document gets it from the status of its protocol.
void TRetDistDFeInt::LerResumoDocumento(TdocZipCollectionItem& item, TLeitor& doc) const {
    const std::string grupo = doc.rExtrai(1, "res" + FtpDFe);
    if (grupo.empty()) return;
    item.XML = ComDeclaracao(grupo);
    TresDFe& r = item.resDFe;
    r.chDFe = Texto(doc, "ch" + FtpDFe);
    r.CNPJCPF = doc.rCampoCNPJCPF();
    r.xNome = TextoLivre(doc, "xNome");
    r.IE = Texto(doc, "IE");
    r.dhEmi = DataHora(doc, "dhEmi");
    r.tpNF = Codigo(common::TextoParaTipoNFe, doc, "tpNF");
    r.vNF = Valor(doc, "vNF");
    r.digVal = Texto(doc, "digVal");
    r.dhRecbto = DataHora(doc, "dhRecbto");
    r.nProt = Texto(doc, "nProt");
    r.cSitDFe = Codigo(common::TextoParaSituacaoDFe, doc, "cSitNFe");
}

// The root name resEvento carries no document type; the type enters through the key's tag and the
// conversion of the event code.
void TRetDistDFeInt::LerResumoEvento(TdocZipCollectionItem& item, TLeitor& doc) const {
    const std::string grupo = doc.rExtrai(1, "resEvento");
    if (grupo.empty()) return;
    item.XML = ComDeclaracao(grupo);
    TresEvento& r = item.resEvento;
    r.cOrgao = Inteiro(doc, "cOrgao");
    r.CNPJCPF = doc.rCampoCNPJCPF();
    r.chDFe = Texto(doc, "ch" + FtpDFe);
    r.dhEvento = DataHora(doc, "dhEvento");
    r.tpEvento = TipoEvento(doc, FtpDFe);
    r.nSeqEvento = static_cast<int8_t>(Inteiro(doc, "nSeqEvento"));
    r.xEvento = TextoLivre(doc, "xEvento");
    r.dhRecbto = DataHora(doc, "dhRecbto");
    r.nProt = Texto(doc, "nProt");
}

void TRetDistDFeInt::LerDocumentoCompleto(TdocZipCollectionItem& item, TLeitor& doc) const {
    const std::string minusculo = platform::LowerCaseAscii(FtpDFe);
    // "NFe" gives nfeProc. The next names are tried only when nothing was found: for "CTe" the
    // order is cteProc, cteOSProc, GTVeProc.
    std::string grupo = doc.rExtrai(1, minusculo + "Proc");
    if (grupo.empty()) grupo = doc.rExtrai(1, minusculo + "OSProc");
    if (grupo.empty()) grupo = doc.rExtrai(1, "GTVeProc");
    if (grupo.empty()) return;
    item.XML = ComDeclaracao(grupo);
    const common::TTextoLeitor proc = doc.Nivel(1);
    TresDFe& r = item.resDFe;
    // The CT-e writes this tag with a small "t", infCte, so the general rule, which gives infNFe
    // for "NFe", does not fit it.
    const std::string tagInf = FtpDFe == "CTe" ? "infCte" : "inf" + FtpDFe;
    const common::TTextoLeitor inf = doc.rExtrai(2, tagInf);
    if (!inf.empty()) {
        const std::string id = doc.rAtributo("Id", tagInf);
        // The Id is the type followed by the 44-digit key, so for "NFe" the key starts at offset
        // 3. An Id without that prefix leaves chDFe as it was.
        if (id.starts_with(FtpDFe)) r.chDFe = id.substr(FtpDFe.size(), 44);
        // The document's own groups, children of the signed element.
        const auto grupo = [&](const char* nome) { return !doc.Cortar(3, common::FilhoNomeado(inf, nome)).empty(); };
        // The group is made current before its fields are read: the recipient has a CNPJ and a
        // name too, and a search through the whole document could meet those.
        if (grupo("emit")) {
            r.CNPJCPF = doc.rCampoCNPJCPF();
            r.xNome = TextoLivre(doc, "xNome");
            r.IE = Texto(doc, "IE");
        }
        if (grupo("ide")) {
            r.dhEmi = DataHora(doc, "dhEmi");
            // A dhEmi still at 0 was not given; older layouts have dEmi instead, a date with no
            // time.
            if (r.dhEmi == 0) r.dhEmi = doc.rCampo(TpcnTipoCampo::tcDat, "dEmi").AsDateTime();
            r.tpNF = Codigo(common::TextoParaTipoNFe, doc, "tpNF");
        }
        if (grupo("total")) r.vNF = Valor(doc, "vNF");
        // A CT-e has its value in vTPrest, inside vPrest, so that is tried while the value is
        // still zero.
        if (r.vNF == platform::Currency() && grupo("vPrest")) r.vNF = Valor(doc, "vTPrest");
    }
    // The protocol is the proc's own, beside the document and of its
    // namespace or of none, and of the document's key: any other would show it
    // authorised or cancelled.
    const common::TTextoLeitor prot = common::FilhoDoDocumento(proc, "prot" + FtpDFe, common::ElementoPai(proc, inf));
    TLeitor protocolo;
    protocolo.SetElemento(common::ElementoFilho(prot, "infProt"));
    // Without a protocol the item keeps what the document itself gave and the situation it started
    // with.
    if (protocolo.Grupo.empty()) return;
    const std::string erro =
        nfe::ProtocoloDeOutraChave(FtpDFe, Texto(protocolo, "ch" + FtpDFe), r.chDFe, "do documento");
    // Thrown before any protocol field is assigned: LerXml makes it a warning, and the item keeps
    // the document's data without taking on another document's status.
    if (!erro.empty()) throw platform::Exception(erro + ": o protocolo não foi lido");
    r.digVal = Texto(protocolo, "digVal");
    r.dhRecbto = DataHora(protocolo, "dhRecbto");
    r.nProt = Texto(protocolo, "nProt");
    SituacaoDoProtocolo(Inteiro(protocolo, "cStat"), r.cSitDFe);
}

// For "NFe" the root is procEventoNFe. The event is stored in item.procEvento before the
// authority's answer is looked at, so an answer that is refused still leaves the event itself
// readable.
void TRetDistDFeInt::LerEventoCompleto(TdocZipCollectionItem& item, TLeitor& doc) const {
    const std::string grupo = doc.rExtrai(1, "procEvento" + FtpDFe);
    if (grupo.empty()) return;
    item.XML = ComDeclaracao(grupo);
    // The event is the proc's own evento and its infEvento, the one its
    // signature covers, both of the proc's namespace: an element of another
    // namespace is another document's, wherever it stands. Its own fields
    // come before its detEvento, which may hold a recipient's CNPJ.
    const common::TTextoLeitor proc = doc.Nivel(1);
    const std::string ns = common::NamespaceDoElemento(proc);
    const common::TTextoLeitor infEvento =
        common::FilhoNoNamespace(common::FilhoNoNamespace(proc, "evento", ns), "infEvento", ns);
    const common::TTextoLeitor detEvento = common::ElementoFilho(infEvento, "detEvento");
    TLeitor evento;
    evento.SetElemento(common::AntesDoFilho(infEvento, detEvento));
    TprocEvento& p = item.procEvento;
    p.Id = evento.rAtributo("Id");
    p.cOrgao = Inteiro(evento, "cOrgao");
    p.tpAmb = Codigo(common::TextoParaTipoAmbiente, evento, "tpAmb");
    p.CNPJ = Texto(evento, "CNPJ");
    p.chDFe = Texto(evento, "ch" + FtpDFe);
    p.dhEvento = DataHora(evento, "dhEvento");
    p.tpEvento = TipoEvento(evento, FtpDFe);
    p.nSeqEvento = Inteiro(evento, "nSeqEvento");
    p.verEvento = Texto(evento, "verEvento");
    if (!detEvento.empty()) {
        TLeitor detalhe;
        detalhe.SetElemento(detEvento);
        LerDetEvento(p.detEvento, detalhe);
    }

    // The registration is the proc's own retEvento, and only when it answers
    // this very event.
    common::TTextoLeitor ret = common::FilhoNoNamespace(proc, "retEvento", ns);
    // The name with the type at its end, such as retEventoCTe, is tried only when the plain one is
    // absent.
    if (ret.empty()) ret = common::FilhoNoNamespace(proc, "retEvento" + FtpDFe, ns);
    TLeitor registro;
    registro.SetElemento(common::FilhoNoNamespace(ret, "infEvento", ns));
    // An event with no answer is kept, with RetinfEvento untouched.
    if (registro.Grupo.empty()) return;
    // Read into a local, so that the answer reaches the item only after key, event type and
    // sequence number have been compared with the event's. A mismatch throws, and LerXml records
    // it.
    TprocEvento_RetInfEvento lido;
    LerRetEvento(lido, registro);
    const std::string motivo =
        nfe::RetornoDeOutroEvento({p.chDFe, p.tpEvento, p.nSeqEvento}, {lido.chDFe, lido.tpEvento, lido.nSeqEvento});
    if (!motivo.empty()) throw platform::Exception(motivo);
    p.RetinfEvento = lido;
}

void TRetDistDFeInt::LerDetEvento(TprocEvento_DetEvento& d, TLeitor& doc) const {
    d.versao = doc.rAtributo("versao", "detEvento");
    // The event's own fields are read before the groups, because rExtrai moves the reader: nProt
    // is read again below, inside CTe, where it is the transport document's protocol.
    d.nProt = Texto(doc, "nProt");
    d.xJust = TextoLivre(doc, "xJust");
    d.xCorrecao = TextoLivre(doc, "xCorrecao");
    d.descEvento = TextoLivre(doc, "descEvento");
    d.tpAutor = Inteiro(doc, "tpAutor");
    d.verAplic = Texto(doc, "verAplic");
    // An absent group leaves its fields as they were; the same holds for emit.
    if (!doc.rExtrai(1, "CTe").empty()) {
        d.CTe.chCTe = Texto(doc, "chCTe");
        d.CTe.modal = Codigo(common::TextoParaModalCTe, doc, "modal");
        d.CTe.dhEmi = DataHora(doc, "dhEmi");
        d.CTe.nProt = Texto(doc, "nProt");
        d.CTe.dhRecbto = DataHora(doc, "dhRecbto");
    }
    if (!doc.rExtrai(1, "emit").empty()) {
        d.emit.CNPJ = Texto(doc, "CNPJ");
        d.emit.IE = Texto(doc, "IE");
        d.emit.xNome = TextoLivre(doc, "xNome");
    }
    // m counts occurrences from 1 and the first one missing ends the loop: with two groups, m = 3
    // finds nothing and two items have been added.
    for (int m = 1; !doc.rExtrai(1, "itensAverbados", "", m).empty(); ++m) {
        TitensAverbadosCollectionItem& i = d.itensAverbados->New();
        i.dhEmbarque = DataHora(doc, "dhEmbarque");
        i.dhAverbacao = DataHora(doc, "dhAverbacao");
        i.nDue = Texto(doc, "nDue");
        i.nItem = Inteiro(doc, "nItem");
        i.nItemDue = Inteiro(doc, "nItemDue");
        i.qItem = Inteiro(doc, "qItem");
        i.motAlteracao = Inteiro(doc, "motAlteracao");
    }
}

// Fills r and judges nothing: LerEventoCompleto decides from the chDFe, tpEvento and nSeqEvento
// read here whether the answer belongs to the event.
void TRetDistDFeInt::LerRetEvento(TprocEvento_RetInfEvento& r, TLeitor& doc) const {
    r.Id = doc.rAtributo("Id");
    r.tpAmb = Codigo(common::TextoParaTipoAmbiente, doc, "tpAmb");
    r.verAplic = Texto(doc, "verAplic");
    r.cOrgao = Inteiro(doc, "cOrgao");
    r.cStat = Inteiro(doc, "cStat");
    r.xMotivo = TextoLivre(doc, "xMotivo");
    r.chDFe = Texto(doc, "ch" + FtpDFe);
    r.tpEvento = TipoEvento(doc, FtpDFe);
    r.xEvento = TextoLivre(doc, "xEvento");
    r.nSeqEvento = Inteiro(doc, "nSeqEvento");
    r.CNPJDest = Texto(doc, "CNPJDest");
    r.dhRegEvento = DataHora(doc, "dhRegEvento");
    r.nProt = Texto(doc, "nProt");
}

}  // namespace quorlen::nfecomp
