#include "fiscal/common/leitura/LeitorArquivo.h"
#include "fiscal/nfe/eventos/EventoNFe.h"
#include "fiscal/nfe/eventos/RetEventoNFe.h"
#include "platform/Exception.h"

namespace quorlen::nfe {
namespace {

// The text of a file as the platform's string list gives it (its lines
// ended by CR LF), decoded as every reader and the signature check decode
// it. Bytes that cannot be decoded (an encoding the program does not read,
// a NUL where a parser looks for the encoding) are handed over as they are,
// which the reader refuses with the reason, as it refuses such a text: only
// a file that cannot be read reaches the caller. The declaration must open
// the document; files passed through mail or an editor sometimes carry
// blank lines before it, which the parser refuses.
std::string LerArquivoTexto(const std::filesystem::path& caminho) {
    std::string texto = common::LerBytesArquivo(caminho);
    try {
        texto = common::TextoXmlLinhas(texto);
    } catch (const platform::Exception&) {
        // Left as the bytes: the reader gives the reason.
    }
    texto.erase(0, texto.find_first_not_of(" \t\r\n"));
    return texto;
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
    if (leitor.retEvento.Count() > 0) {
        CopiarRetInfEvento(leitor.retEvento.Items(0).RetInfEvento, item.RetInfEvento);
    } else if (!result) {
        // Why the text could not be read (an encoding the program does not
        // read, a DOCTYPE, malformed markup) stands where a caller that reads
        // the first item looks for the answer's.
        item.RetInfEvento.xMotivo = leitor.xMotivo;
    }
    return result;
}

}  // namespace quorlen::nfe
