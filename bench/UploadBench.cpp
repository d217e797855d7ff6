// Sending stored documents to the central database over one connection, as
// the upload does: each XML read into the run's NF-e component, looked for in
// the central table and inserted. Beside it, the bare insert of a row of the
// same size over the same kind of session. Runs against the throwaway cluster
// that scripts/bench starts (QUORLEN_TEST_PG).
#include <benchmark/benchmark.h>

#include <string>

#include "app/loja/UploadXML.h"
#include "bench/NotaAutorizada.h"
#include "bench/Razoes.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbValue.h"
#include "tests/support/StoreTestDatabase.h"

namespace {

using namespace quorlen;

// The central session as the upload opens it.
platform::DbSettings Sessao(const test::CentralTestDatabase& central) {
    platform::DbSettings s = central.Settings();
    s.clientEncoding = "LATIN1";
    s.dateOrder = "DMY";
    return s;
}

bool SemCluster(benchmark::State& state) {
    if (test::TestClusterSettings()) return false;
    state.SkipWithError("QUORLEN_TEST_PG is not set (scripts/bench starts the cluster)");
    return true;
}

void PorDocumento(benchmark::State& state) {
    state.counters["documentos/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_EnviarDocumento(benchmark::State& state) {
    if (SemCluster(state)) return;
    test::CentralTestDatabase central;
    // The central table is looked up by type, key and issuer for every
    // document: indexed on them, or each check would read the whole table and
    // the figure would grow with the rows the run has sent.
    central.RunSql("CREATE INDEX TQXMLNFE_CHAVE ON TQXMLNFE ( CFICHVXML, CFITIPXML, CFICGCXML )");
    app::TUpload upload(Sessao(central));
    std::string mensagem;
    int numero = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string xml = bench::NotaAutorizada(++numero);
        state.ResumeTiming();
        app::CarregarNFeUpload(upload.DAZoNFe, xml);
        if (!app::EnviarDocumento("NFE", xml, upload.DAZoNFe, upload.Query, mensagem, false)) {
            state.SkipWithError(("not sent: " + mensagem).c_str());
            break;
        }
    }
    PorDocumento(state);
}
BENCHMARK(BM_EnviarDocumento)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor: one insert of a row with the same XML, nothing read or checked.
void BM_EnviarDocumento_InsertPuro(benchmark::State& state) {
    if (SemCluster(state)) return;
    test::CentralTestDatabase central;
    platform::DbConnection conexao(Sessao(central));
    conexao.Connect();
    const std::string xml = bench::NotaAutorizada(1);
    for (auto _ : state)
        conexao.Execute(
            platform::DbStatement("INSERT INTO TQXMLNFE ( CFICGCXML, CFIDTEXML, CFIARQXML, CFITIPXML ) VALUES "
                                  "( '11222333000181', '05/03/2024 10:21:00', ")
                .Value(platform::DbValue::Text(xml))
                .Sql(", 'NFE' )"));
    PorDocumento(state);
}
BENCHMARK(BM_EnviarDocumento_InsertPuro)->Unit(benchmark::kMicrosecond)->UseRealTime();

[[maybe_unused]] const bool kRazoes = bench::RegistrarRazoes({
    {"envio de um documento / insert puro", {"BM_EnviarDocumento/real_time"}, {"BM_EnviarDocumento_InsertPuro/real_time"},
     2.0},
});

}  // namespace
