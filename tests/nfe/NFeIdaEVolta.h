#pragma once
// The read -> write -> read round trip of whole NF-e documents: schema check
// of the written text with libxml2, reading and writing through TNFeR and
// TNFeW, and the comparison of two models group by group.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <string>

#include "fiscal/nfe/NFeR.h"
#include "fiscal/nfe/NFeW.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfe::idaevolta {

// The schema's complaints about the text; empty when it is valid.
inline std::string ErrosDeEsquema(const std::string& xml, const std::string& esquema) {
    std::string erros;
    const std::string caminho = test::SchemaPath("nfe_PL_009_V4/" + esquema).string();
    xmlSchemaParserCtxtPtr pctxt = xmlSchemaNewParserCtxt(caminho.c_str());
    xmlSchemaPtr schema = xmlSchemaParse(pctxt);
    xmlSchemaFreeParserCtxt(pctxt);
    if (schema == nullptr) return "esquema ilegível: " + caminho;
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
    xmlSchemaValidCtxtPtr vctxt = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(
        vctxt, [](void* out, xmlErrorPtr e) { *static_cast<std::string*>(out) += e->message; }, &erros);
    if (doc == nullptr || xmlSchemaValidateDoc(vctxt, doc) != 0) erros += " (inválido)";
    xmlSchemaFreeValidCtxt(vctxt);
    xmlFreeDoc(doc);
    xmlSchemaFree(schema);
    return erros;
}

// The schema that fits the text: the one of nfeProc when the protocol is there.
inline std::string ErrosDeEsquemaDoDocumento(const std::string& xml) {
    const bool comProtocolo = xml.rfind("<nfeProc", 0) == 0;
    return ErrosDeEsquema(xml, comProtocolo ? "procNFe_v4.00.xsd" : "nfe_v4.00.xsd");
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
// protocol fields that the writer puts out.
inline void ConferirModelos(const TNFe& a, const TNFe& b) {
    EXPECT_EQ(a.infNFe, b.infNFe);
    EXPECT_EQ(a.Ide, b.Ide);
    EXPECT_EQ(a.Emit, b.Emit);
    EXPECT_EQ(a.Avulsa, b.Avulsa);
    EXPECT_EQ(a.Dest, b.Dest);
    EXPECT_EQ(a.Retirada, b.Retirada);
    EXPECT_EQ(a.Entrega, b.Entrega);
    EXPECT_TRUE(*a.autXML == *b.autXML);
    for (int i = 0; i < std::min(a.Det.Count(), b.Det.Count()); ++i) {
        EXPECT_EQ(a.Det.Items(i).Prod, b.Det.Items(i).Prod) << "item " << i + 1;
        EXPECT_EQ(a.Det.Items(i).Imposto, b.Det.Items(i).Imposto) << "item " << i + 1;
    }
    EXPECT_EQ(a.Det, b.Det);
    EXPECT_EQ(a.Total, b.Total);
    EXPECT_EQ(a.Transp, b.Transp);
    EXPECT_EQ(a.Cobr, b.Cobr);
    EXPECT_EQ(a.pag, b.pag);
    EXPECT_EQ(a.infIntermed, b.infIntermed);
    EXPECT_EQ(a.InfAdic, b.InfAdic);
    EXPECT_EQ(a.exporta, b.exporta);
    EXPECT_EQ(a.compra, b.compra);
    EXPECT_EQ(a.cana, b.cana);
    EXPECT_EQ(a.infNFeSupl, b.infNFeSupl);
    EXPECT_EQ(a.agropecuario, b.agropecuario);
    EXPECT_EQ(a.infRespTec.CNPJ, b.infRespTec.CNPJ);
    EXPECT_EQ(a.infRespTec.xContato, b.infRespTec.xContato);
    EXPECT_EQ(a.infRespTec.email, b.infRespTec.email);
    EXPECT_EQ(a.infRespTec.fone, b.infRespTec.fone);
    EXPECT_EQ(a.signature.DigestValue, b.signature.DigestValue);
    EXPECT_EQ(a.signature.SignatureValue, b.signature.SignatureValue);
    EXPECT_EQ(a.signature.X509Certificate, b.signature.X509Certificate);
    EXPECT_EQ(a.procNFe.nProt, b.procNFe.nProt);
    EXPECT_EQ(a.procNFe.chNFe, b.procNFe.chNFe);
    EXPECT_EQ(a.procNFe.dhRecbto, b.procNFe.dhRecbto);
    EXPECT_EQ(a.procNFe.cStat, b.procNFe.cStat);
    EXPECT_EQ(a.procNFe.xMotivo, b.procNFe.xMotivo);
    EXPECT_EQ(a.procNFe.digVal, b.procNFe.digVal);
    EXPECT_EQ(a.procNFe.verAplic, b.procNFe.verAplic);
}

}  // namespace quorlen::nfe::idaevolta
