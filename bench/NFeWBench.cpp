// NF-e documents written per second by TNFeW: notes of 1, 100 and 990 items
// whose items vary (the ICMS forms in turn, IPI, substitution PIS and COFINS,
// observations), written as whole documents and as the det groups alone,
// against the raw cost of libxml2 parsing the same text in the same run.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <string>

#include "bench/Medidas.h"
#include "fiscal/nfe/NFeW.h"
#include "fiscal/nfe/NFeWItens.h"
#include "tests/nfe/NFeWModelos.h"

namespace {

using quorlen::bench::AnalisarComLibXml2;
using quorlen::bench::PorDocumento;
using quorlen::bench::TamanhosDeDocumento;

using namespace quorlen;
using platform::Currency;

constexpr common::TpcnCSTIcms kFormas[] = {
    common::TpcnCSTIcms::cst00, common::TpcnCSTIcms::cst10, common::TpcnCSTIcms::cst20, common::TpcnCSTIcms::cst40,
    common::TpcnCSTIcms::cst51, common::TpcnCSTIcms::cst60, common::TpcnCSTIcms::cst70, common::TpcnCSTIcms::cst90,
};

void AcrescentarItem(nfe::TNFe& nfe, int numero) {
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
    prod.rastro.New().nLote = "L" + std::to_string(numero);

    nfe::TImposto& imposto = det.Imposto;
    imposto.vTotTrib = Currency::FromDouble(4.2);
    nfe::TICMS& icms = imposto.ICMS;
    icms.CST = kFormas[numero % std::size(kFormas)];
    icms.vBC = 21;
    icms.pICMS = 18;
    icms.vICMS = Currency::FromDouble(3.78);
    icms.pRedBC = 10;
    icms.vBCST = 30;
    icms.pICMSST = 18;
    icms.vICMSST = Currency::FromDouble(1.62);
    icms.vBCSTRet = 20;
    icms.vICMSSTRet = Currency::FromDouble(3.6);
    icms.vBCFCP = 21;
    icms.pFCP = 2;
    icms.vFCP = Currency::FromDouble(0.42);
    imposto.IPI.CST = nfe::TpcnCstIpi::ipi50;
    imposto.IPI.vBC = 21;
    imposto.IPI.pIPI = 5;
    imposto.IPI.vIPI = Currency::FromDouble(1.05);
    imposto.PIS.CST = common::TpcnCstPis::pis01;
    imposto.PIS.vBC = 21;
    imposto.PIS.pPIS = Currency::FromDouble(1.65);
    imposto.PIS.vPIS = Currency::FromDouble(0.35);
    imposto.PISST.vBc = 21;
    imposto.PISST.pPis = Currency::FromDouble(1.65);
    imposto.PISST.vPIS = Currency::FromDouble(0.35);
    imposto.COFINS.CST = common::TpcnCstCofins::cof99;
    imposto.COFINS.qBCProd = 2;
    imposto.COFINS.vAliqProd = Currency::FromDouble(0.8);
    imposto.COFINS.vCOFINS = Currency::FromDouble(1.6);
    det.infAdProd = "Informacao do item " + std::to_string(numero);
    det.obsCont.xCampo = "Lote";
    det.obsCont.xTexto = "L" + std::to_string(numero);
}

void Documento(nfe::TNFe& nfe, int itens) {
    nfe::teste::PreencherNFe55(nfe);
    for (int i = 1; i <= itens; ++i) AcrescentarItem(nfe, i);
}

void BM_NFeWItensDocumento(benchmark::State& state) {
    nfe::TNFe nfe;
    Documento(nfe, static_cast<int>(state.range(0)));
    nfe::TNFeW escritor(nfe);
    for (auto _ : state) {
        escritor.GerarXml();
        benchmark::DoNotOptimize(escritor.Gerador.ArquivoFormatoXML.data());
    }
    PorDocumento(state, escritor.Gerador.ArquivoFormatoXML.size());
}
BENCHMARK(BM_NFeWItensDocumento)->Apply(TamanhosDeDocumento);

// The floor: libxml2 only parsing the whole text the writer produced.
void BM_LibXml2LerDocumento(benchmark::State& state) {
    nfe::TNFe nfe;
    Documento(nfe, static_cast<int>(state.range(0)));
    nfe::TNFeW escritor(nfe);
    escritor.GerarXml();
    AnalisarComLibXml2(state, escritor.Gerador.ArquivoFormatoXML);
}
BENCHMARK(BM_LibXml2LerDocumento)->Apply(TamanhosDeDocumento);

// The det groups alone; a generation has set the writer's layout state before.
const std::string& SoItens(nfe::TNFeW& escritor) {
    escritor.Gerador.ArquivoFormatoXML.clear();
    escritor.Gerador.ListaDeAlertas.clear();
    nfe::TNFeWItens(escritor).EscreveDet();
    return escritor.Gerador.ArquivoFormatoXML;
}

void BM_NFeWItensSoItens(benchmark::State& state) {
    nfe::TNFe nfe;
    Documento(nfe, static_cast<int>(state.range(0)));
    nfe::TNFeW escritor(nfe);
    escritor.GerarXml();
    for (auto _ : state) benchmark::DoNotOptimize(SoItens(escritor).data());
    PorDocumento(state, escritor.Gerador.ArquivoFormatoXML.size());
}
BENCHMARK(BM_NFeWItensSoItens)->Apply(TamanhosDeDocumento);

// The floor: libxml2 only parsing the item text the writer produced.
void BM_LibXml2LerItens(benchmark::State& state) {
    nfe::TNFe nfe;
    Documento(nfe, static_cast<int>(state.range(0)));
    nfe::TNFeW escritor(nfe);
    escritor.GerarXml();
    AnalisarComLibXml2(state, "<itens>" + SoItens(escritor) + "</itens>");
}
BENCHMARK(BM_LibXml2LerItens)->Apply(TamanhosDeDocumento);

}  // namespace
