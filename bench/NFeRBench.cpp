// Reading NF-e documents into the model, beside two plain parses of the same
// bytes in the same run: libxml2's tree and pugixml's. Documents per second
// and, after the table, the reader's time over each parse's. The documents:
// the complete hand-made fixture with its medicine item repeated (1, 100 and
// 990 items); the benchmark note of varying items written and signed (the
// same sizes); and the suite's real-shaped fixtures one by one.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>
#include <vector>

#include "bench/DocumentosNFe.h"
#include "bench/LeituraNFe.h"
#include "bench/Medidas.h"
#include "bench/Razoes.h"
#include "fiscal/nfe/modelo/NFe.h"

namespace {

using quorlen::bench::AnalisarComLibXml2;
using quorlen::bench::AnalisarComPugixml;
using quorlen::bench::LerNFeRepetidamente;
using quorlen::bench::NFeAssinada;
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

void LerNFe(benchmark::State& state, const std::string& texto, int itens) {
    TNFe nfe;
    LerNFeRepetidamente(state, texto, nfe);
    if (nfe.Det.Count() != itens) state.SkipWithError("wrong item count");
}

void BM_NFeRLerXml(benchmark::State& state) {
    LerNFe(state, Documento(static_cast<int>(state.range(0))), static_cast<int>(state.range(0)));
}

void BM_LibXml2ReadMemory(benchmark::State& state) {
    AnalisarComLibXml2(state, Documento(static_cast<int>(state.range(0))));
}

void BM_PugixmlLer(benchmark::State& state) { AnalisarComPugixml(state, Documento(static_cast<int>(state.range(0)))); }

void BM_NFeRLerAssinada(benchmark::State& state) {
    LerNFe(state, NFeAssinada(static_cast<int>(state.range(0))), static_cast<int>(state.range(0)));
}

void BM_LibXml2LerAssinada(benchmark::State& state) {
    AnalisarComLibXml2(state, NFeAssinada(static_cast<int>(state.range(0))));
}

void BM_PugixmlLerAssinada(benchmark::State& state) {
    AnalisarComPugixml(state, NFeAssinada(static_cast<int>(state.range(0))));
}

// The fixtures shaped after documents of real emitters.
constexpr const char* kExemplos[] = {
    "nfe/nfeProc-55-v400-completo.xml",
    "nfe/nfeProc-55-v400-itens.xml",
    "nfe/NFe-55-v400-valida.xml",
    "nfe/NFCe-65-v310-aspas-simples.xml",
    "nfe/reais/NFe-65-nfce-contingencia-offline.xml",
    "nfe/reais/nfeProc-55-devolucao.xml",
    "nfe/reais/nfeProc-55-icmspart-icmsst.xml",
    "nfe/reais/nfeProc-55-simples-nacional.xml",
    "nfe/reais/nfeProc-55-venda-interestadual-difal.xml",
    "nfe/reais/nfeProc-65-nfce-simples-pdv.xml",
};

// The fixture of the argument, named in the row.
const char* ExemploDe(benchmark::State& state) {
    const char* caminho = kExemplos[state.range(0)];
    state.SetLabel(caminho);
    return caminho;
}

void BM_NFeRLerExemplo(benchmark::State& state) {
    const std::string texto = quorlen::bench::TextoDoExemplo(ExemploDe(state));
    TNFe nfe;
    LerNFeRepetidamente(state, texto, nfe);
    if (nfe.Det.Count() == 0) state.SkipWithError("no item read");
}

void BM_LibXml2LerExemplo(benchmark::State& state) {
    AnalisarComLibXml2(state, quorlen::bench::TextoDoExemplo(ExemploDe(state)));
}

void BM_PugixmlLerExemplo(benchmark::State& state) {
    AnalisarComPugixml(state, quorlen::bench::TextoDoExemplo(ExemploDe(state)));
}

void CadaExemplo(benchmark::internal::Benchmark* b) {
    b->DenseRange(0, static_cast<int>(std::size(kExemplos)) - 1)->Unit(benchmark::kMicrosecond);
}

// Each reading over each parse of the same bytes, bounded by the goals: at
// most half of libxml2's time, at most four times pugixml's (the reader fills
// the whole model where pugixml only parses).
constexpr double kLibXml2 = 0.5;
constexpr double kPugixml = 4.0;

std::vector<quorlen::bench::Razao> RazoesDaLeitura() {
    using quorlen::bench::RazoesPorTamanho;
    std::vector<quorlen::bench::Razao> razoes;
    RazoesPorTamanho(razoes, "NF-e lida / libxml2, exemplo completo repetido", "BM_NFeRLerXml", "BM_LibXml2ReadMemory",
                     kLibXml2);
    RazoesPorTamanho(razoes, "NF-e lida / pugixml, exemplo completo repetido", "BM_NFeRLerXml", "BM_PugixmlLer",
                     kPugixml);
    RazoesPorTamanho(razoes, "NF-e lida / libxml2, nota assinada", "BM_NFeRLerAssinada", "BM_LibXml2LerAssinada",
                     kLibXml2);
    RazoesPorTamanho(razoes, "NF-e lida / pugixml, nota assinada", "BM_NFeRLerAssinada", "BM_PugixmlLerAssinada",
                     kPugixml);
    for (size_t i = 0; i < std::size(kExemplos); ++i) {
        const std::string n = std::to_string(i);
        razoes.push_back({std::string("NF-e lida / libxml2, ") + kExemplos[i],
                          {"BM_NFeRLerExemplo/" + n},
                          {"BM_LibXml2LerExemplo/" + n},
                          kLibXml2});
        razoes.push_back({std::string("NF-e lida / pugixml, ") + kExemplos[i],
                          {"BM_NFeRLerExemplo/" + n},
                          {"BM_PugixmlLerExemplo/" + n},
                          kPugixml});
    }
    return razoes;
}
[[maybe_unused]] const bool kRazoes = quorlen::bench::RegistrarRazoes(RazoesDaLeitura());

}  // namespace

BENCHMARK(BM_NFeRLerXml)->Apply(TamanhosDeDocumento);
BENCHMARK(BM_LibXml2ReadMemory)->Apply(TamanhosDeDocumento);
BENCHMARK(BM_PugixmlLer)->Apply(TamanhosDeDocumento);

BENCHMARK(BM_NFeRLerAssinada)->Apply(TamanhosDeDocumento);
BENCHMARK(BM_LibXml2LerAssinada)->Apply(TamanhosDeDocumento);
BENCHMARK(BM_PugixmlLerAssinada)->Apply(TamanhosDeDocumento);

BENCHMARK(BM_NFeRLerExemplo)->Apply(CadaExemplo);
BENCHMARK(BM_LibXml2LerExemplo)->Apply(CadaExemplo);
BENCHMARK(BM_PugixmlLerExemplo)->Apply(CadaExemplo);
