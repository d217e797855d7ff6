#pragma once
// The read -> write -> read round trip of whole NF-e documents: schema check
// of the written text with libxml2, reading and writing through TNFeR and
// TNFeW, and the comparison of the model read back with the one written.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe/leitura/NFeR.h"
#include "tests/nfe/support/NFeComparacao.h"
#include "tests/nfe/support/NFeRDocumentos.h"
#include "tests/support/SchemaCheck.h"

namespace quorlen::test {

using namespace nfe;

// The schema that fits the text: the one of nfeProc when the protocol is there.
inline std::string ErrosDeEsquemaDoDocumento(const std::string& xml) {
    const bool comProtocolo = xml.rfind("<nfeProc", 0) == 0;
    return SchemaErrors(xml, comProtocolo ? "procNFe_v4.00.xsd" : "nfe_v4.00.xsd");
}

// What the writer puts out differently from the model without writing it
// back: in homologation the recipient's name (when the recipient is written
// at all), and the first item's description of an NFC-e, are the fixed
// notices.
inline void AplicarMudancasDoEscritor(TNFe& nfe) {
    if (nfe.Ide.tpAmb != common::TpcnTipoAmbiente::taHomologacao) return;
    const bool comDest = !nfe.Dest.CNPJCPF.empty() || !nfe.Dest.idEstrangeiro.empty() ||
                         nfe.Dest.EnderDest.UF == "EX" || nfe.Ide.modelo != 65;
    if (comDest) nfe.Dest.xNome = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
    if (nfe.Ide.modelo == 65 && nfe.Det.Count() > 0)
        nfe.Det.Items(0).Prod.xProd = "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
}

inline std::string Escrever(TNFe& nfe) {
    TNFeW escritor(nfe);
    escritor.GerarXml();
    return escritor.Gerador.ArquivoFormatoXML;
}

// The model read back against the one written, whole, but for what the text
// does not carry: the files and texts a protocol was joined from, its layout
// version, the CSRT fields (the writer computes its own hash) and the
// signature's URI (the writer makes it from the Id).
inline void ConferirModelos(const TNFe& escrito, const TNFe& relido) {
    TNFe esperado;
    esperado.Assign(escrito);
    auto& protocolo = esperado.procNFe;
    protocolo.PathNFe = relido.procNFe.PathNFe;
    protocolo.PathRetConsReciNFe = relido.procNFe.PathRetConsReciNFe;
    protocolo.PathRetConsSitNFe = relido.procNFe.PathRetConsSitNFe;
    protocolo.Versao = relido.procNFe.Versao;
    protocolo.XML_NFe = relido.procNFe.XML_NFe;
    protocolo.XML_prot = relido.procNFe.XML_prot;
    esperado.infRespTec.idCSRT = relido.infRespTec.idCSRT;
    esperado.infRespTec.hashCSRT = relido.infRespTec.hashCSRT;
    esperado.signature.URI = relido.signature.URI;
    ConferirDocumento(esperado, relido);
}

}  // namespace quorlen::test
