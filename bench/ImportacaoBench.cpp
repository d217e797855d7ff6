// Importing a folder of 1,000 authorised NF-e files into a store of 100,000
// notes through the window's import, without its pauses: each file read,
// looked up, attached to its note and copied into the emitter's folders. Beside
// it, timed in turn with it, the floors: every file read, its attach run as a
// bare transaction on the same store and its copy made, with bare system
// calls; the same transactions alone; as many of the attach benchmarks' bare
// transaction on theirs; and the import's parts, each alone
// (bench/PartesDaImportacao.h). Apart, libxml2 only parsing the same files.
// Runs against the throwaway cluster that scripts/bench starts
// (QUORLEN_TEST_PG).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/janela/TfrNfeUtil.h"
#include "app/loja/ArquivoConfiguracao.h"
#include "app/loja/ParametrosBanco.h"
#include "bench/ArquivosPuros.h"
#include "bench/LojaDoAnexo.h"
#include "bench/NoCluster.h"
#include "bench/NotaAutorizada.h"
#include "bench/Pareado.h"
#include "bench/PartesDaImportacao.h"
#include "bench/Razoes.h"
#include "bench/SinglePass.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "tests/app/support/ScriptedDialogs.h"
#include "tests/support/StoreTestDatabase.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace quorlen;
namespace fs = std::filesystem;

constexpr int kArquivos = 1000;
constexpr int kNotas = 100000;

// The store, the folder of files and the window, made once per run.
struct Importacao {
    explicit Importacao(const platform::DbSettings& cluster) : banco(cluster), pasta(test::MakeTempDir("importacao")) {
        banco.RunSql(
            "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFISERNOT, CFIVALNOT, CFIDTENOT, "
            "CFISTANOT ) SELECT g, 1, g, '1', 28.60, DATE '2024-01-01' + g % 365, 'Venda' FROM "
            "generate_series( 1, " +
            std::to_string(kNotas) + " ) g; ANALYZE");
        fs::create_directories(pasta / "origem");
        for (int n = 1; n <= kArquivos; ++n) {
            const fs::path arquivo = pasta / "origem" / ("nfe-" + std::to_string(n) + ".xml");
            std::ofstream(arquivo, std::ios::binary) << bench::NotaAutorizada(n);
            arquivos.push_back(arquivo.string());
        }
        const platform::DbSettings& s = banco.Settings();
        setenv(app::kVarPortaBanco, std::to_string(s.port).c_str(), 1);
        setenv(app::kVarSenhaBanco, s.password.c_str(), 1);
        std::ofstream(pasta / app::kArquivoConfiguracao)
            << "[LocalDados]\r\nLOJA=" << s.host << "\\" << s.database << "\r\n";
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        aplicacao = std::make_unique<QApplication>(argc, argv);
        janela = std::make_unique<app::TfrNfeUtil>(dialogs);
        janela->PastaExe = pasta.string() + "/";
        janela->PausaImportacao = std::chrono::milliseconds(0);
        Texto("edDirOrigemXML", (pasta / "origem").string());
        Texto("edDirDestinoXML", (pasta / "emissor").string());
    }
    ~Importacao() {
        janela.reset();
        aplicacao.reset();
        std::error_code erro;
        fs::current_path(fs::temp_directory_path(), erro);
        fs::remove_all(pasta, erro);
    }
    void Texto(const char* edit, const std::string& texto) {
        janela->findChild<QLineEdit*>(edit)->setText(QString::fromStdString(texto));
    }
    // The notes without their documents again, nothing copied, no log.
    void Limpar() {
        banco.RunSql("DELETE FROM TQNFECFI; UPDATE TQNOTCFI SET CFIFLGNOT = NULL WHERE CFIFLGNOT IS NOT NULL");
        std::error_code erro;
        fs::remove_all(pasta / "emissor", erro);
        fs::remove_all(pasta / "origem" / "LOGs", erro);
        dialogs.shown.clear();
    }

    test::ScratchStoreDatabase banco;
    fs::path pasta;
    std::vector<std::string> arquivos;
    int argc = 1;
    char nome[14] = "quorlen_bench";
    char* argv[2] = {nome, nullptr};
    std::unique_ptr<QApplication> aplicacao;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<app::TfrNfeUtil> janela;
};

