/*
 * Converts a note to INI text and back by walking one shared list of section tables, so both
 * directions visit the same groups. The context given to each walk supplies configuration and note
 * data for defaults and conditions.
 */
#include "fiscal/nfe_component/ini/NFeIni.h"

#include <array>

#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/nfe_component/componente/NFeException.h"
#include "fiscal/nfe_component/ini/NFeIniSecoes.h"
#include "platform/IniFile.h"

namespace quorlen::nfecomp {

using namespace common::tabelas::ini;

namespace {

// The document's sections in the writer's order, which the reader follows too.
std::array<std::span<const Secao<nfe::TNFe, ini::Contexto>>, 8> Documento() {
    // Dropping an entry without lowering the size still compiles and leaves an empty span at the
    // end.
    return {ini::SecoesDoCabecalho(),    ini::SecoesDosItens(), ini::SecoesDosTotais(),  ini::SecoesDoTransportador(),
            ini::SecoesDosAutorizados(), ini::SecoesDaCarga(),  ini::SecoesDaCobranca(), ini::SecoesDosAdicionais()};
}

}  // namespace

// Tables match by address, so an equal copy is not found; null means no list names the table.
const SecaoDeSubgrupo<ini::Contexto>* ini::Contexto::SecaoDaTabela(const common::tabelas::Colunas* tabela) {
    for (const auto& secoes : {ini::SubgruposDosItens(), ini::SubgruposDoTransportador(), ini::SubgruposDosTotais(),
                               ini::SubgruposDoImposto(), ini::SubgruposDaCobranca(), ini::SubgruposDosAdicionais()})
        for (const SecaoDeSubgrupo<Contexto>& secao : secoes)
            if (secao.tabela == tabela) return &secao;
    return nullptr;
}

void LerNFeIni(const std::string& textoOuArquivo, nfe::TNFe& nfe, const TConfiguracoesNFeIni& configuracoes) {
    platform::IniFile texto;
    platform::CarregarIniDeTextoOuArquivo(texto, textoOuArquivo);
    ini::Leitura leitura(texto, ini::Contexto(configuracoes, nfe));
    // Order matters to defaults: a cMunFG still 0 after Identificacao can take the emitter's cMun,
    // say 3550308, only because the emitter's address was read before.
    for (const auto& secoes : Documento()) LerSecoes(leitura, nfe, secoes, "");
}

std::string GerarNFeIni(const nfe::TNFe& nfe, const TConfiguracoesNFeIni& configuracoes) {
    // Checked before any section is written, so a refused note yields no partial text.
    if (!common::ChaveAcessoValida(nfe.infNFe.ID)) {
        throw EDAZoNFeException(nfe::ModeloDFParaSigla(configuracoes.ModeloDF) +
                                " Inconsistente para gerar INI. Chave Inválida.");
    }
    ini::Escrita escrita(configuracoes.QuebradeLinha, ini::Contexto(configuracoes, nfe));
    for (const auto& secoes : Documento()) EscreverSecoes(escrita, nfe, secoes, "");
    return escrita.Resultado();
}

}  // namespace quorlen::nfecomp
