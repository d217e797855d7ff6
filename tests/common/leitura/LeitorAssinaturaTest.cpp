// The signature block is the one Signature of the signature's namespace
// beside the signed element, each field where the signature layout puts it;
// what a verifier refuses as an element out of its place is refused too.
#include "fiscal/common/leitura/LeitorAssinatura.h"

#include <gtest/gtest.h>

#include <string>

#include "fiscal/common/leitura/LeitorElementos.h"
#include "platform/Exception.h"
#include "platform/Text.h"

using namespace quorlen::common;

namespace {

// Placed in the Signature start tag, this default namespace also covers the unprefixed elements
// inside it, so the parts need no declaration of their own.
constexpr const char* kDsig = "xmlns=\"http://www.w3.org/2000/09/xmldsig#\"";

// A Signature whose parts are put in the order given: "@I" SignedInfo, "@V"
// SignatureValue, "@K" KeyInfo.
std::string Assinatura(const std::string& ordem) {
    // Text other than the three marks passes through unchanged, which lets a case slip a stray
    // element between the parts. No replacement text contains a mark, so the order of the
    // replacements does not matter. The Signature tags themselves are left to the caller.
    std::string texto = ordem;
    texto = quorlen::platform::ReplaceAll(
        texto, "@I",
        "<SignedInfo><CanonicalizationMethod Algorithm=\"c\"/><SignatureMethod Algorithm=\"s\"/>"
        "<Reference URI=\"#NFe1\"><Transforms><Transform Algorithm=\"t\"/></Transforms>"
        "<DigestMethod Algorithm=\"d\"/><DigestValue>REAL</DigestValue></Reference></SignedInfo>");
    texto = quorlen::platform::ReplaceAll(texto, "@V", "<SignatureValue>VALOR</SignatureValue>");
    texto = quorlen::platform::ReplaceAll(
        texto, "@K", "<KeyInfo><X509Data><X509Certificate>CERT</X509Certificate></X509Data></KeyInfo>");
    return texto;
}

// Goes from the signed element to the signature beside it and then to its fields, so a case must
// contain an infNFe for the lookup to start from. When no signature is found the fields stay empty
// and nothing is thrown.
TCamposAssinatura Ler(const std::string& nfe) {
    const TTextoLeitor documento(nfe);
    TCamposAssinatura campos;
    LerAssinatura(AssinaturaDoElemento(PrimeiroElemento(documento, "infNFe")), campos);
    return campos;
}

}  // namespace

TEST(LeitorAssinatura, TheFieldsAreReadWhereTheLayoutPutsThem) {
    const std::string real = std::string("<Signature ") + kDsig + ">" + Assinatura("@I@V@K") + "</Signature>";
    // Only the certificate differs between cases, so it alone has a column, while the other three
    // fields must read the same each time. In the wrapper case the first Signature sits inside y
    // and is not a sibling of infNFe, so "#F" and "FORJADO" must not appear. A certificate under
    // KeyValue is skipped without an error and leaves the field empty.
    const struct {
        const char* nome;
        std::string nfe;
        const char* certificado;
    } casos[] = {
        {"the block alone", "<NFe><infNFe Id=\"NFe1\"/>" + real + "</NFe>", "CERT"},
        {"a wrapper of its name before it",
         "<NFe><y><Signature " + std::string(kDsig) +
             "><SignedInfo><Reference URI=\"#F\"><DigestValue>FORJADO"
             "</DigestValue></Reference></SignedInfo></Signature></y><infNFe Id=\"NFe1\"/>" +
             real + "</NFe>",
         "CERT"},
        {"a certificate in KeyValue is no signer's",
         "<NFe><infNFe Id=\"NFe1\"/><Signature " + std::string(kDsig) + ">" +
             Assinatura("@I@V<KeyInfo><KeyValue><X509Certificate>FORJADO</X509Certificate></KeyValue></KeyInfo>") +
             "</Signature></NFe>",
         ""},
        {"blanks inside the tags",
         "<NFe><infNFe Id=\"NFe1\"/><Signature\n " + std::string(kDsig) + " >" + Assinatura("@I@V@K") +
             "</Signature\t></NFe>",
         "CERT"},
    };
    for (const auto& caso : casos) {
        const TCamposAssinatura campos = Ler(caso.nfe);
        EXPECT_EQ(campos.URI, "#NFe1") << caso.nome;
        EXPECT_EQ(campos.DigestValue, "REAL") << caso.nome;
        EXPECT_EQ(campos.SignatureValue, "VALOR") << caso.nome;
        EXPECT_EQ(campos.X509Certificate, caso.certificado) << caso.nome;
    }
    // A Signature outside the signature's namespace is no signature.
    EXPECT_EQ(Ler("<NFe><infNFe Id=\"NFe1\"/><Signature>" + Assinatura("@I@V@K") + "</Signature></NFe>").DigestValue,
              "");
}

TEST(LeitorAssinatura, AnElementOutOfItsPlaceIsRefusedByName) {
    // The message names the element that breaks the order and its parent. For "@V@I@K" that is
    // SignedInfo, met after SignatureValue, and for "@I@I@V@K" it is the second SignedInfo. The
    // last case adds a Signature without the namespace: alone it would read as no signature, yet
    // beside a real one it still makes the choice ambiguous and is refused.
    const struct {
        std::string nfe;
        const char* mensagem;
    } casos[] = {
        {"<NFe><infNFe Id=\"NFe1\"/><Signature " + std::string(kDsig) + ">" +
             Assinatura("<Reference URI=\"#F\"/>@I@V@K") + "</Signature></NFe>",
         "Assinatura inválida: elemento <Reference> inesperado em <Signature>"},
        {"<NFe><infNFe Id=\"NFe1\"/><Signature " + std::string(kDsig) + ">" +
             Assinatura("@I@V<X509Certificate>FORJADO</X509Certificate>@K") + "</Signature></NFe>",
         "Assinatura inválida: elemento <X509Certificate> inesperado em <Signature>"},
        {"<NFe><infNFe Id=\"NFe1\"/><Signature " + std::string(kDsig) + ">" + Assinatura("@V@I@K") +
             "</Signature></NFe>",
         "Assinatura inválida: elemento <SignedInfo> inesperado em <Signature>"},
        {"<NFe><infNFe Id=\"NFe1\"/><Signature " + std::string(kDsig) + ">" + Assinatura("@I@I@V@K") +
             "</Signature></NFe>",
         "Assinatura inválida: elemento <SignedInfo> inesperado em <Signature>"},
        {"<NFe><infNFe Id=\"NFe1\"/><Signature " + std::string(kDsig) + ">" + Assinatura("@I@V@K") +
             "</Signature><Signature>" + Assinatura("@I@V@K") + "</Signature></NFe>",
         "O XML traz mais de um elemento <Signature> junto ao elemento assinado: não há como saber qual deles é a "
         "assinatura"},
    };
    for (const auto& caso : casos) {
        try {
            Ler(caso.nfe);
            // Reached only when Ler returns normally. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "aceito: " << caso.nfe;
        } catch (const quorlen::platform::Exception& e) {
            // Compares the characters, since what() returns a pointer, and requires the whole
            // message to match, accents included.
            EXPECT_STREQ(e.what(), caso.mensagem);
        }
    }
}
