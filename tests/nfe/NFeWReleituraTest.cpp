// Read -> write -> read over every complete 4.00 document among the fixtures:
// the written text passes the official schema, reads back into the same model
// (the writer's own changes to the model included), and writing it again gives
// the same bytes.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fiscal/nfe/NFeR.h"
#include "fiscal/nfe/NFeW.h"
#include "platform/Text.h"
#include "platform/TimeZone.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfe {
namespace {

// The schema's complaints about the text; empty when it is valid.
std::string ErrosDeEsquema(const std::string& xml, const std::string& esquema) {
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

// The NF-e fixtures of layout 4.00 that hold a whole document: the schema
// requires at least one item, so the writer's item-less golden files are not
// among them.
std::vector<std::filesystem::path> DocumentosCompletos() {
    std::vector<std::filesystem::path> arquivos;
    for (const auto& entrada : std::filesystem::recursive_directory_iterator(test::FixturePath("nfe"))) {
        if (entrada.path().extension() != ".xml") continue;
        const std::string texto = test::ReadFile(entrada.path());
        if (texto.find("<infNFe versao=\"4.00\"") != std::string::npos && texto.find("<det ") != std::string::npos)
            arquivos.push_back(entrada.path());
    }
    return arquivos;
}

// The reader's fixture carries a placeholder digest whose last character is
// not one that canonical base64 allows before a single "=", so the schema
// refuses it; the test gives it the nearest canonical placeholder.
std::string ComDigestCanonico(const std::string& texto) {
    return platform::ReplaceAll(texto, "q1w2e3r4t5y6u7i8o9p0a1s2d3f=", "q1w2e3r4t5y6u7i8o9p0a1s2d3g=");
}

// What the writer puts out differently from the model without writing it back:
// in homologation the recipient's name is the fixed notice.
void AplicarMudancasDoEscritor(TNFe& nfe) {
    if (nfe.Ide.tpAmb == common::TpcnTipoAmbiente::taHomologacao)
        nfe.Dest.xNome = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
}

void Ler(TNFe& nfe, const std::string& texto) {
    TNFeR leitor(nfe);
    leitor.Leitor.SetArquivo(texto);
    ASSERT_TRUE(leitor.LerXml());
}

std::string Escrever(TNFe& nfe) {
    TNFeW escritor(nfe);
    escritor.GerarXml();
    return escritor.Gerador.ArquivoFormatoXML;
}

// What the text carries of the model: every group, with the signature and the
// protocol fields that the writer puts out.
void ConferirModelos(const TNFe& a, const TNFe& b) {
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

class NFeWReleituraTest : public ::testing::Test {
protected:
    // The fixtures are dated in the offset of São Paulo; the state's own zone
    // gives it for every date they hold.
    void SetUp() override {
        anterior_ = platform::TimeZoneConf();
        platform::SetTimeZoneConf({platform::TTimeZoneModoDeteccao::tzPCN, ""});
    }
    void TearDown() override { platform::SetTimeZoneConf(anterior_); }

    platform::TTimeZoneConf anterior_;
};

TEST_F(NFeWReleituraTest, LerEscreverValidarEReler) {
    const auto arquivos = DocumentosCompletos();
    ASSERT_FALSE(arquivos.empty());
    for (const auto& arquivo : arquivos) {
        SCOPED_TRACE(arquivo.filename().string());
        TNFe original;
        Ler(original, ComDigestCanonico(test::ReadFile(arquivo)));
        const std::string primeira = Escrever(original);
        AplicarMudancasDoEscritor(original);

        const bool comProtocolo = primeira.rfind("<nfeProc", 0) == 0;
        EXPECT_EQ(ErrosDeEsquema(primeira, comProtocolo ? "procNFe_v4.00.xsd" : "nfe_v4.00.xsd"), "");

        TNFe relido;
        Ler(relido, primeira);
        ConferirModelos(original, relido);

        const std::string segunda = Escrever(relido);
        TNFe terceiroModelo;
        Ler(terceiroModelo, segunda);
        const std::string terceira = Escrever(terceiroModelo);
        EXPECT_EQ(segunda, primeira);
        EXPECT_EQ(terceira, segunda);
    }
}

}  // namespace
}  // namespace quorlen::nfe
