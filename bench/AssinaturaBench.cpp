// NF-e documents signed, checked and validated per second by the facade
// (libxml2 signer, OpenSSL A1): notes of 1, 100 and 990 items, and the
// facade timed in turn with what the same signature costs elsewhere:
// libxmlsec1 signing the same text in process (parse, template, sign,
// serialise). The native floor of any signer is measured beside the facade
// too (AssinaturaPareadaBench.cpp).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <xmlsec/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/DocumentosNFe.h"
#include "bench/EstadoDoAlocador.h"
#include "bench/Medidas.h"
#include "bench/Pareado.h"
#include "bench/PisoAssinatura.h"
#include "bench/Razoes.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "fiscal/nfe_component/ssl/DFeSSL.h"
#include "platform/XmlC14N.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Pkcs12.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TestSupport.h"

namespace {

using quorlen::bench::Alocador;
using quorlen::bench::kSenha;
using quorlen::bench::Pfx;
using quorlen::bench::PorDocumento;
using quorlen::bench::PrepararAlocador;
using quorlen::bench::TamanhosDeDocumento;
using quorlen::bench::TextoNFe;

using namespace quorlen;
using nfecomp::TDFeSSL;

constexpr const char* kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";

// The check builds the signer's chain too: to the test CA.
void Configurar(TDFeSSL& ssl) { bench::ConfigurarAssinante(ssl, test::TestCertificates().caFile.string()); }

// The facade signing document after document: into the text its caller
// keeps, as a batch does and as the component signs its notes, or returning
// each signed text new, whose pages after a trim are new to the process and
// no signer can spare its caller. The last signature timed is checked by the
// facade's verifier: a benchmark that timed a wrong signature fails the run.
template <bool kTextoNovo>
void BM_AssinarNFe(benchmark::State& state, Alocador alocador) {
    const std::string xml = TextoNFe(static_cast<int>(state.range(0)));
    TDFeSSL ssl;
    Configurar(ssl);
    std::string assinado;
    for (auto _ : state) {
        PrepararAlocador(state, alocador);
        if constexpr (kTextoNovo) assinado = ssl.Assinar(xml, "NFe", "infNFe");
        else ssl.AssinarEm(assinado, xml, "NFe", "infNFe");
    }
    if (bench::AssinaturaConfere(state, assinado)) PorDocumento(state, xml.size());
}
[[maybe_unused]] const bool kAssinarNFe = bench::NosDoisEstados("BM_AssinarNFe", BM_AssinarNFe<false>);
[[maybe_unused]] const bool kAssinarNFeTextoNovo = bench::NosDoisEstados("BM_AssinarNFeTextoNovo", BM_AssinarNFe<true>);

void BM_VerificarAssinaturaNFe(benchmark::State& state) {
    TDFeSSL ssl;
    Configurar(ssl);
    const std::string assinado = ssl.Assinar(TextoNFe(static_cast<int>(state.range(0))), "NFe", "infNFe");
    if (!bench::AssinaturaConfere(state, assinado)) return;
    std::string erro;
    for (auto _ : state) benchmark::DoNotOptimize(ssl.VerificarAssinatura(assinado, erro, "infNFe"));
    PorDocumento(state, assinado.size());
}
BENCHMARK(BM_VerificarAssinaturaNFe)->Apply(TamanhosDeDocumento);

// Schema validations per second of the signed NFe element, as the component
// validates it; the schema is compiled, and the document proved valid, before
// the timing: a document that fails would time the failure path.
void BM_ValidarNFe(benchmark::State& state) {
    TDFeSSL ssl;
    Configurar(ssl);
    const std::string assinado = ssl.Assinar(TextoNFe(static_cast<int>(state.range(0))), "NFe", "infNFe");
    const std::string documento = common::EnvolverComNamespace(assinado, "NFe", kNamespaceNFe);
    const std::string esquema = test::SchemaPath("nfe_PL_009_V4/nfe_v4.00.xsd").string();
    std::string erro;
    if (!ssl.Validar(documento, esquema, erro)) {
        state.SkipWithError(("the document does not validate: " + erro).c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ssl.Validar(documento, esquema, erro));
    PorDocumento(state, documento.size());
}
BENCHMARK(BM_ValidarNFe)->Apply(TamanhosDeDocumento);

// libxmlsec1 with its OpenSSL back end, initialised once for the process.
struct XmlSec {
    XmlSec() {
        xmlSecInit();
        xmlSecCryptoAppInit(nullptr);
        xmlSecCryptoInit();
        const std::string pfx = Pfx();
        chave = xmlSecCryptoAppPkcs12LoadMemory(reinterpret_cast<const xmlSecByte*>(pfx.data()),
                                                static_cast<xmlSecSize>(pfx.size()), kSenha, nullptr, nullptr);
    }
    ~XmlSec() {
        if (chave != nullptr) xmlSecKeyDestroy(chave);
        xmlSecCryptoShutdown();
        xmlSecCryptoAppShutdown();
        xmlSecShutdown();
    }
    xmlSecKeyPtr chave = nullptr;
};

// What a program signing with libxmlsec1 does per document: parse, register
// infNFe's Id, add the enveloped template (C14N, RSA-SHA1, the certificate),
// sign, write the text out. Empty when anything failed.
std::string AssinarComXmlSec(const XmlSec& xmlsec, const std::string& xml) {
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET), xmlFreeDoc);
    xmlNodePtr nfe = doc ? bench::ElementoXml(xmlDocGetRootElement(doc.get()), "NFe") : nullptr;
    xmlNodePtr inf = nfe ? bench::ElementoXml(nfe->children, "infNFe") : nullptr;
    xmlAttrPtr id = inf ? xmlHasProp(inf, reinterpret_cast<const xmlChar*>("Id")) : nullptr;
    if (id == nullptr) return {};
    xmlChar* valor = xmlNodeListGetString(doc.get(), id->children, 1);
    const std::string uri = "#" + std::string(reinterpret_cast<const char*>(valor));
    xmlAddID(nullptr, doc.get(), valor, id);
    xmlFree(valor);

