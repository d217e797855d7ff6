#include "fiscal/cfe_sat/ini/CFeIni.h"

#include <array>
#include <optional>

#include "fiscal/cfe_sat/cfe/campos/CamposInfCFe.h"
#include "fiscal/cfe_sat/ini/CFeIniSecoes.h"
#include "platform/Exception.h"
#include "platform/IniFile.h"

namespace quorlen::sat {

using namespace common::tabelas::ini;

namespace {

using cfeini::ContextoCFe;

// A row of infCFe's children written and read as the sections given.
template <std::span<const cfeini::SecaoCFe> (*Secoes)()>
constexpr LinhaIni<TCFe, ContextoCFe> NasSecoes() {
    return Propria<TCFe, ContextoCFe>(
        [](cfeini::LeituraCFe& l, const std::string& numeros, TCFe& cfe) { LerSecoes(l, cfe, Secoes(), numeros); },
        [](cfeini::EscritaCFe& e, const std::string& numeros, const TCFe& cfe) {
            EscreverSecoes(e, cfe, Secoes(), numeros);
        });
}

// infCFe's children in their table's order: the sections the form gives the
// Subgrupo rows' tables, and those of the groups with code of their own.
constexpr auto kGrupos = LinhasDe<campos::kInfCFe, ContextoCFe>()
                             .Por("det", NasSecoes<&cfeini::SecoesDosItens>())
                             .Por("pgto", NasSecoes<&cfeini::SecoesDosPagamentos>());

constexpr cfeini::SecaoCFe kGruposDoInfCFe = SoSubgrupos<kGrupos>();

// The coupon's sections in the writer's order, which the reader follows too:
// infCFe's, then its children's.
std::array<std::span<const cfeini::SecaoCFe>, 2> Documento() {
    return {cfeini::SecoesDoCabecalho(), std::span<const cfeini::SecaoCFe>(&kGruposDoInfCFe, 1)};
}

}  // namespace

const SecaoDeSubgrupo<cfeini::ContextoCFe>* cfeini::ContextoCFe::SecaoDaTabela(const common::tabelas::Colunas* tabela) {
    for (const auto& secoes :
         {cfeini::SubgruposDoCabecalho(), cfeini::SubgruposDosItens(), cfeini::SubgruposDoFechamento()})
        for (const SecaoDeSubgrupo<ContextoCFe>& secao : secoes)
            if (secao.tabela == tabela) return &secao;
    return nullptr;
}

std::string GerarIniCFe(const TCFe& CFe) {
    cfeini::EscritaCFe escrita(std::nullopt, cfeini::ContextoCFe(CFe));
    for (const auto& secoes : Documento()) EscreverSecoes(escrita, CFe, secoes, "");
    return escrita.Resultado();
}

bool TCFe::LoadFromIni(const std::string& IniArquivoOuString) {
    platform::IniFile ini;
    platform::CarregarIniDeTextoOuArquivo(ini, IniArquivoOuString);
    try {
        cfeini::LeituraCFe leitura(ini, cfeini::ContextoCFe(*this));
        for (const auto& secoes : Documento()) LerSecoes(leitura, *this, secoes, "");
    } catch (const platform::Exception&) {
        Clear();
        return false;
    }
    return true;
}

}  // namespace quorlen::sat
