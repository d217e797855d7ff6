#pragma once
// What every document benchmark reports, and the floor it is compared with.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/Pareado.h"
#include "bench/Razoes.h"
#include "bench/SinglePass.h"

namespace quorlen::bench {

// Documents per second, and bytes per second over a document of `bytes`.
inline void PorDocumento(benchmark::State& state, size_t bytes) {
    state.counters["docs/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// The raw cost of the underlying library: libxml2 only parsing the same text.
inline void AnalisarUmaVezComLibXml2(const std::string& texto) {
    xmlDocPtr doc = xmlReadMemory(texto.data(), static_cast<int>(texto.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    benchmark::DoNotOptimize(doc);
    xmlFreeDoc(doc);
}

inline void AnalisarComLibXml2(benchmark::State& state, const std::string& texto) {
    for (auto _ : state) AnalisarUmaVezComLibXml2(texto);
    PorDocumento(state, texto.size());
}

// A second floor for the readers: pugixml parsing the same text into its own
// tree (it reads no DTD and fetches nothing).
inline void AnalisarUmaVezComPugixml(const std::string& texto) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(texto.data(), texto.size()));
}

// A reading or a writing timed in turn with the parses of `texto` it is held
// to (bench/Pareado.h): its seconds per document in the counter "medida_s",
// libxml2's in "libxml2_s" and, with pugixml, pugixml's in "pugixml_s".
inline void MedirComAnalises(benchmark::State& state, const std::string& texto, const std::function<void()>& trabalho,
                             bool comPugixml) {
    std::vector<LadoPareado> lados = {{"medida_s", trabalho}, {"libxml2_s", [&] { AnalisarUmaVezComLibXml2(texto); }}};
    if (comPugixml) lados.push_back({"pugixml_s", [&] { AnalisarUmaVezComPugixml(texto); }});
    MedirPareado(state, lados);
}

// The text of a hand-made fixture, by its path under tests/fixtures.
inline std::string TextoDoExemplo(const std::string& relativo) {
    const auto caminho = std::filesystem::path(QUORLEN_FIXTURES) / relativo;
    std::ifstream arquivo(caminho, std::ios::binary);
    if (!arquivo) throw std::runtime_error("fixture not found: " + caminho.string());
    std::ostringstream texto;
    texto << arquivo.rdbuf();
    return texto.str();
}

// Notes of 1, 100 and 990 items (the layout's limit), timed in microseconds.
inline constexpr int kItensDosDocumentos[] = {1, 100, 990};

inline void TamanhosDeDocumento(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({Sizes(std::vector<int64_t>(std::begin(kItensDosDocumentos), std::end(kItensDosDocumentos)))});
    b->Unit(benchmark::kMicrosecond);
}

// Adds, at each size of TamanhosDeDocumento, the ratio of two counters of a
// benchmark timed in pairs (MedirComAnalises), for RegistrarRazoes.
inline void RazoesPorTamanho(std::vector<Razao>& razoes, const std::string& descricao, const std::string& benchmark,
                             const std::string& medida, const std::string& piso, double limite) {
    for (const int itens : kItensDosDocumentos) {
        const std::string nome = benchmark + "/" + std::to_string(itens);
        razoes.push_back(
            {descricao + ", " + std::to_string(itens) + " itens", {nome, 1, medida}, {nome, 1, piso}, limite});
    }
}

}  // namespace quorlen::bench
