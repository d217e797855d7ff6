// Writing and reading an NF-e's worth of fields through the text XML family,
// timed in turn with plain parses of the same text by libxml2 and by pugixml:
// seconds per document of each for 1, 100 and 990 items, and the ratios after
// the table.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/Medidas.h"
#include "bench/Razoes.h"
#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/common/leitura/Leitor.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"

namespace {

using quorlen::bench::MedirComAnalises;
using quorlen::bench::TamanhosDeDocumento;

using quorlen::common::TGerador;
using quorlen::common::TLeitor;
using quorlen::platform::Currency;
using T = quorlen::common::TpcnTipoCampo;

// Roughly the fields of one NF-e item with its product and ICMS groups.
void EscreverDocumento(TGerador& g, int itens) {
    // As the NF-e writer does: groups opened with attributes stay off the path.
    g.IgnorarTagNivel = "|NFe xmlns|infNFe|";
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.clear();
    g.wGrupo("NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    g.wGrupo("infNFe versao=\"4.00\" Id=\"NFe35240311222333000181550010000000011000000015\"");
    g.wGrupo("ide", "B01");
    g.wCampo(T::tcInt, "B02", "cUF", 2, 2, 1, 35);
    g.wCampo(T::tcStr, "B04", "natOp", 1, 60, 1, "VENDA DE MERCADORIA");
    g.wCampo(T::tcDatHor, "B09", "dhEmi", 19, 19, 1, quorlen::platform::EncodeDateTime(2024, 3, 5, 14, 7, 9));
    g.wGrupo("/ide");
    for (int i = 1; i <= itens; ++i) {
        g.wGrupo("det nItem=\"" + std::to_string(i) + "\"", "H01");
        g.wGrupo("prod", "I01");
        g.wCampo(T::tcStr, "I02", "cProd", 1, 60, 1, "PROD" + std::to_string(i));
        g.wCampo(T::tcStr, "I03", "cEAN", 0, 14, 1, "SEM GTIN");
        g.wCampo(T::tcStr, "I04", "xProd", 1, 120, 1, "Produto de teste número " + std::to_string(i));
        g.wCampo(T::tcStr, "I05", "NCM", 2, 8, 1, "22030000");
        g.wCampo(T::tcInt, "I08", "CFOP", 4, 4, 1, 5102);
        g.wCampo(T::tcStr, "I09", "uCom", 1, 6, 1, "UN");
        g.wCampo(T::tcDe4, "I10", "qCom", 1, 11, 1, Currency::FromScaled(20000));
        g.wCampo(T::tcDe10, "I10a", "vUnCom", 1, 11, 1, 4.99);
        g.wCampo(T::tcDe2, "I11", "vProd", 1, 13, 1, Currency::FromScaled(99800));
        g.wCampo(T::tcStr, "I12", "cEANTrib", 0, 14, 1, "SEM GTIN");
        g.wCampo(T::tcStr, "I13", "uTrib", 1, 6, 1, "UN");
        g.wCampo(T::tcDe4, "I14", "qTrib", 1, 11, 1, Currency::FromScaled(20000));
        g.wCampo(T::tcDe10, "I14a", "vUnTrib", 1, 11, 1, 4.99);
        g.wCampo(T::tcInt, "I17b", "indTot", 1, 1, 1, 1);
        g.wGrupo("/prod");
        g.wGrupo("imposto", "M01");
        g.wGrupo("ICMS", "N01");
        g.wGrupo("ICMS00", "N02");
        g.wCampo(T::tcStr, "N11", "orig", 1, 1, 1, "0");
        g.wCampo(T::tcStr, "N12", "CST", 2, 2, 1, "00");
        g.wCampo(T::tcDe2, "N15", "vBC", 1, 13, 1, Currency::FromScaled(99800));
        g.wCampo(T::tcDe4, "N16", "pICMS", 1, 5, 1, Currency::FromScaled(180000));
        g.wCampo(T::tcDe2, "N17", "vICMS", 1, 13, 1, Currency::FromScaled(17964));
        g.wGrupo("/ICMS00");
        g.wGrupo("/ICMS");
        g.wGrupo("/imposto");
        g.wGrupo("/det");
    }
    g.wGrupo("total", "W01");
    g.wCampo(T::tcDe2, "W16", "vNF", 1, 13, 1, Currency::FromScaled(99800LL * itens));
    g.wGrupo("/total");
    g.wGrupo("/infNFe");
    g.wGrupo("/NFe");
}

double LerDocumento(TLeitor& l, const std::string& texto) {
    l.SetArquivo(texto);
    double soma = 0;
    l.rExtrai(1, "infNFe");
    l.rExtrai(2, "ide");
    soma += l.rCampo(T::tcInt, "cUF").AsInteger();
    soma += l.rCampo(T::tcDatHor, "dhEmi").AsFloat();
    for (int i = 1; !l.rExtrai(2, "det", "", i).empty(); ++i) {
        l.rExtrai(3, "prod");
        soma += l.rCampo(T::tcStr, "cProd").AsString().size();
        soma += l.rCampo(T::tcStr, "xProd").AsString().size();
        soma += l.rCampo(T::tcInt, "CFOP").AsInteger();
        soma += l.rCampo(T::tcDe4, "qCom").AsFloat();
        soma += l.rCampo(T::tcDe10, "vUnCom").AsFloat();
        soma += l.rCampo(T::tcDe2, "vProd").AsFloat();
        soma += l.rCampo(T::tcStr, "NCM").AsString().size();
        soma += l.rCampo(T::tcDe4, "qTrib").AsFloat();
        l.rExtrai(3, "ICMS");
        soma += l.rCampo(T::tcStr, "CST").AsString().size();
        soma += l.rCampo(T::tcDe2, "vBC").AsFloat();
        soma += l.rCampo(T::tcDe4, "pICMS").AsFloat();
        soma += l.rCampo(T::tcDe2, "vICMS").AsFloat();
    }
    l.rExtrai(2, "total");
    return soma + l.rCampo(T::tcDe2, "vNF").AsFloat();
}

std::string Documento(int itens) {
    TGerador g;
    EscreverDocumento(g, itens);
    return g.ArquivoFormatoXML;
}

// Each timed in turn with the parses of the text written (MedirComAnalises).
void BM_GeradorEscreve(benchmark::State& state) {
    const int itens = static_cast<int>(state.range(0));
    TGerador g;
    MedirComAnalises(
        state, Documento(itens),
        [&] {
            EscreverDocumento(g, itens);
            benchmark::DoNotOptimize(g.ArquivoFormatoXML.data());
        },
        false);
}

void BM_LeitorLe(benchmark::State& state) {
    const std::string texto = Documento(static_cast<int>(state.range(0)));
    TLeitor l;
    MedirComAnalises(
        state, texto, [&] { benchmark::DoNotOptimize(LerDocumento(l, texto)); }, true);
}

// The field writer and reader over each parse of the same text, bounded by
// the goals: writing at most 0.8x libxml2's parse, reading at most half of it
// and at most 4x pugixml's.
std::vector<quorlen::bench::Razao> RazoesDosCampos() {
    using quorlen::bench::RazoesPorTamanho;
    std::vector<quorlen::bench::Razao> razoes;
    RazoesPorTamanho(razoes, "campos escritos / libxml2", "BM_GeradorEscreve", "medida_s", "libxml2_s", 0.8);
    RazoesPorTamanho(razoes, "campos lidos / libxml2", "BM_LeitorLe", "medida_s", "libxml2_s", 0.5);
    RazoesPorTamanho(razoes, "campos lidos / pugixml", "BM_LeitorLe", "medida_s", "pugixml_s", 4.0);
    return razoes;
}
[[maybe_unused]] const bool kRazoes = quorlen::bench::RegistrarRazoes(RazoesDosCampos());

}  // namespace

BENCHMARK(BM_GeradorEscreve)->Apply(TamanhosDeDocumento);
BENCHMARK(BM_LeitorLe)->Apply(TamanhosDeDocumento);
