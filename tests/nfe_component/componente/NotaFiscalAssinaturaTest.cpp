// Generating, signing, validating and checking documents with the test A1
// and the official schema package.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fiscal/nfe_component/componente/NFeException.h"
#include "fiscal/nfe_component/componente/NotasFiscais.h"
#include "platform/DateTime.h"
#include "platform/Text.h"
#include "platform/Xml.h"
#include "tests/nfe_component/componente/DAZoNFeTestSupport.h"
#include "tests/support/VirtualTime.h"

namespace quorlen::test {
namespace {

// The element <tag>...</tag> of the text; "" when absent.
std::string Elemento(const std::string& xml, const std::string& tag) {
    // The start tag is matched without its closing bracket so that attributes are allowed. It
    // therefore also matches a longer name with the same beginning, as "infNFe" would match
    // infNFeSupl: pass a tag that no earlier element's name extends.
    const size_t inicio = xml.find("<" + tag);
    const size_t fim = xml.find("</" + tag + ">");
    if (inicio == std::string::npos || fim == std::string::npos) return {};
    // The 3 counts the characters of the end tag besides its name, "</" and ">".
    return xml.substr(inicio, fim + tag.size() + 3 - inicio);
}

// The NFe's signature fields as a parser reads them from the signed text.
std::vector<std::string> CamposDaAssinatura(const std::string& assinado) {
    platform::XmlDocument documento;
    documento.LoadFromXml(assinado);
    platform::XmlNode nfe = documento.Root();
    // The signed text may be a bare NFe or an nfeProc around it; the signature is looked for from
    // the NFe in both cases.
    if (nfe.LocalName() != "NFe") nfe = nfe.FindAnyNs("NFe");
    const platform::XmlNode assinatura = nfe.FindAnyNs("Signature");
    return {assinatura.FindAnyNs("SignedInfo").FindAnyNs("Reference").FindAnyNs("DigestValue").Text(),
            assinatura.FindAnyNs("SignatureValue").Text(),
            assinatura.FindAnyNs("KeyInfo").FindAnyNs("X509Data").FindAnyNs("X509Certificate").Text()};
}

class NotaFiscalAssinatura : public ::testing::TestWithParam<const char*> {
protected:
    // GoogleTest builds a new fixture object for each parameter, so no document or setting passes
    // from one file to the next.
    ComponenteNFe componente_;
};

TEST_P(NotaFiscalAssinatura, AFixtureIsGeneratedSignedValidatedAndVerified) {
    nfecomp::NotaFiscal& nota = componente_.Carregar(Fixture(GetParam()));
    nota.Assinar();
    // The text is judged three ways: by the official schema, by the component's own check and by
    // xmlsec1. The last is independent of the component, so an error shared by its signer and its
    // verifier would still show.
    const std::string& assinado = nota.XMLAssinado();
    EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacaoCompleto();
    EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao();
    const CommandResult xmlsec = XmlsecVerifica(assinado, "infNFe");
    EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
    const common::TSignature& assinatura = nota.NFe().signature;
    EXPECT_EQ(assinatura.URI, "#" + nota.NFe().infNFe.ID);
    // Signing must also fill the signature in the model. Its fields are compared with what a
    // parser finds in the text, which catches a model left with the values of the signature the
    // fixture came with.
    EXPECT_EQ((std::vector<std::string>{assinatura.DigestValue, assinatura.SignatureValue, assinatura.X509Certificate}),
              CamposDaAssinatura(assinado));
}

// The names are relative to the nfe fixture folder. A file added here has to pass the schema after
// being regenerated from the model and signed under the test A1's CNPJ, not merely load.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, NotaFiscalAssinatura,
    ::testing::Values("NFe-65-v400-escritor.xml", "NFe-65-v400-itens.xml", "nfeProc-55-v400-completo.xml",
                      "nfeProc-55-v400-escritor.xml", "nfeProc-55-v400-itens.xml", "nfeProc-55-v400.xml",
                      "reais/NFe-65-nfce-contingencia-offline.xml", "reais/nfeProc-55-devolucao.xml",
                      "reais/nfeProc-55-icmspart-icmsst.xml", "reais/nfeProc-55-simples-nacional.xml",
                      "reais/nfeProc-55-venda-interestadual-difal.xml", "reais/nfeProc-65-nfce-simples-pdv.xml"));

class NotaFiscalNFCe : public ::testing::Test {
protected:
    // Carregar empties the set before loading, so a note returned by an earlier call must not be
    // used after this one is called again.
    nfecomp::NotaFiscal& NFCe() {
        componente_.nfe.Configuracoes().Geral().SetModeloDF(nfe::TpcnModeloDF::moNFCe);
        return componente_.Carregar(Fixture("NFe-65-v400-escritor.xml"));
    }
    ComponenteNFe componente_;
};

// The QR code group is put into the signed text, which the signature does not
// cover: the document still verifies whatever the digest and indentation.
TEST_F(NotaFiscalNFCe, TheQRCodeGoesBetweenInfNFeAndTheSignatureAndTheDocumentStillVerifies) {
    struct Caso {
        nfecomp::TSSLDgst digest;
        bool identar;
    };
    for (const Caso caso : {Caso{nfecomp::TSSLDgst::dgstSHA1, false}, Caso{nfecomp::TSSLDgst::dgstSHA1, true},
                            Caso{nfecomp::TSSLDgst::dgstSHA256, false}, Caso{nfecomp::TSSLDgst::dgstSHA256, true}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(caso.digest)) + (caso.identar ? " identado" : ""));
        // The one component serves all four rounds, so both settings are given anew each time and
        // before the note is loaded and signed.
        componente_.nfe.SSL().SetSSLDgst(caso.digest);
        componente_.nfe.Configuracoes().Geral().IdentarXML = caso.identar;
        nfecomp::NotaFiscal& nota = NFCe();
        nota.Assinar();
        const std::string& xml = nota.XMLAssinado();
        // The closing brackets matter: "</infNFe>" does not match the end tag of infNFeSupl. The
        // ASSERT on supl comes before the comparisons because a missing group would give npos,
        // which makes the first comparison hold by itself.
        const size_t fimInf = xml.find("</infNFe>"), supl = xml.find("<infNFeSupl>"), sig = xml.find("<Signature");
        ASSERT_NE(supl, std::string::npos);
        EXPECT_LT(fimInf, supl);
        EXPECT_LT(supl, sig);
        // Pos counts from 1 and gives 0 when nothing is found. The search starts one character
        // after the group's own "<", so it can only meet a second group.
        EXPECT_EQ(platform::Pos("<infNFeSupl>", xml.substr(supl + 1)), 0);
        EXPECT_NE(xml.find("<qrCode>" + nota.NFe().infNFeSupl.qrCode + "</qrCode>"), std::string::npos);
        EXPECT_NE(xml.find("<urlChave>" + nota.NFe().infNFeSupl.urlChave + "</urlChave>"), std::string::npos);
        EXPECT_FALSE(nota.NFe().infNFeSupl.urlChave.empty());
        // After signing, the original text is the signed one, group included, and not the text as
        // it stood before the QR code was put in.
        EXPECT_EQ(nota.XMLOriginal(), xml);
        // The official schema fixes the signature's algorithms at SHA-1.
        if (caso.digest == nfecomp::TSSLDgst::dgstSHA1) {
            EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacaoCompleto();
        }
        EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao();
        const CommandResult xmlsec = XmlsecVerifica(xml, "infNFe");
        EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
    }
}

