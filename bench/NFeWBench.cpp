// NF-e documents written per second by TNFeW, for notes of 1, 100 and 990
// items, against the raw cost of libxml2 parsing the same text in the same run.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <string>

#include "fiscal/nfe/NFeW.h"
#include "tests/nfe/NFeWModelos.h"

namespace {

using namespace quorlen;

void AcrescentarItens(nfe::TNFe& nfe, int quantidade) {
    for (int i = 1; i <= quantidade; ++i) {
        nfe::TDetCollectionItem& det = nfe.Det.New();
        nfe::TProd& prod = det.Prod;
        prod.nItem = i;
        prod.cProd = "P" + std::to_string(i);
        prod.cEAN = "SEM GTIN";
        prod.cEANTrib = "SEM GTIN";
        prod.xProd = "Produto de teste numero " + std::to_string(i);
        prod.NCM = "61091000";
        prod.CFOP = "5102";
        prod.uCom = "UN";
        prod.qCom = 2;
        prod.vUnCom = 10.5;
        prod.vProd = 21;
        prod.uTrib = "UN";
        prod.qTrib = 2;
        prod.vUnTrib = 10.5;
        nfe::TImposto& imposto = det.Imposto;
        imposto.ICMS.CST = common::TpcnCSTIcms::cst00;
        imposto.ICMS.vBC = 21;
        imposto.ICMS.pICMS = 18;
        imposto.ICMS.vICMS = platform::Currency::FromDouble(3.78);
        imposto.PIS.CST = common::TpcnCstPis::pis01;
        imposto.PIS.vBC = 21;
        imposto.PIS.pPIS = platform::Currency::FromDouble(1.65);
        imposto.PIS.vPIS = platform::Currency::FromDouble(0.35);
        imposto.COFINS.CST = common::TpcnCstCofins::cof01;
        imposto.COFINS.vBC = 21;
        imposto.COFINS.pCOFINS = platform::Currency::FromDouble(7.6);
        imposto.COFINS.vCOFINS = platform::Currency::FromDouble(1.6);
    }
}

void Documento(nfe::TNFe& nfe, int itens) {
    nfe::teste::PreencherNFe55(nfe);
    AcrescentarItens(nfe, itens);
}

void BM_NFeWGerarXml(benchmark::State& state) {
    nfe::TNFe nfe;
    Documento(nfe, static_cast<int>(state.range(0)));
    nfe::TNFeW escritor(nfe);
    for (auto _ : state) {
        escritor.GerarXml();
        benchmark::DoNotOptimize(escritor.Gerador.ArquivoFormatoXML.data());
    }
    state.counters["documentos/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(escritor.Gerador.ArquivoFormatoXML.size()));
}
BENCHMARK(BM_NFeWGerarXml)->Arg(1)->Arg(100)->Arg(990)->Unit(benchmark::kMicrosecond);

// The floor: libxml2 only parsing the text the writer produced.
void BM_LibXml2LerMesmoTexto(benchmark::State& state) {
    nfe::TNFe nfe;
    Documento(nfe, static_cast<int>(state.range(0)));
    nfe::TNFeW escritor(nfe);
    escritor.GerarXml();
    const std::string& xml = escritor.Gerador.ArquivoFormatoXML;
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "nfe.xml", nullptr, XML_PARSE_NONET);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    state.counters["documentos/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LibXml2LerMesmoTexto)->Arg(1)->Arg(100)->Arg(990)->Unit(benchmark::kMicrosecond);

}  // namespace
