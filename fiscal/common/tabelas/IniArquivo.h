#pragma once
// Internal to fiscal/common/tabelas, fiscal/nfe_component, fiscal/cfe_sat: what
// the INI forms' rows (IniCampos.h) read from and write to. The reader's side
// holds the rules every key follows (first present key of a list wins, whole
// numbers that are not whole numbers count as absent, decimals with "." or
// ","), the writer's side the forms the values are written in; each is joined
// to the form's context C (LeituraCom, EscritaCom), what its defaults and
// conditions see.
//
// A context says, as kAusenteMantem, what a row does when none of its keys is
// present: false takes the row's default (the kind's empty value when it has
// none), true keeps what the member holds unless the row has a default of its
// own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/DateTime.h"
#include "platform/IniFile.h"

namespace quorlen::common::tabelas::ini {

class LeitorIni;

// Up to three key names of one field, by precedence; none for a field that is
// not read.
struct Chaves {
    std::string_view nomes[3] = {};

    constexpr bool Vazia() const { return nomes[0].empty(); }
};

// A section's names: one name, or a descriptive name with a tag alias (the
// reader takes the descriptive one when a section of that name exists, else
// the alias); the writer's name when it is neither of them.
struct Nomes {
    std::string_view descritivo;
    std::string_view alias = {};
    std::string_view escrita = {};

    constexpr std::string_view Escrita() const { return escrita.empty() ? descritivo : escrita; }
};

// When the reader takes a section, or the entry of a family at one number.
struct Teste {
    enum class Tipo {
        Sempre,
        SecaoExiste,
        // The first present key, "FIM" when none is, holds anything but "FIM".
        DiferenteDeFIM,
        // The first present key holds a non-empty text.
        Preenchido,
        // The first present key holds a non-empty text other than "FIM".
        PreenchidoNaoFIM,
        Especial,
    };
    Tipo tipo = Tipo::Sempre;
    Chaves chaves = {};
    bool (*especial)(const LeitorIni&, const std::string& secao) = nullptr;
};

constexpr Teste SecaoExiste() { return {Teste::Tipo::SecaoExiste}; }
constexpr Teste DiferenteDeFIM(std::string_view a, std::string_view b = {}) {
    return {Teste::Tipo::DiferenteDeFIM, {a, b}};
}
constexpr Teste Preenchido(std::string_view a, std::string_view b = {}) { return {Teste::Tipo::Preenchido, {a, b}}; }
constexpr Teste PreenchidoNaoFIM(std::string_view a, std::string_view b = {}) {
    return {Teste::Tipo::PreenchidoNaoFIM, {a, b}};
}
constexpr Teste Especial(bool (*teste)(const LeitorIni&, const std::string&)) {
    return {Teste::Tipo::Especial, {}, teste};
}

// The store as the reader's rules see it.
class LeitorIni {
public:
    explicit LeitorIni(const platform::IniFile& ini) : ini_(ini) {}

    // The section the reader takes for the names followed by the numbers.
    std::string Secao(const Nomes& nomes, std::string_view numeros) const;
    bool SecaoExiste(const std::string& secao) const { return ini_.SectionExists(secao); }
    bool Passa(const Teste& teste, const std::string& secao) const;

    // The text of the first key present; nullptr when none is.
    const std::string* Valor(const std::string& secao, const Chaves& chaves) const;
    // The first key holding a whole number gives it; false when none does.
    bool Inteiro(const std::string& secao, const Chaves& chaves, int32_t& valor) const;
    // The first key present must hold a whole number: EConvertError otherwise,
    // also when no key is present.
    int32_t InteiroEstrito(const std::string& secao, const Chaves& chaves) const;
    // The first key present, "." or "," as separator; padrao when no key is
    // present or the text does not convert.
    double Decimal(const std::string& secao, const Chaves& chaves, double padrao) const;
    // The first key present; "0" and "" give the zero date-time, a text that
    // is no date raises EConvertError. padrao when no key is present.
    platform::TDateTime DataHora(const std::string& secao, const Chaves& chaves, platform::TDateTime padrao) const;

private:
    const platform::IniFile& ini_;
};

// The store the writer fills.
class EscritorIni {
public:
    // quebra is the mark a line break of a text is written as; none writes
    // texts as they stand.
    explicit EscritorIni(std::optional<std::string> quebra) : quebra_(std::move(quebra)) {}

    // A text, its line breaks written as the mark.
    void Texto(const std::string& secao, std::string_view chave, std::string_view valor);
    // A number, date or code, as it is.
    void Valor(const std::string& secao, std::string_view chave, std::string_view valor);
    // Sections and keys in the order of their first write, lines ended by CR LF.
    std::string Resultado() const { return ini_.Text(); }

private:
    std::optional<std::string> quebra_;
    platform::IniFile ini_;
};

// The reader and the writer of a form with its context C.
template <typename C>
class LeituraCom : public LeitorIni, public C {
public:
    LeituraCom(const platform::IniFile& ini, C contexto) : LeitorIni(ini), C(std::move(contexto)) {}
};

template <typename C>
class EscritaCom : public EscritorIni, public C {
public:
    EscritaCom(std::optional<std::string> quebra, C contexto)
        : EscritorIni(std::move(quebra)), C(std::move(contexto)) {}
};

}  // namespace quorlen::common::tabelas::ini