// Only the group is written for the signed text, laid out as the whole
// document lays it out, inside NFe or inside nfeProc.
TEST_F(NotaFiscalNFCe, TheQRCodeGroupIsTheOneTheWholeDocumentCarries) {
    componente_.nfe.Configuracoes().Geral().SetModeloDF(nfe::TpcnModeloDF::moNFCe);
    for (const char* fixture : {"NFe-65-v400-escritor.xml", "reais/nfeProc-65-nfce-simples-pdv.xml"}) {
        for (const bool identar : {false, true}) {
            SCOPED_TRACE(std::string(fixture) + (identar ? " identado" : ""));
            componente_.nfe.Configuracoes().Geral().IdentarXML = identar;
            nfecomp::NotaFiscal& nota = componente_.Carregar(Fixture(fixture));
            nota.Assinar();
            const std::string grupo = Elemento(nota.XMLAssinado(), "infNFeSupl");
            // Without this check a group missing from both texts would compare as "" with "" and
            // the test would pass.
            ASSERT_NE(grupo, "");
            // GerarXML writes the whole document from the model, whereas signing puts only the
            // group into a finished text. Equal bytes, indentation included, mean that the two
            // ways of writing cannot drift apart unnoticed.
            EXPECT_EQ(grupo, Elemento(nota.GerarXML(), "infNFeSupl"));
        }
    }
}

