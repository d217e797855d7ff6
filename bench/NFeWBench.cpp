// NF-e documents written per second by TNFeW: notes of 1, 100 and 990 items
// whose items vary (the ICMS forms in turn, IPI, substitution PIS and COFINS,
// observations), written as whole documents and as the det groups alone,
// against the raw cost of libxml2 parsing the same text in the same run.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <string>

#include "bench/DocumentosNFe.h"
#include "bench/Medidas.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe/escrita/NFeWItens.h"

namespace {

using quorlen::bench::AnalisarComLibXml2;
using quorlen::bench::DocumentoNFe;
using quorlen::bench::PorDocumento;
using quorlen::bench::TamanhosDeDocumento;

using namespace quorlen;

void BM_NFeWItensDocumento(benchmark::State& state) {
    nfe::TNFe nfe;
    DocumentoNFe(nfe, static_cast<int>(state.range(0)));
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
    DocumentoNFe(nfe, static_cast<int>(state.range(0)));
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
    DocumentoNFe(nfe, static_cast<int>(state.range(0)));
    nfe::TNFeW escritor(nfe);
    escritor.GerarXml();
    for (auto _ : state) benchmark::DoNotOptimize(SoItens(escritor).data());
    PorDocumento(state, escritor.Gerador.ArquivoFormatoXML.size());
}
BENCHMARK(BM_NFeWItensSoItens)->Apply(TamanhosDeDocumento);

// The floor: libxml2 only parsing the item text the writer produced.
void BM_LibXml2LerItens(benchmark::State& state) {
    nfe::TNFe nfe;
    DocumentoNFe(nfe, static_cast<int>(state.range(0)));
    nfe::TNFeW escritor(nfe);
    escritor.GerarXml();
    AnalisarComLibXml2(state, "<itens>" + SoItens(escritor) + "</itens>");
}
BENCHMARK(BM_LibXml2LerItens)->Apply(TamanhosDeDocumento);

}  // namespace
