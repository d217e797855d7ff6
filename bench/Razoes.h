#pragma once
// The ratios a run prints after its table: the wall time per unit of one
// benchmark over another's, both measured in the same run, beside the bound
// the project holds it to. A benchmark file states its ratios next to its
// benchmarks:
//
//   const bool kRazoes = bench::RegistrarRazoes({
//       {"libxmlsec1 / fachada, 990 itens", {"BM_XmlSec1Assinar/990"}, {"BM_AssinarNFe/990"}, 1.5, true},
//   });
//
// A ratio whose benchmarks did not both run (a filter left one out) is
// listed as not measured; a run of every benchmark fails on it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quorlen::bench {

// One side of a ratio: the run's full name as the table prints it, and how
// many units (documents, files, coupons) one of its iterations handles; or,
// with contador, that counter of the run (a benchmark that times parts of
// its own work, such as two windows of one long batch).
struct LadoRazao {
    std::string nome;
    int64_t unidades = 1;
    std::string contador = {};
};

struct Razao {
    std::string descricao;
    LadoRazao medida;
    LadoRazao piso;
    // 0: the ratio is printed for information, held to no bound; a ratio
    // that misses its bound fails the run.
    double limite = 0;
    // The ratio must stay at or under the bound; with minimo, reach it (a
    // side that must be at least that many times slower than the other).
    bool minimo = false;
};

// What the ratios printed came to: the descriptions of those that missed
// their bounds, and of those whose benchmarks did not both run.
struct RatioOutcome {
    std::vector<std::string> missed;
    std::vector<std::string> unmeasured;
};

// Adds the ratios to those the run prints; true, so that a file can keep the
// registration in a constant.
bool RegistrarRazoes(const std::vector<Razao>& razoes);

// The console table, the runs kept for the ratios, and whether any
// benchmark reported an error (which fails the run).
class RelatorioComRazoes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override;
    // Every registered ratio, one to a line.
    RatioOutcome ImprimirRazoes(std::ostream& saida) const;
    bool HouveErro() const { return houveErro_; }

private:
    struct Tempo {
        double segundosPorIteracao = 0;
        bool mediana = false;
        std::map<std::string, double> contadores;
    };
    const Tempo* TempoDe(const std::string& nome) const;
    // The side's seconds per unit (or its counter), nothing when it did not run.
    std::optional<double> ValorDe(const LadoRazao& lado) const;

    std::map<std::string, Tempo> tempos_;
    bool houveErro_ = false;
};

}  // namespace quorlen::bench
