// NF-e documents signed, checked and validated per second by the facade
// (libxml2 signer, OpenSSL A1): notes of 1, 100 and 990 items, against the raw
// cost of what a signature is made of in the same run: one RSA-2048
// signature, and libxml2 parsing and canonicalising the signed element.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <string>

#include "bench/DocumentosNFe.h"
#include "bench/Medidas.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe_component/ssl/DFeSSL.h"
#include "platform/XmlC14N.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Pkcs12.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TestSupport.h"

namespace {

using quorlen::bench::DocumentoNFe;
using quorlen::bench::PorDocumento;
using quorlen::bench::TamanhosDeDocumento;

using namespace quorlen;
using nfecomp::TDFeSSL;

constexpr const char* kSenha = "bench";

std::string TextoNFe(int itens) {
    nfe::TNFe nfe;
    DocumentoNFe(nfe, itens);
    nfe::TNFeW escritor(nfe);
    escritor.GerarXml();
    return escritor.Gerador.ArquivoFormatoXML;
}

void Configurar(TDFeSSL& ssl) {
    ssl.SetSSLCryptLib(nfecomp::TSSLCryptLib::cryOpenSSL);
    ssl.SetSSLXmlSignLib(nfecomp::TSSLXmlSignLib::xsLibXml2);
    // The check builds the signer's chain too: to the test CA.
    ssl.SetArquivoCA(test::TestCertificates().caFile.string());
    ssl.SetDadosPFX(test::MakePfx(test::TestCertificates().a1, kSenha, test::PfxForm::Modern));
    ssl.SetSenha(kSenha);
    ssl.CarregarCertificado();
}

void BM_AssinarNFe(benchmark::State& state) {
    const std::string xml = TextoNFe(static_cast<int>(state.range(0)));
    TDFeSSL ssl;
    Configurar(ssl);
    for (auto _ : state) benchmark::DoNotOptimize(ssl.Assinar(xml, "NFe", "infNFe"));
    PorDocumento(state, xml.size());
}
BENCHMARK(BM_AssinarNFe)->Apply(TamanhosDeDocumento);

void BM_VerificarAssinaturaNFe(benchmark::State& state) {
    TDFeSSL ssl;
    Configurar(ssl);
    const std::string assinado = ssl.Assinar(TextoNFe(static_cast<int>(state.range(0))), "NFe", "infNFe");
    std::string erro;
    for (auto _ : state) benchmark::DoNotOptimize(ssl.VerificarAssinatura(assinado, erro, "infNFe"));
    if (!erro.empty()) state.SkipWithError(erro.c_str());
    PorDocumento(state, assinado.size());
}
BENCHMARK(BM_VerificarAssinaturaNFe)->Apply(TamanhosDeDocumento);

// Schema validations per second; the schema is compiled before the timing.
void BM_ValidarNFe(benchmark::State& state) {
    TDFeSSL ssl;
    Configurar(ssl);
    const std::string assinado = ssl.Assinar(TextoNFe(static_cast<int>(state.range(0))), "NFe", "infNFe");
    const std::string esquema = test::SchemaPath("nfe_PL_009_V4/nfe_v4.00.xsd").string();
    std::string erro;
    ssl.Validar(assinado, esquema, erro);
    for (auto _ : state) benchmark::DoNotOptimize(ssl.Validar(assinado, esquema, erro));
    state.counters["valida"] = erro.empty() ? 1 : 0;
    PorDocumento(state, assinado.size());
}
BENCHMARK(BM_ValidarNFe)->Apply(TamanhosDeDocumento);

// The floor: one RSA-2048 signature of a SignedInfo-sized text.
void BM_RSA2048Assinar(benchmark::State& state) {
    const auto credencial =
        platform::crypto::LoadPkcs12(test::MakePfx(test::TestCertificates().a1, kSenha, test::PfxForm::Modern), kSenha);
    const std::string signedInfo(640, 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(
            platform::crypto::Sign(credencial->Key(), platform::crypto::DigestAlgorithm::Sha1, signedInfo));
    PorDocumento(state, signedInfo.size());
}
BENCHMARK(BM_RSA2048Assinar)->Unit(benchmark::kMicrosecond);

// The floor: libxml2 parsing the document and canonicalising infNFe in context.
void BM_LibXml2C14N(benchmark::State& state) {
    const std::string xml = TextoNFe(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET);
        xmlNodePtr inf = xmlFirstElementChild(xmlDocGetRootElement(doc));
        benchmark::DoNotOptimize(platform::CanonicalizeElement(inf));
        xmlFreeDoc(doc);
    }
    PorDocumento(state, xml.size());
}
BENCHMARK(BM_LibXml2C14N)->Apply(TamanhosDeDocumento);

}  // namespace
