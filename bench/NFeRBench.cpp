// Reading NF-e documents into the model, timed in turn with two plain parses
// of the same bytes: libxml2's tree and pugixml's. Seconds per document of
// each and, after the table, the reader's time over each parse's. The documents:
// the complete hand-made fixture with its medicine item repeated (1, 100 and
// 990 items); the benchmark note of varying items written and signed (the
// same sizes); and the suite's real-shaped fixtures one by one.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>
#include <vector>

#include "bench/DocumentosNFe.h"
#include "bench/Medidas.h"
#include "bench/Razoes.h"
#include "fiscal/nfe/leitura/NFeR.h"
#include "fiscal/nfe/modelo/NFe.h"

namespace {

using quorlen::bench::MedirComAnalises;
using quorlen::bench::NFeAssinada;
using quorlen::bench::TamanhosDeDocumento;

using quorlen::nfe::TNFe;
using quorlen::nfe::TNFeR;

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

// One reading of the text into a model per turn, as the component reads,
// timed in turn with the two parses (MedirComAnalises); a document that reads
// another number of items than `itens` (any but none, when negative) fails
// the run.
void LerNFe(benchmark::State& state, const std::string& texto, int itens) {
    TNFe nfe;
    TNFeR leitor(nfe);
    MedirComAnalises(
        state, texto,
        [&] {
            leitor.Leitor.SetArquivo(texto);
            leitor.LerXml();
            benchmark::DoNotOptimize(nfe.Det.Count());
        },
        true);
    if (itens >= 0 ? nfe.Det.Count() != itens : nfe.Det.Count() == 0) state.SkipWithError("wrong item count");
}

void BM_NFeRLerXml(benchmark::State& state) {
    LerNFe(state, Documento(static_cast<int>(state.range(0))), static_cast<int>(state.range(0)));
}

void BM_NFeRLerAssinada(benchmark::State& state) {
    LerNFe(state, NFeAssinada(static_cast<int>(state.range(0))), static_cast<int>(state.range(0)));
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

void BM_NFeRLerExemplo(benchmark::State& state) { LerNFe(state, quorlen::bench::TextoDoExemplo(ExemploDe(state)), -1); }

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
    RazoesPorTamanho(razoes, "NF-e lida / libxml2, exemplo completo repetido", "BM_NFeRLerXml", "medida_s", "libxml2_s",
                     kLibXml2);
    RazoesPorTamanho(razoes, "NF-e lida / pugixml, exemplo completo repetido", "BM_NFeRLerXml", "medida_s", "pugixml_s",
                     kPugixml);
    RazoesPorTamanho(razoes, "NF-e lida / libxml2, nota assinada", "BM_NFeRLerAssinada", "medida_s", "libxml2_s",
                     kLibXml2);
    RazoesPorTamanho(razoes, "NF-e lida / pugixml, nota assinada", "BM_NFeRLerAssinada", "medida_s", "pugixml_s",
                     kPugixml);
    for (size_t i = 0; i < std::size(kExemplos); ++i) {
        const std::string nome = "BM_NFeRLerExemplo/" + std::to_string(i);
        razoes.push_back({std::string("NF-e lida / libxml2, ") + kExemplos[i],
                          {nome, 1, "medida_s"},
                          {nome, 1, "libxml2_s"},
                          kLibXml2});
        razoes.push_back({std::string("NF-e lida / pugixml, ") + kExemplos[i],
                          {nome, 1, "medida_s"},
                          {nome, 1, "pugixml_s"},
                          kPugixml});
    }
    return razoes;
}
[[maybe_unused]] const bool kRazoes = quorlen::bench::RegistrarRazoes(RazoesDaLeitura());

}  // namespace

BENCHMARK(BM_NFeRLerXml)->Apply(TamanhosDeDocumento);
BENCHMARK(BM_NFeRLerAssinada)->Apply(TamanhosDeDocumento);
BENCHMARK(BM_NFeRLerExemplo)->Apply(CadaExemplo);
