#include "fiscal/cfe_sat/ini/CFeIni.h"

#include <array>
#include <optional>

#include "fiscal/cfe_sat/ini/CFeIniSecoes.h"
#include "platform/Exception.h"
#include "platform/IniFile.h"

namespace quorlen::sat {

using namespace common::tabelas::ini;

namespace {

// The coupon's sections in the writer's order, which the reader follows too.
std::array<std::span<const cfeini::SecaoCFe>, 3> Documento() {
    return {cfeini::SecoesDoCabecalho(), cfeini::SecoesDosItens(), cfeini::SecoesDoFechamento()};
}

}  // namespace

const SecaoDeSubgrupo<cfeini::ContextoCFe>* cfeini::ContextoCFe::SecaoDaTabela(const common::tabelas::Colunas* tabela) {
    for (const auto& secoes : {cfeini::SubgruposDoCabecalho(), cfeini::SubgruposDoFechamento()})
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
