/*
 * Signs, checks and validates XML by handing the work to the platform layer and turning its
 * results into the facade's terms. For signing, AssinarEm describes the place, digest and
 * template, and supplies a callback through which the facade's cryptography back end signs
 * SignedInfo. Validar and VerificarAssinatura both report through MsgErro, where an empty text
 * means success.
 */
#include "fiscal/nfe_component/ssl/DFeSSLXmlSignLibXml2.h"

#include "fiscal/common/DFeException.h"
#include "fiscal/common/xml/XmlTextoAssinatura.h"
#include "fiscal/nfe_component/ssl/AutoridadesConfiaveis.h"
#include "fiscal/nfe_component/ssl/DFeSSL.h"
#include "platform/Base64.h"
#include "platform/XmlSchema.h"
#include "platform/crypto/XmlSignature.h"

namespace quorlen::nfecomp {
namespace {

using common::EDAZoDFeException;
using platform::crypto::DigestAlgorithm;

// The signature template names RSA-SHA256 and RSA-SHA512 when asked and
// RSA-SHA1 for any other digest; the signature follows it.
struct DigestAssinatura {
    // pedido is the key DigestDa searches by; usado goes to the signing call and algoritmo to the
    // digest of the signed element, so the two must name the same hash in each row.
    TSSLDgst pedido;
    TSSLDgst usado;
    DigestAlgorithm algoritmo;
};

constexpr DigestAssinatura kDigests[] = {
    {TSSLDgst::dgstSHA256, TSSLDgst::dgstSHA256, DigestAlgorithm::Sha256},
    {TSSLDgst::dgstSHA512, TSSLDgst::dgstSHA512, DigestAlgorithm::Sha512},
};
constexpr DigestAssinatura kDigestPadrao = {TSSLDgst::dgstSHA1, TSSLDgst::dgstSHA1, DigestAlgorithm::Sha1};

// A digest without a row of its own gets the SHA-1 row: dgstSHA256 finds the first line of the
// table, while dgstSHA1 matches none and falls through.
const DigestAssinatura& DigestDa(TSSLDgst pedido) {
    for (const auto& linha : kDigests)
        if (linha.pedido == pedido) return linha;
    return kDigestPadrao;
}

// The signer's certificate must have been valid when the document was made.
const std::vector<std::string> kMomentoDaEmissao = {"dhEmi", "dEmi"};

// The leading space lets the result follow a tag name directly: Id and S1 give ' Id="S1"'. An
// empty value gives no attribute at all.
std::string Atributo(const std::string& nome, const std::string& valor) {
    return valor.empty() ? std::string() : " " + nome + "=\"" + valor + "\"";
}

}  // namespace

void TDFeSSLXmlSignLibXml2::AssinarEm(std::string& Assinado, const std::string& ConteudoXML,
                                      const std::string& docElement, const std::string& infElement,
                                      const std::string& SignatureNode, const std::string&,
                                      const std::string& IdSignature, const std::string& IdAttr,
                                      const std::string& IdSignatureValue, std::string* Assinatura) {
    // Comes first because the certificate's DER and the signing key are both taken from the
    // facade's cryptography back end further down.
    FpDFeSSL.CarregarCertificadoSeNecessario();
    TDFeSSLCryptClass& cripto = FpDFeSSL.SSLCryptClass();
    const TSSLDgst pedido = FpDFeSSL.SSLDgst();
    const DigestAssinatura& digest = DigestDa(pedido);

    platform::crypto::XmlSignatureInput entrada;
    entrada.place = {docElement, infElement, SignatureNode, IdAttr};
    entrada.digest = digest.algoritmo;
    entrada.signatureTemplate = [&](std::string_view id) {
        // The template receives the digest as requested, not digest.usado, so its own fallback has
        // to agree with kDigests. A digest added to only one of them would make the declared
        // algorithm differ from the one that signs.
        return common::ModeloElementoAssinatura(id, true, Atributo("Id", IdSignature), pedido,
                                                Atributo("Id", IdSignatureValue));
    };
    entrada.sign = [&](std::string_view signedInfo) { return cripto.CalcHash(signedInfo, digest.usado, true); };
    try {
        entrada.certificateDer = platform::DecodeBase64(cripto.DadosCertificado().DERBase64);
        // The lock is tried, not awaited. It lasts to the end of the try block, because
        // Signature() is read from the signer after Sign and another thread must not reuse
        // FAssinador in between.
        const std::unique_lock vez(FAssinadorEmUso, std::try_to_lock);
        platform::crypto::XmlSigner avulso;
        platform::crypto::XmlSigner& assinador = vez.owns_lock() ? FAssinador : avulso;
        assinador.Sign(ConteudoXML, entrada, Assinado);
        if (Assinatura != nullptr) Assinatura->assign(assinador.Signature());
    } catch (const EDAZoDFeException&) {
        // Passed on untouched, so that the caller still sees its own exception type.
        throw;
    } catch (const platform::Exception& e) {
        throw EDAZoDFeException(e.what());
    }
}

bool TDFeSSLXmlSignLibXml2::Validar(const std::string& ConteudoXML, const std::string& ArqSchema,
                                    std::string& MsgErro) {
    try {
        // A text that breaks the schema is an ordinary False with the reason; a platform exception
        // is raised again as EDAZoDFeException instead.
        MsgErro = platform::ValidateWithSchema(ConteudoXML, ArqSchema);
    } catch (const platform::Exception& e) {
        throw EDAZoDFeException(e.what());
    }
    return MsgErro.empty();
}

// Unlike Validar, this puts the text of a platform exception in MsgErro rather than raising it,
// including one from loading the authorities.
bool TDFeSSLXmlSignLibXml2::VerificarAssinatura(const std::string& ConteudoXML, std::string& MsgErro,
                                                const std::string& infElement, const std::string& SignatureNode,
                                                const std::string&, const std::string&, const std::string& IdAttr) {
    try {
        const platform::crypto::SignerTrust assinante{AutoridadesConfiaveis(FpDFeSSL.ArquivoCA()), kMomentoDaEmissao};
        MsgErro =
            platform::crypto::VerifyXmlSignature(ConteudoXML, {"", infElement, SignatureNode, IdAttr}, &assinante);
    } catch (const platform::Exception& e) {
        MsgErro = e.what();
    }
    return MsgErro.empty();
}

}  // namespace quorlen::nfecomp