// Signing again puts the group in place of the note's own, the one of its
// NFe's namespace that the reader reads; a group of another namespace before
// it is another document's, and stays as it was.
TEST_F(NotaFiscalNFCe, SigningAgainReplacesTheSupplementOfTheNotesNamespaceOnly) {
    nfecomp::NotaFiscal& primeira = NFCe();
    primeira.Assinar();
    const std::string outro =
        "<infNFeSupl xmlns=\"urn:outro\"><qrCode>https://forjado.example/qrcode?p=1</qrCode></infNFeSupl>";
    // The foreign group goes directly before the note's own, so code that took the first
    // infNFeSupl by name would replace the wrong one. The result is a new string, which lets the
    // set be cleared on the next line although the text came from one of its notes.
    const std::string comOutro = platform::ReplaceAll(primeira.XMLAssinado(), "<infNFeSupl>", outro + "<infNFeSupl>");
    componente_.nfe.NotasFiscais().Clear();
    // Loaded directly and not through Carregar: the text was written with the test A1's CNPJ
    // already in it, so the certificate check will accept it as read.
    componente_.nfe.NotasFiscais().LoadFromString(comOutro);
    nfecomp::NotaFiscal& nota = componente_.nfe.NotasFiscais().Items(0);
    nota.Assinar();
    // Copies are taken of the text and of the QR code because the set, and this note with it, is
    // cleared before they are compared at the end.
    const std::string xml = nota.XMLAssinado();
    const std::string qrCode = nota.NFe().infNFeSupl.qrCode;
    // The foreign group has an xmlns attribute in its start tag, so this exact text finds only the
    // note's own.
    const size_t proprio = xml.find("<infNFeSupl>");
    ASSERT_NE(proprio, std::string::npos);
    EXPECT_EQ(xml.find("<infNFeSupl>", proprio + 1), std::string::npos) << xml;
    // The foreign group must still end exactly where the note's own begins, which shows at once
    // that it is unchanged and that nothing was put between the two.
    EXPECT_EQ(xml.find(outro), proprio - outro.size());
    // The end tag is searched for from the note's own group onwards, since the foreign group
    // before it closes with the same text.
    const size_t fim = xml.find("</infNFeSupl>", proprio) + std::string("</infNFeSupl>").size();
    EXPECT_EQ(xml.substr(proprio, fim - proprio), Elemento(nota.GerarXML(), "infNFeSupl"));
    // Reading the result back closes the circle: the reader too must pass over the foreign group
    // and give the QR code just made.
    componente_.nfe.NotasFiscais().Clear();
    componente_.nfe.NotasFiscais().LoadFromString(xml);
    EXPECT_EQ(componente_.nfe.NotasFiscais().Items(0).NFe().infNFeSupl.qrCode, qrCode);
}

