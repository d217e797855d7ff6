// Sending stored documents to the central database over one connection, as
// the upload does: each XML read into the run's NF-e component, looked for in
// the central table and inserted. Beside it, timed in turn with it over the
// same session, the bare insert of a row of the same size. Runs against the
// throwaway cluster that scripts/bench starts (QUORLEN_TEST_PG).
#include <benchmark/benchmark.h>

#include <string>

#include "app/loja/UploadXML.h"
#include "bench/NoCluster.h"
#include "bench/NotaAutorizada.h"
#include "bench/Pareado.h"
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

// The floor: one insert of a row with the same XML, nothing read or checked.
platform::DbStatement InsertPuro(const std::string& xml) {
    return platform::DbStatement(
               "INSERT INTO TQXMLNFE ( CFICGCXML, CFIDTEXML, CFIARQXML, CFITIPXML ) VALUES "
               "( '11222333000181', '05/03/2024 10:21:00', ")
        .Value(platform::DbValue::Text(xml))
        .Sql(", 'NFE' )");
}

// The upload and its floor timed in turn (bench/Pareado.h) on the upload's
// own session: run apart, each met its own moments of a shared machine and of
// the server, and a ratio this near its bound told those moments. Each
// side's round has a document of its own, made outside the timing, so that
// every sending finds its document new to the table.
void BM_EnviarDocumento(benchmark::State& state) {
    if (!bench::ClusterDoBenchmark(state)) return;
    test::CentralTestDatabase central;
    // The central table is looked up by type, key and issuer for every
    // document: indexed on them, or each check would read the whole table and
    // the figure would grow with the rows the run has sent.
    central.RunSql("CREATE INDEX TQXMLNFE_CHAVE ON TQXMLNFE ( CFICHVXML, CFITIPXML, CFICGCXML )");
    app::TUpload upload(Sessao(central));
    upload.Conexao.Connect();
    std::string xml;
    int numero = 0;
    std::string mensagem;
    bool enviados = true;
    bench::MedirPareado(state,
                        {{"envio_s",
                          [&] {
                              app::CarregarNFeUpload(upload.DAZoNFe, xml);
                              enviados &= app::EnviarDocumento("NFE", xml, upload.DAZoNFe, upload.Query, mensagem, false);
                          }},
                         {"insert_s", [&] { upload.Conexao.Execute(InsertPuro(xml)); }}},
                        [&] { xml = bench::NotaAutorizada(++numero); });
    if (!enviados) state.SkipWithError(("not sent: " + mensagem).c_str());
}
BENCHMARK(BM_EnviarDocumento)->Unit(benchmark::kMicrosecond)->UseRealTime();

[[maybe_unused]] const bool kRazoes = bench::RegistrarRazoes({
    {"envio de um documento / insert puro",
     {"BM_EnviarDocumento/real_time", 1, "envio_s"},
     {"BM_EnviarDocumento/real_time", 1, "insert_s"},
     2.0},
});

}  // namespace
