// The signing goals on notes of 1, 100 and 990 items, in each allocator
// state: the component's signing of a note generated once, and its document
// set's per note, cost at most a fifth more than the facade's; the facade at
// most 15 % more than the native floor. Each pair is a bound near 1, so the
// four are timed in turn in one benchmark (bench/Pareado.h) rather than
// apart. The text each signed last is checked by the facade's verifier.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/ComponenteNFe.h"
#include "bench/EstadoDoAlocador.h"
#include "bench/Pareado.h"
#include "bench/PisoAssinatura.h"
#include "bench/Razoes.h"

namespace {

using namespace quorlen;
using bench::Alocador;

void BM_AssinaturaPareada(benchmark::State& state, Alocador alocador) {
    const std::string xml = bench::TextoDoComponente(static_cast<int>(state.range(0)));
    nfecomp::TDFeSSL ssl;
    bench::ConfigurarAssinante(ssl);
    std::string assinado;

    bench::ComponenteNFe umaNota;
    umaNota.nfe.NotasFiscais().LoadFromString(xml);
    nfecomp::NotaFiscal& nota = umaNota.nfe.NotasFiscais().Items(0);
    nota.GerarXML();

    bench::ComponenteNFe conjunto;
    nfecomp::TNotasFiscais& notas = conjunto.nfe.NotasFiscais();
    for (int i = 0; i < bench::kNotasDoConjunto; ++i) notas.LoadFromString(xml);
    for (int i = 0; i < bench::kNotasDoConjunto; ++i) notas.Items(i).GerarXML();

    const bench::PisoAssinatura piso;
    bench::MedirPareado(state,
                        {{"fachada_s", [&] { ssl.AssinarEm(assinado, xml, "NFe", "infNFe"); }},
                         {"nota_s", [&] { nota.Assinar(); }},
                         {"conjunto_s", [&] { notas.Assinar(); }, bench::kNotasDoConjunto},
                         {"piso_s", [&] { piso.Assinar(xml); }}},
                        bench::AntesDeCadaLado(alocador));
    const std::string* assinados[] = {&assinado, &nota.XMLAssinado(),
                                      &notas.Items(bench::kNotasDoConjunto - 1).XMLAssinado()};
    for (const std::string* texto : assinados)
        if (!bench::AssinaturaConfere(state, *texto)) return;
}
// A note of 990 items takes a quarter of a second to go round the four: each
// repetition runs long enough to give each order a few rounds.
[[maybe_unused]] const bool kAssinaturaPareada =
    bench::NosDoisEstados("BM_AssinaturaPareada", BM_AssinaturaPareada, 1.5);

std::vector<bench::Razao> RazoesDaAssinatura() {
    std::vector<bench::Razao> razoes;
    for (const char* estado : {"morno", "aparado"}) {
        for (const char* itens : {"1", "100", "990"}) {
            const std::string nome = std::string("BM_AssinaturaPareada/") + estado + "/" + itens;
            const std::string rotulo = std::string(", ") + itens + " itens, alocador " + estado;
            const bench::LadoRazao fachada{nome, 1, "fachada_s"};
            razoes.push_back(
                {"NotaFiscal.Assinar, gerada uma vez / fachada" + rotulo, {nome, 1, "nota_s"}, fachada, 1.2});
            razoes.push_back(
                {"NotasFiscais.Assinar, por nota / fachada" + rotulo, {nome, 1, "conjunto_s"}, fachada, 1.2});
            razoes.push_back({"fachada / piso nativo" + rotulo, fachada, {nome, 1, "piso_s"}, 1.15});
        }
    }
    return razoes;
}
[[maybe_unused]] const bool kRazoes = bench::RegistrarRazoes(RazoesDaAssinatura());

}  // namespace
