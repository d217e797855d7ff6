// Attaching an authorised NF-e to a note of a store of 100,000 notes: from the
// file on disk to the committed rows (reading, the look-ups, the statements,
// the transaction), beside the bare transaction of the same statements. Runs
// against the throwaway cluster that scripts/bench starts (QUORLEN_TEST_PG).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/LojaDoAnexo.h"
#include "bench/Medidas.h"
#include "bench/NoCluster.h"

namespace {

using namespace quorlen;
using bench::DocumentoDoAnexo;
using bench::kDocumentoDoAnexo;
using bench::LojaDoAnexo;

void BM_AnexarXMLNFe(benchmark::State& state) {
    LojaDoAnexo* loja = bench::UmaVezNoCluster<LojaDoAnexo>(state);
    if (loja == nullptr) return;
    const std::string arquivo = (std::filesystem::path(QUORLEN_FIXTURES) / kDocumentoDoAnexo).string();
    std::string mensagem;
    std::string script;
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string texto = bench::TextoDoExemplo(kDocumentoDoAnexo);
        bytes = texto.size();
        const DocumentoDoAnexo documento(texto);
        if (!app::AnexarXMLNFe(app::kAnexoAutorizacao, documento.documentos, arquivo, loja->nota, loja->contexto,
                               mensagem, script)) {
            state.SkipWithError(mensagem.c_str());
            return;
        }
        loja->dialogs.shown.clear();
    }
    bench::PorDocumento(state, bytes);
}
BENCHMARK(BM_AnexarXMLNFe)->Unit(benchmark::kMicrosecond);

// The floor: the same statements, already built, in one transaction.
void BM_AnexarXMLNFe_TransacaoPura(benchmark::State& state) {
    LojaDoAnexo* loja = bench::UmaVezNoCluster<LojaDoAnexo>(state);
    if (loja == nullptr) return;
    const std::vector<platform::DbStatement> comandos = bench::TransacaoPuraDoAnexo(*loja);
    for (auto _ : state) loja->conexao.ExecuteTransaction(comandos);
    bench::PorDocumento(state, bench::TextoDoExemplo(kDocumentoDoAnexo).size());
}
BENCHMARK(BM_AnexarXMLNFe_TransacaoPura)->Unit(benchmark::kMicrosecond);

}  // namespace
