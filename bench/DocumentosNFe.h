#pragma once
// The NF-e of the document benchmarks: a note of model 55 with `itens` items
// whose items vary (the ICMS forms in turn, IPI, substitution PIS and COFINS,
// observations), so that every benchmark measures the same documents; and
// the same document signed.
#include <benchmark/benchmark.h>

#include <iterator>
#include <stdexcept>
#include <string>

#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "fiscal/nfe_component/ssl/DFeSSL.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "tests/nfe/support/NFeWModelos.h"
#include "tests/support/TestCertificates.h"

namespace quorlen::bench {

inline constexpr common::TpcnCSTIcms kFormas[] = {
    common::TpcnCSTIcms::cst00, common::TpcnCSTIcms::cst10, common::TpcnCSTIcms::cst20, common::TpcnCSTIcms::cst40,
    common::TpcnCSTIcms::cst51, common::TpcnCSTIcms::cst60, common::TpcnCSTIcms::cst70, common::TpcnCSTIcms::cst90,
};

inline void AcrescentarItem(nfe::TNFe& nfe, int numero) {
    nfe::TDetCollectionItem& det = nfe.Det.New();
    nfe::TProd& prod = det.Prod;
    prod.nItem = numero;
    prod.cProd = "P" + std::to_string(numero);
    prod.cEAN = "7891000315507";
    prod.cEANTrib = "7891000315507";
    prod.xProd = "Produto de teste & cia numero " + std::to_string(numero);
    prod.NCM = "61091000";
    prod.CEST = "01.003.00";
    prod.CFOP = "5102";
    prod.uCom = "UN";
    prod.qCom = 2;
    prod.vUnCom = 10.5;
    prod.vProd = 21;
    prod.uTrib = "UN";
    prod.qTrib = 2;
    prod.vUnTrib = 10.5;
    // A batch as the layout requires it: quantity, manufacture and expiry.
    nfe::TRastroCollectionItem& lote = prod.rastro.New();
    lote.nLote = "L" + std::to_string(numero);
    lote.qLote = 2;
    lote.dFab = platform::EncodeDate(2024, 1, 10);
    lote.dVal = platform::EncodeDate(2025, 1, 10);

    nfe::TImposto& imposto = det.Imposto;
    imposto.vTotTrib = platform::Currency::FromDouble(4.2);
    nfe::TICMS& icms = imposto.ICMS;
    icms.CST = kFormas[numero % std::size(kFormas)];
    icms.vBC = 21;
    icms.pICMS = 18;
    icms.vICMS = platform::Currency::FromDouble(3.78);
    icms.pRedBC = 10;
    icms.vBCST = 30;
    icms.pICMSST = 18;
    icms.vICMSST = platform::Currency::FromDouble(1.62);
    icms.vBCSTRet = 20;
    icms.vICMSSTRet = platform::Currency::FromDouble(3.6);
    icms.vBCFCP = 21;
    icms.pFCP = 2;
    icms.vFCP = platform::Currency::FromDouble(0.42);
    imposto.IPI.CST = nfe::TpcnCstIpi::ipi50;
    imposto.IPI.vBC = 21;
    imposto.IPI.pIPI = 5;
    imposto.IPI.vIPI = platform::Currency::FromDouble(1.05);
    imposto.PIS.CST = common::TpcnCstPis::pis01;
    imposto.PIS.vBC = 21;
    imposto.PIS.pPIS = platform::Currency::FromDouble(1.65);
    imposto.PIS.vPIS = platform::Currency::FromDouble(0.35);
    imposto.PISST.vBc = 21;
    imposto.PISST.pPis = platform::Currency::FromDouble(1.65);
    imposto.PISST.vPIS = platform::Currency::FromDouble(0.35);
    imposto.COFINS.CST = common::TpcnCstCofins::cof99;
    imposto.COFINS.qBCProd = 2;
    imposto.COFINS.vAliqProd = platform::Currency::FromDouble(0.8);
    imposto.COFINS.vCOFINS = platform::Currency::FromDouble(1.6);
    det.infAdProd = "Informacao do item " + std::to_string(numero);
    det.obsCont.xCampo = "Lote";
    det.obsCont.xTexto = "L" + std::to_string(numero);
}

inline void DocumentoNFe(nfe::TNFe& nfe, int itens) {
    test::PreencherNFe55(nfe);
    for (int i = 1; i <= itens; ++i) AcrescentarItem(nfe, i);
}

// The note as TNFeW writes it. A note the writer alerts on is not the one the
// benchmarks mean to measure (a protocol of another key, which the reader
// refuses, say): it stops the run with the alerts.
inline std::string WrittenText(nfe::TNFe& nfe) {
    nfe::TNFeW escritor(nfe);
    if (!escritor.GerarXml()) {
        std::string alerts;
        for (const std::string& alert : escritor.Gerador.ListaDeAlertas) alerts += "\n" + alert;
        throw std::runtime_error("the writer alerts on the benchmarks' note:" + alerts);
    }
    return escritor.Gerador.ArquivoFormatoXML;
}

inline std::string TextoNFe(int itens) {
    nfe::TNFe nfe;
    DocumentoNFe(nfe, itens);
    return WrittenText(nfe);
}

// The tests' A1 certificate as a PFX under the benchmarks' password.
inline constexpr const char* kSenha = "bench";
inline std::string Pfx() { return test::MakePfx(test::TestCertificates().a1, kSenha, test::PfxForm::Modern); }

// The facade signing with that certificate (OpenSSL, the libxml2 signer);
// arquivoCA, when given, lets its checks build the signer's chain.
inline void ConfigurarAssinante(nfecomp::TDFeSSL& ssl, const std::string& arquivoCA = {}) {
    ssl.SetSSLCryptLib(nfecomp::TSSLCryptLib::cryOpenSSL);
    ssl.SetSSLXmlSignLib(nfecomp::TSSLXmlSignLib::xsLibXml2);
    if (!arquivoCA.empty()) ssl.SetArquivoCA(arquivoCA);
    ssl.SetDadosPFX(Pfx());
    ssl.SetSenha(kSenha);
    ssl.CarregarCertificado();
}

// True when the facade's verifier, trusting the test CA, accepts the signed
// text; else the benchmark is marked failed with the reason.
inline bool AssinaturaConfere(benchmark::State& state, const std::string& assinado) {
    nfecomp::TDFeSSL ssl;
    ConfigurarAssinante(ssl, test::TestCertificates().caFile.string());
    std::string erro = "nothing was signed";
    if (!assinado.empty() && ssl.VerificarAssinatura(assinado, erro, "infNFe")) return true;
    state.SkipWithError(("the signed document does not verify: " + erro).c_str());
    return false;
}

// The notes of the document set the signing benchmarks sign together.
inline constexpr int kNotasDoConjunto = 10;

// The document signed by the facade: a real-shaped signed NF-e as an
// emitter holds it.
inline std::string NFeAssinada(int itens) {
    const std::string texto = TextoNFe(itens);
    nfecomp::TDFeSSL ssl;
    ConfigurarAssinante(ssl);
    return ssl.Assinar(texto, "NFe", "infNFe");
}

}  // namespace quorlen::bench
