// Loading documents into the set: how a text is cut into documents, what
// each item keeps of its text, and that the text stays the file's own bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fiscal/nfe_component/componente/NotasFiscais.h"
#include "platform/CodePage.h"
#include "platform/Text.h"
#include "tests/nfe_component/componente/DAZoNFeTestSupport.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;

// Every text the set keeps is expected to start with exactly this declaration, whether or not the
// loaded text had one.
constexpr std::string_view kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The NFe element of the authorised fixture, without signature.
std::string ElementoNFe() {
    // The signature is the last child of the NFe, so the text is cut where it starts and the
    // element closed again. This relies on the fixture being signed: without a signature the
    // closing tag would appear twice.
    const std::string proc = Fixture("nfeProc-55-v400.xml");
    const size_t inicio = proc.find("<NFe ");
    const size_t fim = proc.find("</NFe>") + 6;
    std::string nfe = proc.substr(inicio, fim - inicio);
    const size_t assinatura = nfe.find("<Signature");
    return nfe.substr(0, assinatura) + "</NFe>";
}

// ElementoNFe with another number.
std::string OutraNFe() { return platform::ReplaceAll(ElementoNFe(), "<nNF>123</nNF>", "<nNF>124</nNF>"); }

// Counts by restarting the search one character after each hit, so overlapping matches would count
// too.
int Ocorrencias(const std::string& texto, const std::string& parte) {
    int n = 0;
    for (size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1)) ++n;
    return n;
}

class NotasFiscaisCarga : public ::testing::Test {
protected:
    // Binary mode keeps line ends and byte order marks as given. The temporary stream closes at
    // the end of its statement, so the file is complete when the path is returned, and a repeated
    // name overwrites the earlier file.
    fs::path Arquivo(const std::string& nome, const std::string& bytes) {
        const fs::path caminho = componente_.pasta / nome;
        std::ofstream(caminho, std::ios::binary) << bytes;
        return caminho;
    }
    nfecomp::TNotasFiscais& Notas() { return componente_.nfe.NotasFiscais(); }

    ComponenteNFe componente_;
};

