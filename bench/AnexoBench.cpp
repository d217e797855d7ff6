// Attaching an authorised NF-e to a note of a store of 100,000 notes: from the
// file on disk to the committed rows (reading, the look-ups, the statements,
// the transaction), beside the bare transaction of the same statements. Runs
// against the throwaway cluster that scripts/bench starts (QUORLEN_TEST_PG).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/loja/AnexoNFe.h"
#include "bench/Medidas.h"
#include "fiscal/nfe/leitura/NFeR.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "tests/app/support/ScriptedDialogs.h"
#include "tests/support/StoreTestDatabase.h"

namespace {

using namespace quorlen;

constexpr const char* kDocumento = "nfe/nfeProc-55-v400.xml";

// The store, made once per run: 100,000 notes, the attached one among them.
struct Loja {
    explicit Loja(const platform::DbSettings& cluster) : banco(cluster), conexao(banco.Settings()) {
        banco.RunSql(
            "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFISERNOT, CFIVALNOT, CFIDTENOT ) "
            "SELECT g, 1 + g % 3, g, '1', 28.60, DATE '2024-01-01' + g % 365 FROM generate_series( 1, 100000 ) g; "
            "UPDATE TQNOTCFI SET CFINLJNOT = 1 WHERE CFICODNOT = 123; "
            "INSERT INTO TQCFGCFI ( CFICMPCFG, CFIVALCFG ) VALUES ( 'CFICNXCFG', 'S' ); ANALYZE");
        conexao.Connect();
    }
    test::ScratchStoreDatabase banco;
    platform::DbConnection conexao;
    platform::DbQuery oSQL{conexao};
    platform::DbQuery oUpdate{conexao};
    test::ScriptedDialogs dialogs;
    app::TContextoAnexo contexto{oSQL, oUpdate, dialogs, [](const std::string&) {}};
    const app::TNotaAnexo nota{123, 1, 123, "1", platform::Currency::FromDouble(28.60), ""};
};

Loja* LojaDoBenchmark(benchmark::State& state) {
    static const auto cluster = test::TestClusterSettings();
    if (!cluster) {
        state.SkipWithError("QUORLEN_TEST_PG is not set (scripts/bench starts the cluster)");
        return nullptr;
    }
    static Loja loja(*cluster);
    return &loja;
}

// The document as the window has it after loading the file.
struct Documento {
    explicit Documento(const std::string& texto) {
        nfe::TNFeR leitor(nfe);
        leitor.Leitor.SetArquivo(texto);
        leitor.LerXml();
        documentos.NFe = &nfe;
        documentos.XMLOriginal = texto;
    }
    nfe::TNFe nfe;
    app::TDocumentosAnexo documentos;
};

void BM_AnexarXMLNFe(benchmark::State& state) {
    Loja* loja = LojaDoBenchmark(state);
    if (loja == nullptr) return;
    const std::string arquivo = (std::filesystem::path(QUORLEN_FIXTURES) / kDocumento).string();
    std::string mensagem;
    std::string script;
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string texto = bench::TextoDoExemplo(kDocumento);
        bytes = texto.size();
        const Documento documento(texto);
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
    Loja* loja = LojaDoBenchmark(state);
    if (loja == nullptr) return;
    const std::string texto = bench::TextoDoExemplo(kDocumento);
    const Documento documento(texto);
    const std::vector<platform::DbStatement> comandos =
        app::MontarAnexoNFe(app::kAnexoAutorizacao, documento.documentos, "", loja->nota, loja->oSQL);
    for (auto _ : state) loja->conexao.ExecuteTransaction(comandos);
    bench::PorDocumento(state, texto.size());
}
BENCHMARK(BM_AnexarXMLNFe_TransacaoPura)->Unit(benchmark::kMicrosecond);

}  // namespace
