// The document-with-protocol joins over any bytes: the input as the document
// or as the protocol given ready-made, to the component's wrapper and to the
// NF-e one as the services call it, and as the saved reply the component's
// wrapper builds the protocol from.
#include "fiscal/nfe_component/mensagens/ProcDFe.h"

#include <fstream>
#include <string>

#include "fiscal/common/xml/XmlTextoDeclaracao.h"
#include "fiscal/nfe/modelo/ProcNFe.h"
#include "fuzz/Alvo.h"

namespace {

using quorlen::fuzz::Executar;

// The Id, less its NFe prefix, is the chNFe of kProtocolo, so the two constants name the same
// note; change them together.
constexpr const char* kNFe =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
    "<infNFe versao=\"4.00\" Id=\"NFe35240311222333000181550010000000011000000015\"><ide><cUF>35</cUF></ide>"
    "</infNFe></NFe>\n";
constexpr const char* kProtocolo =
    "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
    "<chNFe>35240311222333000181550010000000011000000015</chNFe><dhRecbto>2024-03-05T14:07:20-03:00</dhRecbto>"
    "<nProt>135240000000001</nProt><digVal>Zm9v</digVal><cStat>100</cStat><xMotivo>Autorizado</xMotivo>"
    "</infProt></protNFe>";

// Only the ready-made texts are set here, no path.
std::string Componente(const std::string& documento, const std::string& protocolo) {
    quorlen::nfecomp::TProcDFe proc("4.00", "xmlns=\"http://www.portalfiscal.inf.br/nfe\"", "nfeProc", "NFe");
    proc.XML_DFe = documento;
    proc.XML_prot = protocolo;
    return proc.GerarXML();
}

// kNFe starts with an XML declaration, which XML allows only at the very start of a document, so
// it is taken off before the note goes to the wrapper.
void NFe(const std::string& documento, const std::string& protocolo) {
    quorlen::nfe::TProcNFe proc;
    proc.Versao = "4.00";
    proc.XML_NFe = quorlen::common::RetirarDeclaracaoUTF8(documento);
    proc.XML_prot = protocolo;
    proc.GerarXML();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    // Static, so one folder serves every input of the process; it must be declared before
    // notaEscrita, whose initializer writes into it.
    static const quorlen::fuzz::PastaTemporaria pasta("procdfe");
    // The temporary stream closes at the end of the initializer, so the note is complete on disk
    // before its path is used.
    static const bool notaEscrita = static_cast<bool>(std::ofstream(pasta / "nfe.xml", std::ios::binary) << kNFe);
    (void)notaEscrita;
    const std::string texto(quorlen::fuzz::Texto(dados, tamanho));
    Executar([&] { Componente(texto, kProtocolo); });
    Executar([&] { Componente(kNFe, texto); });
    Executar([&] { NFe(texto, kProtocolo); });
    Executar([&] { NFe(kNFe, texto); });

    const auto resposta = pasta / "resposta.xml";
    // Opening truncates, so nothing of a longer earlier input remains, and the stream closes at
    // the semicolon, before GerarXML runs.
    std::ofstream(resposta, std::ios::binary) << texto;
    for (const bool recibo : {true, false}) {
        // A fresh object for each round keeps a single reply path set: the receipt one first, then
        // the status one.
        quorlen::nfecomp::TProcDFe proc("4.00", "xmlns=\"http://www.portalfiscal.inf.br/nfe\"", "nfeProc", "NFe");
        proc.PathDFe = (pasta / "nfe.xml").string();
        (recibo ? proc.PathRetConsReciDFe : proc.PathRetConsSitDFe) = resposta.string();
        Executar([&] { proc.GerarXML(); });
    }
    return 0;
}