TEST_F(NotaFiscalNFCe, BelowLayout400OnlyTheQRCodeIsFilled) {
    nfecomp::NotaFiscal& nota = NFCe();
    nota.NFe().infNFe.Versao = 3.10;
    // The fixture's own group is emptied so that a QR code found afterwards was made by signing,
    // and so that an address left from the file cannot hide one that signing should not fill.
    nota.NFe().infNFeSupl = {};
    nota.Assinar();
    EXPECT_FALSE(nota.NFe().infNFeSupl.qrCode.empty());
    EXPECT_TRUE(nota.NFe().infNFeSupl.urlChave.empty());
    EXPECT_EQ(Elemento(nota.XMLAssinado(), "urlChave"), "");
    EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao();
}

TEST_F(NotaFiscalNFCe, WithoutACscTheDocumentIsNotSigned) {
    // The component's constructor sets a CSC, so it has to be taken away here. The QR code of an
    // NFC-e is hashed with it and cannot be made without it.
    componente_.nfe.Configuracoes().Geral().SetCSC("");
    nfecomp::NotaFiscal& nota = NFCe();
    EXPECT_THROW(nota.Assinar(), nfecomp::EDAZoNFeException);
    // The second attempt on the same note must fail for the same reason, with a message that names
    // the CSC.
    EXPECT_NE(Mensagem([&] { nota.Assinar(); }).find("CSC"), std::string::npos);
}

// The QR code is made after the signature: when it fails, the note keeps no
// text signed without it, and its check says so.
TEST_F(NotaFiscalNFCe, AFailedQRCodeLeavesNoSignedTextBehind) {
    componente_.nfe.Configuracoes().Geral().SetCSC("");
    nfecomp::NotaFiscal& nota = NFCe();
    EXPECT_THROW(nota.Assinar(), nfecomp::EDAZoNFeException);
    EXPECT_FALSE(nota.VerificarAssinatura());
}

// The text signed is the one the document holds while it still holds the
// model: a document read and not changed keeps its own bytes under the
// signature, and any change to the model or to the writer's settings since
// the text was made has it written afresh first.
class NotaFiscalTextoAssinado : public ::testing::Test {
protected:
    // A note issued under the test A1, as an indented file: the component's
    // own writer, set not to indent, would write it otherwise.
    std::string ArquivoIndentado() {
        // Carregar puts the test A1's CNPJ into the model before the text is written, so a note
        // later read from this text can be signed without touching its model. That matters because
        // a change to the model would itself cause a rewrite.
        nfecomp::NotaFiscal& nota = componente_.Carregar(Fixture("nfeProc-55-v400.xml"));
        nota.NFe().procNFe.nProt.clear();
        componente_.nfe.Configuracoes().Geral().IdentarXML = true;
        const std::string texto = nota.GerarXML();
        // Indenting is turned off again before the text is returned. The text then differs from
        // what the writer would produce, which lets a test tell a document kept as read from one
        // written afresh.
        componente_.nfe.Configuracoes().Geral().IdentarXML = false;
        return texto;
    }
    nfecomp::NotaFiscal& Lida(const std::string& texto) {
        // The set is emptied first, so notes obtained from it earlier are gone. The model is left
        // as the reader made it, unlike in Carregar, which changes the issuer.
        componente_.nfe.NotasFiscais().Clear();
        componente_.nfe.NotasFiscais().LoadFromString(texto);
        return componente_.nfe.NotasFiscais().Items(0);
    }
    // The text without its signature.
    static std::string SemAssinatura(const std::string& xml) {
        // The outer start tag comes before SignedInfo and SignatureValue, so the first match is
        // the right one, and the bracket in the end tag keeps it from matching theirs. A text
        // without a signature comes back whole, so signed and unsigned texts can be passed through
        // alike and compared.
        const size_t inicio = xml.find("<Signature");
        const size_t fim = xml.find("</Signature>");
        if (inicio == std::string::npos || fim == std::string::npos) return xml;
        return xml.substr(0, inicio) + xml.substr(fim + std::string("</Signature>").size());
    }
    // Meant to be called right after signing: the first line requires that the original text has
    // not been written again since.
    void ConfereAssinado(nfecomp::NotaFiscal& nota) {
        EXPECT_EQ(nota.XMLOriginal(), nota.XMLAssinado());
        EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacaoCompleto();
        EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao();
        const CommandResult xmlsec = XmlsecVerifica(nota.XMLAssinado(), "infNFe");
        EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
    }
    ComponenteNFe componente_;
};

