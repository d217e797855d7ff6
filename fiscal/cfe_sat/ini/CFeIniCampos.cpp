/*
 * Converts the model's values to INI text and back, one pair of rules per member type, and builds
 * the numbered section names.
 */
#include "fiscal/cfe_sat/ini/CFeIniCampos.h"

#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::sat::cfeini {

// Secao("Produto", 7) gives Produto007.
std::string Secao(std::string_view nome, int n) { return std::string(nome) + platform::IntToStrZero(n, 3); }

// Secao("OBSFISCODET", 2, 1) gives OBSFISCODET002001.
std::string Secao(std::string_view nome, int n, int k) { return Secao(nome, n) + platform::IntToStrZero(k, 3); }

// A key that is present but empty still wins and returns an empty text; nullopt means that no key
// was found.
std::optional<std::string> Valor(const IniFile& ini, std::string_view secao, std::span<const std::string_view> chaves) {
    for (std::string_view chave : chaves) {
        if (!chave.empty() && ini.ValueExists(secao, chave)) return ini.ReadString(secao, chave, "");
    }
    return std::nullopt;
}

std::string TextoMoeda(Currency valor) { return valor.ToString(); }

std::string TextoReal(double valor) { return platform::FloatToStr(valor); }

double LerReal(const std::string& texto) { return platform::TextoParaFloatPadrao(texto, 0); }

Currency LerMoeda(const std::string& texto) { return Currency::FromDouble(LerReal(texto)); }

void Guardar(std::string& membro, const std::string& texto) { membro = texto; }

// The member's current value is the default, which is how text that is no number leaves it
// unchanged.
void Guardar(int32_t& membro, const std::string& texto) { membro = platform::StrToIntDef(texto, membro); }

void Guardar(Currency& membro, const std::string& texto) { membro = LerMoeda(texto); }

void Guardar(double& membro, const std::string& texto) { membro = LerReal(texto); }

}  // namespace quorlen::sat::cfeini
