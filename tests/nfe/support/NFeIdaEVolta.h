#pragma once
// The read -> write -> read round trip of whole NF-e documents: schema check
// of the written text with libxml2, reading and writing through TNFeR and
// TNFeW, and the comparison of two models group by group.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe/leitura/NFeR.h"
#include "tests/nfe/support/NFeComparacao.h"
#include "tests/support/SchemaCheck.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfe::idaevolta {

// The schema that fits the text: the one of nfeProc when the protocol is there.
inline std::string SchemaErrorsOfTheDocument(const std::string& xml) {
    const bool comProtocolo = xml.rfind("<nfeProc", 0) == 0;
    return test::SchemaErrors(xml, comProtocolo ? "procNFe_v4.00.xsd" : "nfe_v4.00.xsd");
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

inline void Ler(TNFe& nfe, const std::string& texto) {
    TNFeR leitor(nfe);
    leitor.Leitor.SetArquivo(texto);
    ASSERT_TRUE(leitor.LerXml());
}

inline std::string Escrever(TNFe& nfe) {
    TNFeW escritor(nfe);
    escritor.GerarXml();
    return escritor.Gerador.ArquivoFormatoXML;
}

// What the text carries of the model: every group, with the signature and the
// protocol fields that the writer puts out (the CSRT fields only when the
// writer is given them).
inline void ConferirModelos(const TNFe& a, const TNFe& b) {
    teste::ConferirGrupos(a, b);
    EXPECT_EQ(a.infRespTec.CNPJ, b.infRespTec.CNPJ);
    EXPECT_EQ(a.infRespTec.xContato, b.infRespTec.xContato);
    EXPECT_EQ(a.infRespTec.email, b.infRespTec.email);
    EXPECT_EQ(a.infRespTec.fone, b.infRespTec.fone);
}

}  // namespace quorlen::nfe::idaevolta