TEST_F(NotaFiscalTextoAssinado, ADocumentReadAndNotChangedIsSignedAsItWasRead) {
    const std::string arquivo = ArquivoIndentado();
    nfecomp::NotaFiscal& nota = Lida(arquivo);
    nota.Assinar();
    // The set reads a document up to its end tag.
    EXPECT_EQ(SemAssinatura(nota.XMLAssinado()), SemAssinatura(platform::TrimRight(arquivo)));
    ConfereAssinado(nota);

    // Signed again unchanged: the same bytes, signature included.
    const std::string primeira = nota.XMLAssinado();
    nota.Assinar();
    EXPECT_EQ(nota.XMLAssinado(), primeira);
}

TEST_F(NotaFiscalTextoAssinado, AChangeToTheModelOrToTheWritersSettingsHasTheDocumentWrittenAfresh) {
    struct Caso {
        const char* nome;
        // Each case changes either the note or the component; the rest of the round is the same
        // for all of them.
        std::function<void(nfecomp::NotaFiscal&, nfecomp::TDAZoNFe&)> mudar;
        std::string esperado;  // in the signed text
    };
    const Caso casos[] = {
        {"a field of the note", [](auto& nota, auto&) { nota.NFe().Ide.natOp = "DEVOLUCAO DE TESTE"; },
         "<natOp>DEVOLUCAO DE TESTE</natOp>"},
        {"a field of an item", [](auto& nota, auto&) { nota.NFe().Det.Items(0).Prod.xProd = "ITEM ALTERADO"; },
         "<xProd>ITEM ALTERADO</xProd>"},
        {"a setting of the writer",
         [](auto&, auto& componente) { componente.Configuracoes().Geral().IdentarXML = true; }, "\r\n   <infNFe"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The last case turns indenting on in the shared component, so each round sets its own
        // starting point.
        componente_.nfe.Configuracoes().Geral().IdentarXML = false;
        nfecomp::NotaFiscal& nota = Lida(ArquivoIndentado());
        // The text is first written from the unchanged model, with indenting off, so each change
        // meets a text already made and must make it out of date. For the indenting case it also
        // matters that the file read was indented: the line break expected there should come from
        // the new writing and not from the file.
        nota.GerarXML();
        caso.mudar(nota, componente_.nfe);
        nota.Assinar();
        const std::string assinado = nota.XMLAssinado();
        EXPECT_NE(assinado.find(caso.esperado), std::string::npos) << assinado;
        ConfereAssinado(nota);
        // The signed text must be just what the writer gives for the changed model, plus the
        // signature. The copy made above is used because GerarXML writes the document again.
        EXPECT_EQ(SemAssinatura(assinado), SemAssinatura(nota.GerarXML()));
    }
}

TEST_F(NotaFiscalTextoAssinado, ATextSetFromOutsideIsNotSignedInPlaceOfTheModel) {
    nfecomp::NotaFiscal& nota = Lida(ArquivoIndentado());
    const std::string gerado = nota.GerarXML();
    // Only the text is altered, with "FORA " put at the start of natOp; the model keeps its value.
    // The signed text is then compared with the one generated before, so the model wins over a
    // text it did not produce.
    nota.SetXMLOriginal(platform::ReplaceAll(gerado, "<natOp>", "<natOp>FORA "));
    nota.Assinar();
    EXPECT_EQ(SemAssinatura(nota.XMLAssinado()), SemAssinatura(gerado));
    ConfereAssinado(nota);
}

class NotaFiscalConferencia : public ::testing::Test {
protected:
    // Gives a note whose signature holds, for the tests to spoil afterwards. It is signed under
    // the test A1's CNPJ, which Carregar set.
    nfecomp::NotaFiscal& Assinada() {
        nfecomp::NotaFiscal& nota = componente_.Carregar(Fixture("nfeProc-55-v400.xml"));
        nota.Assinar();
        return nota;
    }
    ComponenteNFe componente_;
};

TEST_F(NotaFiscalConferencia, ATamperedDocumentFailsTheSignatureCheckWithoutRaising) {
    nfecomp::NotaFiscal& nota = Assinada();
    // Only the signed text changes, to 999; the model still says 123. That is why the messages
    // below name note 123, the number being taken from the model.
    nota.SetXMLAssinado(platform::ReplaceAll(nota.XMLAssinado(), "<nNF>123</nNF>", "<nNF>999</nNF>"));
    EXPECT_FALSE(nota.VerificarAssinatura());
    // A rfind that may only match at position 0 is a test for a prefix. The rest of the message is
    // the verifier's reason, which is not fixed here.
    EXPECT_EQ(nota.ErroValidacao().rfind("Falha na validação da assinatura da nota: 123\r\n", 0), 0u)
        << nota.ErroValidacao();

    std::string erros;
    nfecomp::TNotasFiscais& notas = componente_.nfe.NotasFiscais();
    EXPECT_FALSE(notas.VerificarAssinatura(erros));
    // The set's report is each failing note's message followed by a line break; with one note that
    // is its message and one break.
    EXPECT_EQ(erros, nota.ErroValidacao() + "\r\n");
    // A text without an NFe is reported as a failure with its reason and does not raise, just as
    // an altered one is.
    nota.SetXMLAssinado("<nfeProc/>");
    EXPECT_FALSE(nota.VerificarAssinatura());
    EXPECT_EQ(nota.ErroValidacao(), "Falha na validação da assinatura da nota: 123\r\nNFe não encontrada no XML");

    // From here on nota refers to a note that no longer exists and must not be used. An empty set
    // fails the check with a message, so a caller cannot take "nothing loaded" for "all signatures
    // hold".
    notas.Clear();
    EXPECT_FALSE(notas.VerificarAssinatura(erros));
    EXPECT_EQ(erros, "Nenhuma NFe carregada");
}

TEST_F(NotaFiscalConferencia, ASchemaFailureRaisesTheShortOrTheFullMessage) {
    nfecomp::NotaFiscal& nota = Assinada();
    // An element unknown to the schema is put into the signed text. Validation reads that text, so
    // the model need not change to make it fail.
    nota.SetXMLAssinado(platform::ReplaceAll(nota.XMLAssinado(), "<natOp>", "<natOpX/><natOp>"));
    for (const bool completa : {true, false}) {
        componente_.nfe.Configuracoes().Geral().ExibirErroSchema = completa;
        const std::string mensagem = Mensagem([&] { nota.Validar(); });
        // Both messages are kept whatever the setting: the short one is a heading with the alerts,
        // and the full one starts with the short one and adds the detail that names the element.
        // ExibirErroSchema only chooses which of them is raised.
        EXPECT_EQ(nota.ErroValidacao(), "Falha na validação dos dados da nota: 123\r\n" + nota.Alertas());
        EXPECT_EQ(nota.ErroValidacaoCompleto().rfind(nota.ErroValidacao() + "\r\n", 0), 0u);
        EXPECT_NE(nota.ErroValidacaoCompleto().find("natOpX"), std::string::npos) << nota.ErroValidacaoCompleto();
        EXPECT_EQ(mensagem, completa ? nota.ErroValidacaoCompleto() : nota.ErroValidacao());
    }
    // Validating through the set must raise as well, and not just record the failure in the note.
    EXPECT_THROW(componente_.nfe.NotasFiscais().Validar(), nfecomp::EDAZoNFeException);
}

TEST_F(NotaFiscalConferencia, SigningRefusesTheCertificateOfAnotherIssuer) {
    nfecomp::NotaFiscal& nota = componente_.Carregar(Fixture("nfeProc-55-v400.xml"));
    // Carregar has just set the test A1's CNPJ, so it is replaced here to make the issuer and the
    // certificate disagree.
    nota.NFe().Emit.CNPJCPF = "11444777000161";
    EXPECT_EQ(Mensagem([&] { nota.Assinar(); }), "O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
}

// The set signs its notes one after another into memory it keeps and hands
// on: round after round, each note holds its own signed text.
TEST(NotasFiscaisAssinatura, EachNoteKeepsItsOwnSignedTextRoundAfterRound) {
    ComponenteNFe componente;
    nfecomp::TNotasFiscais& notas = componente.nfe.NotasFiscais();
    for (const char* fixture : {"nfeProc-55-v400.xml", "nfeProc-55-v400-itens.xml", "NFe-65-v400-escritor.xml"})
        notas.LoadFromString(Fixture(fixture));
    // Carregar cannot be used, as it empties the set at each call and three notes are needed
    // together. Each one is therefore given the certificate's CNPJ here, without which signing
    // would refuse it.
    for (int i = 0; i < notas.Count(); ++i) notas.Items(i).NFe().Emit.CNPJCPF = kCnpjA1;
    notas.Assinar();
    // The texts are copied so that the second round is compared with what the first one gave, and
    // not with memory that it may have written over.
    std::vector<std::string> primeira;
    for (int i = 0; i < notas.Count(); ++i) primeira.push_back(notas.Items(i).XMLAssinado());
    notas.Assinar();
    for (int i = 0; i < notas.Count(); ++i) {
        nfecomp::NotaFiscal& nota = notas.Items(i);
        SCOPED_TRACE(nota.NumID());
        EXPECT_EQ(nota.XMLAssinado(), primeira[i]);
        EXPECT_EQ(nota.XMLOriginal(), nota.XMLAssinado());
        // Each note's text must carry the Id made from its own number; two notes whose texts were
        // swapped would each still have a signature that holds.
        EXPECT_NE(nota.XMLAssinado().find("Id=\"NFe" + nota.NumID() + "\""), std::string::npos);
        EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao();
    }
}

// The rules run under the component's settings; the set reports each failing
// note's text once.
TEST(NotasFiscaisRegras, TheSetGathersEachFailingNotesRulesOnce) {
    // The rules run at a fixed moment, so the outcome does not depend on the day the tests are
    // run.
    const VirtualTime relogio(platform::EncodeDateTime(2024, 1, 15, 10, 21, 30));
    ComponenteNFe componente;
    nfecomp::TNotasFiscais& notas = componente.nfe.NotasFiscais();
    const std::string valida = Fixture("NFe-55-v400-valida.xml");
    // Two whole documents in one string load as two notes, here identical so that their error
    // texts will be equal too.
    ASSERT_TRUE(notas.LoadFromString(valida + valida));
    // The argument starts out with a text to show that a successful run clears it and does not add
    // to it.
    std::string erros = "anterior";
    EXPECT_TRUE(notas.ValidarRegrasdeNegocios(erros));
    EXPECT_EQ(erros, "");
    EXPECT_EQ(notas.Items(0).ErroRegrasdeNegocios(), "");

    // Only the component's state changes, not the notes, which is enough to make both of them
    // break a rule.
    componente.nfe.Configuracoes().WebServices().SetUF("RJ");
    EXPECT_FALSE(notas.ValidarRegrasdeNegocios(erros));
    const std::string& texto = notas.Items(0).ErroRegrasdeNegocios();
    EXPECT_EQ(texto.rfind("Erro(s) nas Regras de negócios da nota: ", 0), 0u) << texto;
    EXPECT_EQ(notas.Items(1).ErroRegrasdeNegocios(), texto);
    // Both notes fail with the same text, yet it appears a single time in the set's report,
    // followed by one line break.
    EXPECT_EQ(erros, texto + "\r\n");
}

}  // namespace
}  // namespace quorlen::test
