#pragma once
// xsLibXml2: XML signatures, their check and schema validation over libxml2,
// with the facade's cryptography back end signing (so a token's key signs
// on the token).
#include <mutex>

#include "fiscal/nfe_component/ssl/DFeSSLXmlSignClass.h"
#include "platform/crypto/XmlSignature.h"

namespace quorlen::nfecomp {

class TDFeSSLXmlSignLibXml2 : public TDFeSSLXmlSignClass {
public:
    using TDFeSSLXmlSignClass::TDFeSSLXmlSignClass;

    std::string ClassName() const override { return "TDFeSSLXmlSignLibXml2"; }
    // The digest covers the inclusive C14N 1.0 of infElement in its document;
    // SignedInfo is signed with SSLDgst (SHA-256 or SHA-512 when chosen, SHA-1
    // otherwise). The Signature goes in as the last child of docElement, or
    // refills the one already there; the other bytes of the text stay as they
    // are. SelectionNamespaces is not needed: elements are found by local name.
    void AssinarEm(std::string& Assinado, const std::string& ConteudoXML, const std::string& docElement,
                   const std::string& infElement, const std::string& SignatureNode,
                   const std::string& SelectionNamespaces, const std::string& IdSignature, const std::string& IdAttr,
                   const std::string& IdSignatureValue, std::string* Assinatura) override;
    // Schema files are compiled once and kept.
    bool Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro) override;
    // The signature of the first infElement, refused when another element has
    // its name or its Id (see TDFeSSL::VerificarAssinatura), then its
    // signer's chain to AutoridadesConfiaveis at the moment of dhEmi, else
    // dEmi, else now.
    bool VerificarAssinatura(const std::string& ConteudoXML, std::string& MsgErro, const std::string& infElement,
                             const std::string& SignatureNode, const std::string& SelectionNamespaces,
                             const std::string& IdSignature, const std::string& IdAttr) override;

private:
    // Kept from one signature to the next: a component signing a batch
    // reuses its working memory. Signing is not serialised: a signature that
    // finds it in use by another thread works with memory of its own.
    platform::crypto::XmlSigner FAssinador;
    std::mutex FAssinadorEmUso;
};

}  // namespace quorlen::nfecomp
