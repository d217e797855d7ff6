/*
 * Looks municipalities up by code or by name in one table object shared by the whole process. Both
 * look-ups get the table through ObterTabelaIBGE, which also points it at the folder asked for,
 * and then take the first row the search left in it. Those rows belong to the table and the next
 * search replaces them, so the results are returned as copies.
 */
#include "fiscal/common/Municipios.h"

#include <filesystem>
#include <memory>

#include "fiscal/common/DFeException.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "platform/Numbers.h"
#include "platform/ProgramFolder.h"
#include "platform/Text.h"

namespace quorlen::common {

namespace {

constexpr const char* kArquivoPadrao = "DAZoIBGE.txt";

std::unique_ptr<TDAZoIBGE> tabelaIBGE;

// A blank folder means the program's own, as an empty one does.
std::string_view PastaOuPrograma(std::string_view pastaCache) {
    return platform::Trim(pastaCache).empty() ? std::string_view() : pastaCache;
}

}  // namespace

TDAZoIBGE& ObterTabelaIBGE(std::string_view pastaCache) {
    if (!tabelaIBGE) tabelaIBGE = std::make_unique<TDAZoIBGE>();
    const std::filesystem::path pasta = pastaCache.empty() ? platform::ProgramFolder()
                                                           : std::filesystem::path(std::string(pastaCache));
    // Only the folder changes: a table at "/a/lista.txt" asked for folder "/b" moves to
    // "/b/lista.txt".
    std::filesystem::path arquivo = std::filesystem::path(tabelaIBGE->CacheArquivo()).filename();
    if (arquivo.empty()) arquivo = kArquivoPadrao;
    tabelaIBGE->SetCacheArquivo((pasta / arquivo).string());
    return *tabelaIBGE;
}

std::string BuscarMunicipioPorCodigo(int codigo, std::string& uf, std::string_view pastaCache,
                                     bool levantarExcecao) {
    uf.clear();
    // The state code is the first two digits, so 3550308 is checked as 35.
    if (!CodigoUFValido(platform::StrToIntDef(platform::Copy(std::to_string(codigo), 1, 2), 0))) return {};
    try {
        TDAZoIBGE& tabela = ObterTabelaIBGE(PastaOuPrograma(pastaCache));
        if (tabela.BuscarPorCodigo(codigo) > 0) {
            uf = tabela.Cidades().front().UF;
            return tabela.Cidades().front().Municipio;
        }
    } catch (const std::exception& e) {
        // When the error is not passed on, uf is still empty, since it is set only after a search
        // that found a row.
        if (levantarExcecao) throw EDAZoDFeException(e.what());
    }
    return {};
}

int BuscarCodigoMunicipio(std::string_view municipio, std::string_view uf, std::string_view pastaCache) {
    TDAZoIBGE& tabela = ObterTabelaIBGE(PastaOuPrograma(pastaCache));
    return tabela.BuscarPorNome(municipio, uf, false) > 0 ? tabela.Cidades().front().CodMunicipio : 0;
}

}  // namespace quorlen::common