TEST_F(NotasFiscaisCarga, AFileIsCutIntoItsDocumentsEachNamedAfterTheFile) {
    // numeros and finais run in parallel, one entry per expected document in the order of the
    // text.
    struct Caso {
        const char* nome;
        std::string texto;
        std::vector<int> numeros;
        std::vector<std::string> finais;
    };
    const std::string proc = Fixture("nfeProc-55-v400.xml");
    const Caso casos[] = {
        {"duas NFe", ElementoNFe() + "\r\n" + OutraNFe() + "\n", {123, 124}, {"</NFe>", "</NFe>"}},
        {"nfeProc", proc, {123}, {"</nfeProc>"}},
        // Each document is its own element: the plain NFe never takes the
        // protocol of the nfeProc after it.
        {"NFe e nfeProc", OutraNFe() + "\n" + proc.substr(proc.find("<nfeProc")), {124, 123}, {"</NFe>", "</nfeProc>"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Loading adds to the set, so without this the documents of the previous case would still
        // be counted.
        Notas().Clear();
        const fs::path arquivo = Arquivo("lote.xml", caso.texto);
        ASSERT_TRUE(Notas().LoadFromFile(arquivo.string()));
        ASSERT_EQ(Notas().Count(), static_cast<int>(caso.numeros.size()));
        for (int i = 0; i < Notas().Count(); ++i) {
            const nfecomp::NotaFiscal& nota = Notas().Items(i);
            EXPECT_EQ(nota.NFe().Ide.nNF, caso.numeros[static_cast<size_t>(i)]);
            EXPECT_EQ(nota.NomeArq(), arquivo.string());
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test. The second document of a file has no declaration of its own in the text, yet
            // its item must begin with one.
            EXPECT_EQ(nota.XMLOriginal().rfind(kDeclaracao, 0), 0u);
            EXPECT_TRUE(nota.XMLOriginal().ends_with(caso.finais[static_cast<size_t>(i)]));
            EXPECT_EQ(Ocorrencias(nota.XMLOriginal(), "<?xml"), 1);
        }
    }
    // The set still holds the last case here: the plain NFe as item 0, without protocol, and the
    // nfeProc as item 1 with its own.
    EXPECT_EQ(Notas().Items(0).NFe().procNFe.nProt, "");
    EXPECT_FALSE(Notas().Items(0).Confirmada());
    EXPECT_EQ(Notas().Items(1).NFe().procNFe.nProt, "135240000012345");
    EXPECT_EQ(Notas().Items(1).cStat(), 100);
    EXPECT_TRUE(Notas().Items(1).Confirmada());
}

TEST_F(NotasFiscaisCarga, AByteOrderMarkOrAnotherEncodingStillGivesOneUtf8Document) {
    const std::string nfe = ElementoNFe();
    // The byte C0 is À in ISO-8859-1 and is not valid UTF-8 here, so the text only reads correctly
    // if the declared encoding is honoured. The blank after it also ends the hex escape.
    const std::string latin = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" +
                              platform::ReplaceAll(nfe, "VENDA DE MERCADORIA", "VENDA DE MERCADORIA \xC0 VISTA");
    // The Latin text has to stay last, because the checks after the loop read the item it leaves
    // in the set.
    const std::string casos[] = {"\xEF\xBB\xBF" + std::string(kDeclaracao) + nfe, nfe, "\xEF\xBB\xBF" + nfe, latin};
    std::string primeiro;
    for (const std::string& texto : casos) {
        Notas().Clear();
        ASSERT_TRUE(Notas().LoadFromFile(Arquivo("nota.xml", texto).string()));
        ASSERT_EQ(Notas().Count(), 1);
        const std::string& xml = Notas().Items(0).XMLOriginal();
        EXPECT_EQ(xml.rfind(kDeclaracao, 0), 0u) << xml.substr(0, 80);
        EXPECT_EQ(Ocorrencias(xml, "<?xml"), 1);
        EXPECT_EQ(Notas().Items(0).NFe().Ide.nNF, 123);
    }
    EXPECT_EQ(Notas().Items(0).NFe().Ide.natOp, "VENDA DE MERCADORIA À VISTA");
    EXPECT_NE(Notas().Items(0).XMLOriginal().find("MERCADORIA À VISTA"), std::string::npos);
}

TEST_F(NotasFiscaisCarga, ATextWithoutADocumentAddsNothing) {
    EXPECT_FALSE(Notas().LoadFromString("<nfeProc><protNFe/></nfeProc>"));
    EXPECT_EQ(Notas().Count(), 0);
    ASSERT_TRUE(Notas().LoadFromString(ElementoNFe()));
    // Nothing is added, yet the result is true because the set already holds a document; the same
    // kind of text gives false above, when the set is empty. The return value therefore does not
    // tell whether this call added something.
    EXPECT_TRUE(Notas().LoadFromString("nada aqui"));
    EXPECT_EQ(Notas().Count(), 1);
    std::istringstream fluxo(OutraNFe());
    EXPECT_TRUE(Notas().LoadFromStream(fluxo));
    EXPECT_EQ(Notas().Count(), 2);
    EXPECT_EQ(Notas().Items(1).NFe().Ide.nNF, 124);
}

TEST_F(NotasFiscaisCarga, ASignedDocumentKeepsItsSignedTextAndAnUnsignedOneIsSignedWhenAsked) {
    nfecomp::NotaFiscal& assinada = componente_.Carregar(Fixture("nfeProc-55-v400.xml"));
    EXPECT_EQ(assinada.XMLAssinado(), assinada.XMLOriginal());

    nfecomp::NotaFiscal& nota = componente_.Carregar(ElementoNFe());
    // Must be checked before XMLAssinado, which signs an unsigned document on demand and fills in
    // its digest.
    EXPECT_TRUE(nota.NFe().signature.DigestValue.empty());
    const std::string assinado = nota.XMLAssinado();
    EXPECT_NE(assinado.find("<DigestValue>" + nota.NFe().signature.DigestValue + "</DigestValue>"), std::string::npos);
    EXPECT_FALSE(nota.NFe().signature.DigestValue.empty());
    // Signing also replaces the original text, so both now hold the signed form.
    EXPECT_EQ(assinado, nota.XMLOriginal());
    EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao();
}

// Characters outside Windows-1252 survive loading: the text the set keeps is
// the file's document byte for byte, so its signature still holds, and it
// is written out the same.
TEST_F(NotasFiscaisCarga, ASignedDocumentWithCharactersOutsideWindows1252StaysByteIdentical) {
    // Accents must be kept from the start, since the text is generated again when it is signed and
    // the test needs these letters in the signed XML.
    componente_.nfe.Configuracoes().Geral().RetirarAcentos = false;
    nfecomp::NotaFiscal& nota =
        componente_.Carregar(platform::ReplaceAll(ElementoNFe(), "VENDA DE MERCADORIA", "VENDA — ŁÓDŹ"));
    // A copy, because clearing the set below removes the item that nota refers to.
    const std::string assinado = nota.XMLAssinado();
    ASSERT_NE(assinado.find("VENDA — ŁÓDŹ"), std::string::npos);

    Notas().Clear();
    const fs::path arquivo = Arquivo("assinada.xml", assinado);
    ASSERT_TRUE(Notas().LoadFromFile(arquivo.string()));
    nfecomp::NotaFiscal& lida = Notas().Items(0);
    // Ł and Ź do not exist in Windows-1252, so a pass through that code page would lose them and
    // break this equality as well as the signature.
    EXPECT_EQ(lida.XMLOriginal(), assinado);
    EXPECT_EQ(lida.NFe().Ide.natOp, "VENDA — ŁÓDŹ");
    EXPECT_TRUE(lida.VerificarAssinatura()) << lida.ErroValidacao();
    EXPECT_EQ(XmlsecVerifica(lida.XMLOriginal(), "infNFe").exitCode, 0);

    // The stream starts with other content to show that GravarStream leaves only the document in
    // it.
    std::stringstream gravado("lixo anterior que sai");
    EXPECT_TRUE(lida.GravarStream(gravado));
    EXPECT_EQ(gravado.str(), assinado);
}

TEST_F(NotasFiscaisCarga, AReaderFailureKeepsTheItemsAlreadyAdded) {
    // Without its versao attribute the second document is still recognised as an NFe, but the
    // reader throws on it.
    const std::string semVersao = platform::ReplaceAll(OutraNFe(), "infNFe versao=\"4.00\"", "infNFe");
    EXPECT_ANY_THROW(Notas().LoadFromString(ElementoNFe() + semVersao));
    // The failing document counts too: its item joins the set before it is read and is not taken
    // out again, so callers that catch the error find two items.
    EXPECT_EQ(Notas().Count(), 2);
    EXPECT_EQ(Notas().Items(0).NFe().Ide.nNF, 123);
}

}  // namespace
}  // namespace quorlen::test
