// Reading documents shaped to hold a reader for minutes: per document, time
// must grow with its size (ten times the entries, about ten times the time).
// Lists of 1,000, 10,000 and 25,000 entries through the NF-e reader; a CDATA
// section of 100 KB and 1 MB of "<"; 15,000 and 150,000 distinct character
// references; 8,000 and 80,000 items through the field reader; receipt
// replies of 2,000 and 20,000 protocols through the protocol wrapper. And,
// timed in one run with their ratio printed (at most 12 for ten times the
// input): 64 Ki and 640 Ki "<" through the cut of a SOAP reply, and as many
// "&" in a name of a distribution reply.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "bench/LeituraNFe.h"
#include "bench/Medidas.h"
#include "bench/SinglePass.h"
#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "fiscal/nfe/modelo/ProcNFe.h"
#include "fiscal/nfe_component/webservices/ConteudoXml.h"
#include "fiscal/nfe_component/webservices/RetDistDFeInt.h"
#include "platform/Base64.h"
#include "platform/Compression.h"
#include "platform/Text.h"
#include "tests/support/DocumentosHostis.h"

namespace {

using quorlen::bench::PorDocumento;
using quorlen::bench::Sizes;
using quorlen::nfe::TNFe;
namespace hostis = quorlen::test::hostis;

void LerNFe(benchmark::State& state, const std::string& texto) {
    TNFe nfe;
    quorlen::bench::LerNFeRepetidamente(state, texto, nfe);
}

void BM_NFeRLista(benchmark::State& state) {
    const auto& lista = hostis::kListas[state.range(0)];
    state.SetLabel(std::string(lista.lugar));
    LerNFe(state, hostis::NFeComLista(lista, static_cast<int>(state.range(1))));
}

void BM_NFeRCdataDeMenores(benchmark::State& state) {
    LerNFe(state, hostis::NFeComCdataDeMenores(static_cast<size_t>(state.range(0))));
}

void BM_NFeRReferenciasDistintas(benchmark::State& state) {
    LerNFe(state, hostis::NFeComReferencias(static_cast<int>(state.range(0))));
}

void BM_LeitorItens(benchmark::State& state) {
    const std::string texto = hostis::Itens(static_cast<int>(state.range(0)));
    quorlen::common::TLeitor leitor;
    for (auto _ : state) {
        leitor.SetArquivo(texto);
        size_t lidos = 0;
        for (int k = 1; !leitor.rExtrai(1, "det", "", k).empty(); ++k)
            lidos += leitor.rCampo(quorlen::common::TpcnTipoCampo::tcStr, "cProd").AsString().size();
        benchmark::DoNotOptimize(lidos);
    }
    PorDocumento(state, texto.size());
}

void BM_ProcNFeRecibo(benchmark::State& state) {
    const auto pasta = std::filesystem::temp_directory_path() / "quorlen_bench_procnfe";
    std::filesystem::create_directories(pasta);
    const auto recibo = pasta / "retConsReciNFe.xml";
    const auto nota = pasta / "nfe.xml";
    const std::string resposta = hostis::ReciboComProtocolos(static_cast<int>(state.range(0)));
    std::ofstream(recibo, std::ios::binary) << resposta;
    std::ofstream(nota, std::ios::binary) << hostis::NFeCom("", "");
    for (auto _ : state) {
        quorlen::nfe::TProcNFe proc;
        proc.Versao = "4.00";
        proc.PathNFe = nota.string();
        proc.PathRetConsReciNFe = recibo.string();
        benchmark::DoNotOptimize(proc.GerarXML());
    }
    std::filesystem::remove_all(pasta);
    PorDocumento(state, resposta.size());
}

// One reading of the input and one of the input ten times as large, timed in
// the same run, turn about, keeping the fastest of eleven rounds of each so
// that both see the same machine: work that grows with the input costs about
// ten times as much, and the reading must cost at most twelve.
template <class Ler>
void UmaEDezVezes(benchmark::State& state, const std::string& um, const std::string& dez, Ler ler) {
    // The thread's processor time, so that a turn the machine gives to another
    // program is not counted.
    const auto agora = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    const auto medir = [&](const std::string& texto) {
        const double inicio = agora();
        ler(texto);
        return agora() - inicio;
    };
    // The C library gives freed memory back to the system, to fault it in again
    // later, while a freed block is larger than any it has seen freed before.
    // One block of 16 MiB freed first, as in a program that has read a large
    // reply once, lets both sizes run on memory the process keeps, instead of
    // the larger alone paying for fresh pages every round.
    {
        std::vector<char> grande(16u << 20, 1);
        benchmark::DoNotOptimize(grande.data());
    }
    double ms1 = std::numeric_limits<double>::max(), ms10 = ms1;
    for (auto _ : state) {
        for (int rodada = 0; rodada < 11; ++rodada) {
            ms1 = std::min(ms1, medir(um));
            ms10 = std::min(ms10, medir(dez));
        }
    }
    state.counters["1x_ms"] = ms1;
    state.counters["10x_ms"] = ms10;
    state.counters["10x/1x"] = ms10 / ms1;
    state.counters["ate_12x"] = ms10 <= 12 * ms1 ? 1 : 0;
}

// A status reply whose envelope holds n "<" in a comment before the body.
std::string RespostaComMenores(size_t n) {
    return "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><!--" + std::string(n, '<') +
           "--><soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"
           "<retConsStatServ versao=\"4.00\"><cStat>107</cStat></retConsStatServ></nfeResultMsg></soap:Body>"
           "</soap:Envelope>";
}

// n and 10 n "<" through the cut the services make of a reply.
void BM_CorteSoapDeMenores(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    UmaEDezVezes(state, RespostaComMenores(n), RespostaComMenores(10 * n), [](const std::string& texto) {
        benchmark::DoNotOptimize(
            quorlen::nfecomp::PrimeiroConteudo(texto, {"nfeStatusServicoNF2Result", "nfeResultMsg"}));
    });
}

// A distribution reply of one summary whose issuer name is n "&".
std::string DistribuicaoComEComerciais(size_t n) {
    const std::string resumo =
        quorlen::platform::ReplaceAll(quorlen::bench::TextoDoExemplo("nfe_component/distribuicao/resNFe.xml"),
                                      "Padaria São João Ltda", std::string(n, '&'));
    return "<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>2</tpAmb>"
           "<cStat>138</cStat><xMotivo>Documento localizado</xMotivo><ultNSU>000000000000001</ultNSU>"
           "<maxNSU>000000000000001</maxNSU><loteDistDFeInt><docZip NSU=\"000000000000001\" "
           "schema=\"resNFe_v1.01.xsd\">" +
           quorlen::platform::EncodeBase64(quorlen::platform::CompressGzip(resumo)) +
           "</docZip></loteDistDFeInt></retDistDFeInt>";
}

// n and 10 n "&" in a name through the distribution reply's reader.
void BM_DistribuicaoDeEComerciais(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    UmaEDezVezes(state, DistribuicaoComEComerciais(n), DistribuicaoComEComerciais(10 * n),
                 [](const std::string& texto) {
                     quorlen::nfecomp::TRetDistDFeInt resposta("NFe");
                     resposta.Leitor.SetArquivo(texto);
                     resposta.LerXml();
                     benchmark::DoNotOptimize(resposta.docZip->Items(0).resDFe.xNome.size());
                 });
}

}  // namespace

BENCHMARK(BM_NFeRLista)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(hostis::kListas) - 1, 1), Sizes({1000, 10000, 25000})})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NFeRCdataDeMenores)->ArgsProduct({Sizes({100 << 10, 1 << 20})})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NFeRReferenciasDistintas)->ArgsProduct({Sizes({15000, 150000})})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeitorItens)->ArgsProduct({Sizes({8000, 80000})})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcNFeRecibo)->ArgsProduct({Sizes({2000, 20000})})->Unit(benchmark::kMillisecond);
// 64 Ki characters at 1x: the texts stay within the processor's caches at both
// sizes, so the ratio shows the work the reading does and not the trips of
// megabytes to memory.
BENCHMARK(BM_CorteSoapDeMenores)->Arg(64 << 10)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DistribuicaoDeEComerciais)->Arg(64 << 10)->Iterations(1)->Unit(benchmark::kMillisecond);