    xmlNodePtr assinatura =
        xmlSecTmplSignatureCreate(doc.get(), xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
    xmlAddChild(nfe, assinatura);
    xmlNodePtr referencia = xmlSecTmplSignatureAddReference(assinatura, xmlSecTransformSha1Id, nullptr,
                                                            reinterpret_cast<const xmlChar*>(uri.c_str()), nullptr);
    xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformEnvelopedId);
    xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformInclC14NId);
    xmlSecTmplX509DataAddCertificate(
        xmlSecTmplKeyInfoAddX509Data(xmlSecTmplSignatureEnsureKeyInfo(assinatura, nullptr)));

    std::unique_ptr<xmlSecDSigCtx, decltype(&xmlSecDSigCtxDestroy)> contexto(xmlSecDSigCtxCreate(nullptr),
                                                                             xmlSecDSigCtxDestroy);
    contexto->signKey = xmlSecKeyDuplicate(xmlsec.chave);
    if (xmlSecDSigCtxSign(contexto.get(), assinatura) < 0) return {};
    xmlChar* saida = nullptr;
    int tamanho = 0;
    xmlDocDumpMemory(doc.get(), &saida, &tamanho);
    std::string texto(reinterpret_cast<const char*>(saida), static_cast<size_t>(tamanho));
    xmlFree(saida);
    return texto;
}

// libxmlsec1 and the facade signing the same text in turn (bench/Pareado.h):
// a bound of how much dearer the one is than the other, which two benchmarks
// run apart would leave to the moments of a shared machine each met. Both
// signatures must be ones the facade's verifier accepts: the same work was
// done.
void BM_XmlSec1Pareado(benchmark::State& state, Alocador alocador) {
    static const XmlSec xmlsec;
    const std::string xml = TextoNFe(static_cast<int>(state.range(0)));
    std::string porXmlSec = xmlsec.chave ? AssinarComXmlSec(xmlsec, xml) : std::string();
    if (!bench::AssinaturaConfere(state, porXmlSec)) return;
    TDFeSSL ssl;
    Configurar(ssl);
    std::string assinado;
    bench::MedirPareado(state,
                        {{"xmlsec1_s", [&] { porXmlSec = AssinarComXmlSec(xmlsec, xml); }},
                         {"fachada_s", [&] { ssl.AssinarEm(assinado, xml, "NFe", "infNFe"); }}},
                        bench::AntesDeCadaLado(alocador));
    if (bench::AssinaturaConfere(state, porXmlSec)) bench::AssinaturaConfere(state, assinado);
}
// A 990-item note takes a tenth of a second to go round the two: each
// repetition runs long enough to give each order a few rounds.
[[maybe_unused]] const bool kXmlSec1Pareado = bench::NosDoisEstados("BM_XmlSec1Pareado", BM_XmlSec1Pareado, 1.5);

// One RSA-2048 signature of a SignedInfo-sized text.
void BM_RSA2048Assinar(benchmark::State& state) {
    const auto credencial = platform::crypto::LoadPkcs12(Pfx(), kSenha);
    const std::string signedInfo(640, 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(
            platform::crypto::Sign(credencial->Key(), platform::crypto::DigestAlgorithm::Sha1, signedInfo));
    PorDocumento(state, signedInfo.size());
}
BENCHMARK(BM_RSA2048Assinar)->Unit(benchmark::kMicrosecond);

// libxml2 parsing the document and canonicalising infNFe in context.
void BM_LibXml2C14N(benchmark::State& state) {
    const std::string xml = TextoNFe(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET);
        benchmark::DoNotOptimize(
            platform::CanonicalizeElement(bench::ElementoXml(xmlDocGetRootElement(doc), "infNFe")));
        xmlFreeDoc(doc);
    }
    PorDocumento(state, xml.size());
}
BENCHMARK(BM_LibXml2C14N)->Apply(TamanhosDeDocumento);

// libxmlsec1 doing the same work costs at least one and a half times the
// facade's signing, in each allocator state. The other signing goals are
// measured in pairs too (AssinaturaPareadaBench.cpp).
std::vector<bench::Razao> RazoesDaAssinatura() {
    std::vector<bench::Razao> razoes;
    for (const char* estado : {"morno", "aparado"}) {
        for (const char* itens : {"1", "100", "990"}) {
            const std::string nome = std::string("BM_XmlSec1Pareado/") + estado + "/" + itens;
            razoes.push_back({std::string("libxmlsec1 em processo / fachada, ") + itens + " itens, alocador " + estado,
                              {nome, 1, "xmlsec1_s"},
                              {nome, 1, "fachada_s"},
                              1.5,
                              true});
        }
    }
    return razoes;
}
[[maybe_unused]] const bool kRazoes = bench::RegistrarRazoes(RazoesDaAssinatura());

}  // namespace
