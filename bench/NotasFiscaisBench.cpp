// The NF-e component's document set on notes of 1, 100 and 990 items:
// documents loaded, generated and signed, signed as generated once, and
// validated per second (the raw libxml2 parse and the signing floors run in
// the same binary), and one signed document written again and again, whose
// later writes must cost what the first did.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/DocumentosNFe.h"
#include "bench/EstadoDoAlocador.h"
#include "bench/Medidas.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/componente/NFeException.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace quorlen;
using bench::PorDocumento;
using bench::TamanhosDeDocumento;

// A component that signs with the test A1 and validates against the
// official package, saving nothing.
class Componente {
public:
    Componente() {
        nfecomp::TDFeSSL& ssl = nfe.SSL();
        ssl.SetSSLCryptLib(nfecomp::TSSLCryptLib::cryOpenSSL);
        ssl.SetSSLXmlSignLib(nfecomp::TSSLXmlSignLib::xsLibXml2);
        ssl.SetDadosPFX(bench::Pfx());
        ssl.SetSenha(bench::kSenha);
        nfe.Configuracoes().Arquivos().SetPathSchemas(test::SchemaPath("nfe_PL_009_V4").string());
        nfe.Configuracoes().Arquivos().Salvar = false;
    }
    nfecomp::TDAZoNFe nfe;
};

std::string TextoNFe(int itens) {
    nfe::TNFe nfe;
    bench::DocumentoNFe(nfe, itens);
    nfe.Emit.CNPJCPF = test::kCnpjA1;
    nfe::TNFeW escritor(nfe);
    escritor.GerarXml();
    return escritor.Gerador.ArquivoFormatoXML;
}

void BM_NotasFiscaisCarregar(benchmark::State& state) {
    const std::string xml = TextoNFe(static_cast<int>(state.range(0)));
    Componente componente;
    for (auto _ : state) {
        componente.nfe.NotasFiscais().Clear();
        benchmark::DoNotOptimize(componente.nfe.NotasFiscais().LoadFromString(xml));
    }
    PorDocumento(state, xml.size());
}
BENCHMARK(BM_NotasFiscaisCarregar)->Apply(TamanhosDeDocumento);

void BM_LibXml2Analisar(benchmark::State& state) {
    bench::AnalisarComLibXml2(state, TextoNFe(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LibXml2Analisar)->Apply(TamanhosDeDocumento);

// Generation and signature together: a model changed since its text was
// made is written again before it is signed.
void BM_NotaFiscalGerarEAssinar(benchmark::State& state) {
    const std::string xml = TextoNFe(static_cast<int>(state.range(0)));
    Componente componente;
    componente.nfe.NotasFiscais().LoadFromString(xml);
    nfecomp::NotaFiscal& nota = componente.nfe.NotasFiscais().Items(0);
    bool alterna = false;
    for (auto _ : state) {
        nota.NFe().InfAdic.infCpl = (alterna = !alterna) ? "Pedido 1" : "Pedido 2";
        nota.Assinar();
    }
    PorDocumento(state, nota.XMLAssinado().size());
}
BENCHMARK(BM_NotaFiscalGerarEAssinar)->Apply(TamanhosDeDocumento);

// Signing a document generated once: the text the note holds is signed as it
// stands, as the facade signs it (BM_AssinarNFe); the last signature is
// checked.
void BM_NotaFiscalAssinar(benchmark::State& state, bench::Alocador alocador) {
    Componente componente;
    componente.nfe.NotasFiscais().LoadFromString(TextoNFe(static_cast<int>(state.range(0))));
    nfecomp::NotaFiscal& nota = componente.nfe.NotasFiscais().Items(0);
    nota.GerarXML();
    for (auto _ : state) {
        bench::PrepararAlocador(state, alocador);
        nota.Assinar();
    }
    if (bench::AssinaturaConfere(state, nota.XMLAssinado())) PorDocumento(state, nota.XMLAssinado().size());
}
[[maybe_unused]] const bool kNotaFiscalAssinar = bench::NosDoisEstados("BM_NotaFiscalAssinar", BM_NotaFiscalAssinar);

// The document set signing its notes, each generated once, in one call; an
// iteration signs kNotasDoConjunto notes.
void BM_NotasFiscaisAssinar(benchmark::State& state, bench::Alocador alocador) {
    Componente componente;
    nfecomp::TNotasFiscais& notas = componente.nfe.NotasFiscais();
    const std::string xml = TextoNFe(static_cast<int>(state.range(0)));
    for (int i = 0; i < bench::kNotasDoConjunto; ++i) notas.LoadFromString(xml);
    for (int i = 0; i < bench::kNotasDoConjunto; ++i) notas.Items(i).GerarXML();
    for (auto _ : state) {
        bench::PrepararAlocador(state, alocador);
        notas.Assinar();
    }
    const std::string& ultima = notas.Items(bench::kNotasDoConjunto - 1).XMLAssinado();
    if (!bench::AssinaturaConfere(state, ultima)) return;
    state.counters["docs/s"] = benchmark::Counter(static_cast<double>(state.iterations() * bench::kNotasDoConjunto),
                                                  benchmark::Counter::kIsRate);
}
[[maybe_unused]] const bool kNotasFiscaisAssinar =
    bench::NosDoisEstados("BM_NotasFiscaisAssinar", BM_NotasFiscaisAssinar);

// Schema validations per second; the schema is compiled, and the document
// proved valid, before the timing: a document that fails would time the
// failure path.
void BM_NotaFiscalValidar(benchmark::State& state) {
    Componente componente;
    componente.nfe.NotasFiscais().LoadFromString(TextoNFe(static_cast<int>(state.range(0))));
    nfecomp::NotaFiscal& nota = componente.nfe.NotasFiscais().Items(0);
    nota.Assinar();
    try {
        nota.Validar();
    } catch (const nfecomp::EDAZoNFeException&) {
        state.SkipWithError(("the document does not validate: " + nota.ErroValidacaoCompleto()).c_str());
        return;
    }
    for (auto _ : state) nota.Validar();
    PorDocumento(state, nota.XMLAssinado().size());
}
BENCHMARK(BM_NotaFiscalValidar)->Apply(TamanhosDeDocumento);

// One signed one-item document written 1,000 times: the first and the last
// writing's microseconds and the signature block's alerts after the last.
void BM_MilEscritasDaMesmaNota(benchmark::State& state) {
    Componente componente;
    componente.nfe.NotasFiscais().LoadFromString(TextoNFe(1));
    nfecomp::NotaFiscal& nota = componente.nfe.NotasFiscais().Items(0);
    nota.Assinar();
    using Relogio = std::chrono::steady_clock;
    double primeira = 0, ultima = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const auto inicio = Relogio::now();
            benchmark::DoNotOptimize(nota.GerarXML());
            const double us = std::chrono::duration<double, std::micro>(Relogio::now() - inicio).count();
            if (i == 0) primeira = us;
            ultima = us;
        }
    }
    state.counters["primeira_us"] = primeira;
    state.counters["ultima_us"] = ultima;
    state.counters["alertas"] = static_cast<double>(nota.NFe().signature.Gerador.ListaDeAlertas.size());
}
BENCHMARK(BM_MilEscritasDaMesmaNota)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