void PorArquivo(benchmark::State& state) {
    state.counters["arquivos/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kArquivos), benchmark::Counter::kIsRate);
}

// Each side's seconds per file, by its counter.
double Segundos(const benchmark::State& state, const char* contador) { return state.counters.at(contador).value; }

// The import's floor: the emitter's folders made, then each file read, its
// attach run as a bare transaction and its copy made, with bare system calls;
// bytes takes each file's bytes in turn.
void Piso(const std::deque<bench::ArquivoDaImportacao>& arquivos, const std::vector<std::string>& pastas,
          platform::DbConnection& conexao, std::string& bytes) {
    bench::CriarPastasPuras(pastas);
    for (const bench::ArquivoDaImportacao& arquivo : arquivos) {
        bench::LerArquivoPuro(arquivo.caminho, bytes);
        conexao.ExecuteTransaction(arquivo.transacao);
        bench::CopiarArquivoPuro(arquivo.caminho, arquivo.copia);
    }
}

// The import and its floors timed in turn (bench/Pareado.h), each after the
// store is cleared: run apart, each met its own moments of a machine whose
// speed swings by half between runs, and the ratio told those moments more
// than the import's cost. Seconds per file of each: the import; its floor,
// each file read, attached as a bare transaction on the import's store and
// copied, with bare system calls (bench/ArquivosPuros.h); the same bare
// transactions alone; the attach benchmarks' bare transaction on theirs
// (bench/LojaDoAnexo.h) as many times; and each of the import's parts.
void BM_ImportarPastaXML(benchmark::State& state) {
    Importacao* importacao = bench::UmaVezNoCluster<Importacao>(state);
    bench::LojaDoAnexo* loja = bench::UmaVezNoCluster<bench::LojaDoAnexo>(state);
    if (importacao == nullptr || loja == nullptr) return;
    auto* botao = importacao->janela->findChild<QPushButton*>("btImpXML");
    // The window's own session for the floor too: the two sides share the
    // server's process and the session's settings, so that neither side's
    // round trips depend on where the kernel placed a server process of its
    // own.
    if (!importacao->janela->ConectarBanco()) {
        state.SkipWithError("the window did not connect to the store");
        return;
    }
    platform::DbConnection& conexao = importacao->janela->cncDV;
    platform::DbQuery oSQL(conexao);
    // The statements built on the store cleared, as the import finds it.
    importacao->Limpar();
    const std::string destino = (importacao->pasta / "emissor").string();
    std::deque<bench::ArquivoDaImportacao> arquivos;
    for (int n = 1; n <= kArquivos; ++n) arquivos.emplace_back(n, importacao->arquivos[n - 1], destino, oSQL);
    const std::vector<std::string> pastas = bench::PastasDasCopias(arquivos, destino);
    bench::PartesDaImportacao partes(arquivos, *importacao->janela, (importacao->pasta / "origem").string() + "/");
    const std::vector<platform::DbStatement> anexo = bench::TransacaoPuraDoAnexo(*loja);
    std::string bytes;
    // Every file attached: one success box per note, then the closing one.
    bool todosAnexados = true;
    const auto lado = [](const char* contador, std::function<void()> trabalho) {
        return bench::LadoPareado{contador, std::move(trabalho), kArquivos};
    };
    bench::MedirPareado(state,
                        {lado("importacao_s",
                              [&] {
                                  botao->click();
                                  todosAnexados &= importacao->dialogs.shown.size() == kArquivos + 1u;
                              }),
                         lado("piso_s", [&] { Piso(arquivos, pastas, conexao, bytes); }),
                         lado("transacoes_s",
                              [&] {
                                  for (const bench::ArquivoDaImportacao& arquivo : arquivos)
                                      conexao.ExecuteTransaction(arquivo.transacao);
                              }),
                         lado("anexo_s",
                              [&] {
                                  for (int n = 0; n < kArquivos; ++n) loja->conexao.ExecuteTransaction(anexo);
                              }),
                         lado("transacoes_localizadas_s", [&] { partes.LocalizacaoETransacoes(); }),
                         lado("leitura_s", [&] { partes.Leitura(); }), lado("montagem_s", [&] { partes.Montagem(); }),
                         lado("copias_s", [&] { partes.Copias(); }), lado("log_s", [&] { partes.Log(); })},
                        [&] { importacao->Limpar(); });
    if (!todosAnexados) state.SkipWithError("not every file was attached");
    // What the look-ups add to the bare transactions, and the import's work
    // done part by part, to set beside the import's time.
    const double localizadas = Segundos(state, "transacoes_localizadas_s");
    state.counters["localizacao_s"] = localizadas - Segundos(state, "transacoes_s");
    state.counters["partes_s"] = localizadas + Segundos(state, "leitura_s") + Segundos(state, "montagem_s") +
                                 Segundos(state, "copias_s") + Segundos(state, "log_s");
}
// Ten rounds, five in each order (bench/Pareado.h).
BENCHMARK(BM_ImportarPastaXML)->Unit(benchmark::kMillisecond)->Iterations(bench::SinglePass() ? 1 : 10)->UseRealTime();

// Per file, at most one and a half times the floor that holds all the work
// an import must do, done bare: each file's reading, its attach's
// transaction and its copy; and within the same bound, the attach
// benchmarks' bare transaction (on a store of the same size, replication on:
// more statements). Over the same bare transactions alone, which leave the
// files out, the ratio moves with the store's speed of the moment while the
// files cost the same: printed, held to no bound.
[[maybe_unused]] const bool kRazoes = bench::RegistrarRazoes({
    {"importação, por arquivo / leituras, transações e cópias puras",
     {"BM_ImportarPastaXML/iterations:10/real_time", 1, "importacao_s"},
     {"BM_ImportarPastaXML/iterations:10/real_time", 1, "piso_s"},
     1.5},
    {"importação, por arquivo / transação pura do anexo",
     {"BM_ImportarPastaXML/iterations:10/real_time", 1, "importacao_s"},
     {"BM_ImportarPastaXML/iterations:10/real_time", 1, "anexo_s"},
     1.5},
    {"importação, por arquivo / a mesma transação na loja da importação",
     {"BM_ImportarPastaXML/iterations:10/real_time", 1, "importacao_s"},
     {"BM_ImportarPastaXML/iterations:10/real_time", 1, "transacoes_s"}},
});

// libxml2 parsing the same files from disk.
void BM_ImportarPastaXML_LibXml2(benchmark::State& state) {
    Importacao* importacao = bench::UmaVezNoCluster<Importacao>(state);
    if (importacao == nullptr) return;
    for (auto _ : state) {
        for (const std::string& arquivo : importacao->arquivos) {
            xmlDocPtr doc = xmlReadFile(arquivo.c_str(), nullptr, XML_PARSE_NONET);
            benchmark::DoNotOptimize(doc);
            xmlFreeDoc(doc);
        }
    }
    PorArquivo(state);
}
BENCHMARK(BM_ImportarPastaXML_LibXml2)->Unit(benchmark::kMillisecond);

}  // namespace
