#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>

#include "fiscal/common/leitura/LeitorArquivo.h"
#include "fiscal/nfe/eventos/EventoNFe.h"
#include "fiscal/nfe/eventos/RetEventoNFe.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::nfe {
namespace {

// Where the XML declaration at the head of the text names its encoding: the
// position and length of the name, or npos when the text names none.
std::pair<std::size_t, std::size_t> CodificacaoDeclarada(std::string_view texto) {
    constexpr std::pair<std::size_t, std::size_t> kNenhuma{std::string_view::npos, 0};
    if (texto.substr(0, 5) != "<?xml") return kNenhuma;
    const std::string_view declaracao = texto.substr(0, texto.find("?>"));
    std::size_t pos = declaracao.find("encoding");
    if (pos == std::string_view::npos) return kNenhuma;
    pos = declaracao.find_first_not_of(" \t\r\n=", pos + 8);
    if (pos == std::string_view::npos || (declaracao[pos] != '"' && declaracao[pos] != '\'')) return kNenhuma;
    const std::size_t fim = declaracao.find(declaracao[pos], pos + 1);
    if (fim == std::string_view::npos) return kNenhuma;
    return {pos + 1, fim - pos - 1};
}

// The text of a file as the platform's string list gives it, in the program's
// UTF-8: decoded by its byte-order mark when it has one; without one, bytes
// that are not UTF-8 and are not declared in another encoding are in the
// system's single-byte code page (Windows-1252), while bytes declared in
// another encoding pass as they are and the parser decodes them by the
// declaration. Every line ends with CR LF.
std::string LerArquivoTexto(const std::filesystem::path& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    if (!in) throw platform::Exception("Não foi possível abrir o arquivo " + caminho.string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool utf16 = bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0;
    const bool comMarca = utf16 || bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    const auto [pos, tamanho] = CodificacaoDeclarada(bytes);
    const bool declaradoOutro = pos != std::string::npos && !platform::SameText(bytes.substr(pos, tamanho), "UTF-8");
    std::string texto = !comMarca && declaradoOutro && !platform::IsValidUtf8(bytes)
                            ? std::move(bytes)
                            : common::DecodificarTextoArquivo(bytes);
    if (utf16) {
        // The declaration still says UTF-16, which the parser refuses on 8-bit
        // text: it now has to name what the text has become.
        const auto [posTexto, tamanhoTexto] = CodificacaoDeclarada(texto);
        if (posTexto != std::string::npos) texto.replace(posTexto, tamanhoTexto, "UTF-8");
    }
    // The declaration must open the document; files passed through mail or an
    // editor sometimes carry blank lines before it, which the parser refuses.
    texto.erase(0, texto.find_first_not_of(" \t\r\n"));
    return platform::WithCrLfLines(texto);
}

void CopiarDetEvento(const TDetEvento& o, TDetEvento& d) {
    d.descEvento = o.descEvento;
    d.xCorrecao = o.xCorrecao;
    d.DefinirxCondUso(o.xCondUso());
    d.nProt = o.nProt;
    d.xJust = o.xJust;
    d.chNFeRef = o.chNFeRef;
    d.cOrgaoAutor = o.cOrgaoAutor;
    d.tpAutor = o.tpAutor;
    d.verAplic = o.verAplic;
    d.dhEmi = o.dhEmi;
    d.tpNF = o.tpNF;
    d.IE = o.IE;
    d.dest = o.dest;
    d.vNF = o.vNF;
    d.vICMS = o.vICMS;
    d.vST = o.vST;
    for (const TitemPedidoCollectionItem& i : *o.itemPedido) d.itemPedido->New() = i;
    d.idPedidoCancelado = o.idPedidoCancelado;
    d.dhEntrega = o.dhEntrega;
    d.nDoc = o.nDoc;
    d.xNome = o.xNome;
    d.latGPS = o.latGPS;
    d.longGPS = o.longGPS;
    d.hashComprovante = o.hashComprovante;
    d.dhHashComprovante = o.dhHashComprovante;
    d.nProtEvento = o.nProtEvento;
    d.tpAutorizacao = o.tpAutorizacao;
    // Only the first authorised party travels with the event.
    if (o.autXML->Count() > 0) d.autXML->New().Assign(o.autXML->Items(0));
    d.dhTentativaEntrega = o.dhTentativaEntrega;
    d.nTentativa = o.nTentativa;
    d.tpMotivo = o.tpMotivo;
    d.xJustMotivo = o.xJustMotivo;
    d.hashTentativaEntrega = o.hashTentativaEntrega;
    d.dhHashTentativaEntrega = o.dhHashTentativaEntrega;
    d.UF = o.UF;
    for (const TdetPagCollectionItem& p : *o.detPag) d.detPag->New() = p;
}

void CopiarRetInfEvento(const TRetInfEvento& o, TRetInfEvento& d) {
    d.Id = o.Id;
    d.tpAmb = o.tpAmb;
    d.verAplic = o.verAplic;
    d.cOrgao = o.cOrgao;
    d.cStat = o.cStat;
    d.xMotivo = o.xMotivo;
    d.chNFe = o.chNFe;
    d.tpEvento = o.tpEvento;
    d.xEvento = o.xEvento;
    d.nSeqEvento = o.nSeqEvento;
    d.cOrgaoAutor = o.cOrgaoAutor;
    d.CNPJDest = o.CNPJDest;
    d.emailDest = o.emailDest;
    d.dhRegEvento = o.dhRegEvento;
    d.nProt = o.nProt;
    d.XML = o.XML;
}

}  // namespace

bool TEventoNFe::LerXML(const std::filesystem::path& CaminhoArquivo) {
    return LerXMLFromString(LerArquivoTexto(CaminhoArquivo));
}

bool TEventoNFe::LerXMLFromString(const std::string& AXML) {
    TRetEventoNFe leitor;
    leitor.XmlRetorno = AXML;
    const bool result = leitor.LerXml();
    // A stored event with another event's answer would attach that answer's
    // protocol to this one, and a signature block out of its layout would
    // show another signature than the one a check verifies: nothing of it is
    // loaded.
    if (!leitor.Recusa.empty()) throw EventoException(leitor.Recusa);

    TInfEventoCollectionItem& item = Evento.New();
    item.XML = AXML;
    const TInfEvento& o = leitor.InfEvento;
    TInfEvento& d = item.InfEvento;
    d.id = o.id;
    d.cOrgao = o.ObtercOrgao();
    d.tpAmb = o.tpAmb;
    d.CNPJ = o.CNPJ;
    d.chNFe = o.chNFe;
    d.dhEvento = o.dhEvento;
    d.tpEvento = o.tpEvento;
    d.nSeqEvento = o.nSeqEvento;
    d.versaoEvento = o.versaoEvento;
    CopiarDetEvento(o.detEvento, d.detEvento);
    item.signature.Assign(leitor.signature);
    if (leitor.retEvento.Count() > 0) CopiarRetInfEvento(leitor.retEvento.Items(0).RetInfEvento, item.RetInfEvento);
    return result;
}

}  // namespace quorlen::nfe
