/*
 * Keeps each benchmark's wall time and counters as the runs are reported, then holds the
 * registered ratios to their bounds. Registration must come before ImprimirRazoes, which reads the
 * whole list after the benchmarks have run. Errors are only remembered in ReportRuns; the caller
 * turns them, and the outcome returned, into an exit status.
 */
#include "bench/Razoes.h"

#include <cstdio>

namespace quorlen::bench {
namespace {

// Built on first use, because other files register from their own static initialisers.
std::vector<Razao>& Registradas() {
    static std::vector<Razao> razoes;
    return razoes;
}

}  // namespace

// Returns true only so that a static can be initialised by the call.
bool RegistrarRazoes(const std::vector<Razao>& razoes) {
    Registradas().insert(Registradas().end(), razoes.begin(), razoes.end());
    return true;
}

namespace {

// A benchmark's name as the ratios give it: without the repetitions and the
// minimum time it asks for itself.
std::string SemRepeticoes(benchmark::BenchmarkName nome) {
    // Works on a copy, so the run's own name keeps both fields for the table.
    nome.repetitions.clear();
    nome.min_time.clear();
    return nome.str();
}

}  // namespace

void RelatorioComRazoes::ReportRuns(const std::vector<Run>& reports) {
    for (const Run& run : reports) {
        if (run.error_occurred) {
            houveErro_ = true;
            continue;
        }
        // With repetitions the median stands for the benchmark; a single run
        // stands for itself.
        const bool mediana = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // A run of zero iterations would divide by zero on the next line.
        if ((run.run_type == Run::RT_Aggregate && !mediana) || run.iterations == 0) continue;
        Tempo tempo{run.real_accumulated_time / static_cast<double>(run.iterations), mediana, {}};
        for (const auto& [nome, contador] : run.counters) tempo.contadores[nome] = contador.value;
        // benchmark_name() would add the aggregate's suffix to a median, so that one is filed
        // under its cleaned run name, where a ratio looks for it.
        const auto [lugar, novo] =
            tempos_.try_emplace(mediana ? SemRepeticoes(run.run_name) : run.benchmark_name(), tempo);
        // A median replaces whatever is there; a plain run replaces another plain run, but never a
        // median.
        if (!novo && (mediana || !lugar->second.mediana)) lugar->second = tempo;
    }
    ConsoleReporter::ReportRuns(reports);
}

const RelatorioComRazoes::Tempo* RelatorioComRazoes::TempoDe(const std::string& nome) const {
    const auto lugar = tempos_.find(nome);
    return lugar == tempos_.end() ? nullptr : &lugar->second;
}

// A counter is taken as it stands, already per unit; only the iteration's time is divided by
// unidades, so 0.6 s over 100 units gives 0.006. Empty when the benchmark or its counter was not
// recorded.
std::optional<double> RelatorioComRazoes::ValorDe(const LadoRazao& lado) const {
    const Tempo* tempo = TempoDe(lado.nome);
    if (tempo == nullptr) return std::nullopt;
    if (lado.contador.empty()) return tempo->segundosPorIteracao / static_cast<double>(lado.unidades);
    const auto contador = tempo->contadores.find(lado.contador);
    if (contador == tempo->contadores.end()) return std::nullopt;
    return contador->second;
}

RatioOutcome RelatorioComRazoes::ImprimirRazoes(std::ostream& saida) const {
    RatioOutcome outcome;
    if (Registradas().empty()) return outcome;
    saida << "\nRatios (wall time per unit, measured side over floor, same run):\n";
    for (const Razao& razao : Registradas()) {
        const std::optional<double> medida = ValorDe(razao.medida);
        const std::optional<double> piso = ValorDe(razao.piso);
        char linha[256];
        // A floor of zero or less counts as unmeasured, which also keeps the division below sound.
        if (!medida || !piso || *piso <= 0) {
            std::snprintf(linha, sizeof linha, "  %-64s   not measured\n", razao.descricao.c_str());
            outcome.unmeasured.push_back(razao.descricao);
        } else {
            const double valor = *medida / *piso;
            // limite is a ceiling unless minimo makes it a least value: 0.055 s over 0.005 s is
            // 11x, which meets a ceiling of 12. Equality passes either way.
            const bool cumpre = razao.minimo ? valor >= razao.limite : valor <= razao.limite;
            // Without a positive limit the ratio is printed for information and cannot be missed.
            if (razao.limite <= 0) {
                std::snprintf(linha, sizeof linha, "  %-64s %7.2fx\n", razao.descricao.c_str(), valor);
            } else {
                std::snprintf(linha, sizeof linha, "  %-64s %7.2fx  (%s %.2fx)  %s\n", razao.descricao.c_str(), valor,
                              razao.minimo ? ">=" : "<=", razao.limite, cumpre ? "ok" : "MISSED");
                if (!cumpre) outcome.missed.push_back(razao.descricao);
            }
        }
        saida << linha;
    }
    return outcome;
}

}  // namespace quorlen::bench
