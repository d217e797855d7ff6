/*
 * Finds two database addresses in one INI file: the store's, with a password chosen by a flag, and
 * the central server's. Both readers load the file afresh on each call. They differ on trouble:
 * LerConfiguracao turns a platform::Exception into mensagem, while LerServidorCentral lets it
 * through.
 */
#include "app/loja/ArquivoConfiguracao.h"

#include <filesystem>

#include "app/loja/ParametrosBanco.h"
#include "platform/Exception.h"
#include "platform/IniFile.h"
#include "platform/Text.h"

namespace quorlen::app {

namespace {

// Plain text joining, so pastaExe must end with its separator: "/loja" would give
// "/lojaTQCFGCFI.INI".
std::filesystem::path Arquivo(const std::string& pastaExe) { return pastaExe + kArquivoConfiguracao; }

}  // namespace

std::optional<TLocalBanco> LerConfiguracao(const std::string& pastaExe, std::string& mensagem) {
    mensagem.clear();
    const std::filesystem::path arquivo = Arquivo(pastaExe);
    std::error_code erro;
    if (!std::filesystem::exists(arquivo, erro)) {
        mensagem = "Não foi possível encontrar o arquivo TQCFGCFI.INI !";
        return std::nullopt;
    }
    try {
        platform::IniFile ini;
        ini.LoadFromFile(arquivo);
        std::string loja = ini.ReadString("LocalDados", "LOJA", "");
        const std::string senhaSegura = ini.ReadString("ModoSistema", "SenhaSegura", "Nao");
        if (const int barra = platform::Pos("|", loja); barra > 0) loja = platform::Copy(loja, 1, barra - 1);
        // The double backslash must go before the single one is looked for: "\\srv\loja|2",
        // already cut to "\\srv\loja", becomes "srv\loja" and splits at position 4 into "srv" and
        // "loja". Left in, it would put the separator at 1 and the host would be empty.
        loja = platform::ReplaceAll(loja, "\\\\", "");
        TLocalBanco local;
        if (const int separador = platform::Pos("\\", loja); separador > 0) {
            local.HostBanco = platform::Copy(loja, 1, separador - 1);
            local.NomeBanco = platform::Copy(loja, separador + 1, static_cast<int>(loja.size()));
        } else {
            local.NomeBanco = loja;
        }
        local.SenhaBanco = platform::UpperCaseText(senhaSegura) == "SIM" ? SenhaSeguraBanco() : SenhaPadraoBanco();
        return local;
    } catch (const platform::Exception& e) {
        mensagem = e.what();
        return std::nullopt;
    }
}

TServidorCentral LerServidorCentral(const std::string& pastaExe) {
    const std::filesystem::path arquivo = Arquivo(pastaExe);
    std::error_code erro;
    if (!std::filesystem::exists(arquivo, erro)) return {};
    platform::IniFile ini;
    ini.LoadFromFile(arquivo);
    return {platform::Trim(ini.ReadString(kSecaoCentral, "Host", "")),
            platform::Trim(ini.ReadString(kSecaoCentral, "Porta", ""))};
}

}  // namespace quorlen::app
