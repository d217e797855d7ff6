#pragma once
// The base of the XML-signature back ends: signing, schema validation and
// signature check, refused until a back end overrides them.
#include <string>

#include "fiscal/nfe_component/ssl/SSLTipos.h"

namespace quorlen::nfecomp {

class TDFeSSL;

class TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignClass(TDFeSSL& ADFeSSL) : FpDFeSSL(ADFeSSL) {}
    virtual ~TDFeSSLXmlSignClass() = default;
    TDFeSSLXmlSignClass(const TDFeSSLXmlSignClass&) = delete;
    TDFeSSLXmlSignClass& operator=(const TDFeSSLXmlSignClass&) = delete;

    virtual std::string ClassName() const { return "TDFeSSLXmlSignClass"; }

    // Into Assinado (never ConteudoXML itself, its memory reused; left as it
    // was when signing fails): the text with the signature element filled for
    // infElement (referenced through IdAttr), with the facade's certificate
    // and SSLDgst; into Assinatura, when given, the signature element it
    // filled.
    virtual void AssinarEm(std::string& Assinado, const std::string& ConteudoXML, const std::string& docElement,
                           const std::string& infElement, const std::string& SignatureNode,
                           const std::string& SelectionNamespaces, const std::string& IdSignature,
                           const std::string& IdAttr, const std::string& IdSignatureValue, std::string* Assinatura);
    // False with MsgErro when the text does not follow the schema file.
    virtual bool Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro);
    // False with MsgErro when the signature or the digest does not hold.
    virtual bool VerificarAssinatura(const std::string& ConteudoXML, std::string& MsgErro,
                                     const std::string& infElement, const std::string& SignatureNode,
                                     const std::string& SelectionNamespaces, const std::string& IdSignature,
                                     const std::string& IdAttr);

protected:
    TDFeSSL& FpDFeSSL;
};

}  // namespace quorlen::nfecomp
