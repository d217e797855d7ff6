// Reading NF-e documents of 1, 100 and 990 items into the model, beside a
// plain libxml2 parse of the same bytes: documents per second. The documents
// are the complete hand-made fixture with its medicine item repeated.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <string>

#include "bench/LeituraNFe.h"
#include "bench/Medidas.h"
#include "fiscal/nfe/modelo/NFe.h"

namespace {

using quorlen::bench::AnalisarComLibXml2;
using quorlen::bench::LerNFeRepetidamente;
using quorlen::bench::TamanhosDeDocumento;

using quorlen::nfe::TNFe;

// The fixture with its items replaced by `itens` copies of its second item,
// numbered from 1.
std::string Documento(int itens) {
    const std::string fixture = quorlen::bench::TextoDoExemplo("nfe/nfeProc-55-v400-completo.xml");
    const auto primeiro = fixture.find("<det nItem=");
    const auto total = fixture.find("<total>");
    const auto inicio = fixture.find("<det nItem=\"2\">");
    const auto fim = fixture.find("</det>", inicio) + 6;
    const std::string corpo = fixture.substr(inicio + 15, fim - inicio - 15);
    std::string texto = fixture.substr(0, primeiro);
    for (int i = 1; i <= itens; ++i) texto += "<det nItem=\"" + std::to_string(i) + "\">" + corpo + "\n      ";
    return texto + fixture.substr(total);
}

void BM_NFeRLerXml(benchmark::State& state) {
    TNFe nfe;
    LerNFeRepetidamente(state, Documento(static_cast<int>(state.range(0))), nfe);
    if (nfe.Det.Count() != state.range(0)) state.SkipWithError("wrong item count");
}

void BM_LibXml2ReadMemory(benchmark::State& state) {
    AnalisarComLibXml2(state, Documento(static_cast<int>(state.range(0))));
}

}  // namespace

BENCHMARK(BM_NFeRLerXml)->Apply(TamanhosDeDocumento);
BENCHMARK(BM_LibXml2ReadMemory)->Apply(TamanhosDeDocumento);
