/*
 * Turns the keys of an INI section into text, numbers and dates, and writes values back as text.
 * Valor settles which key counts for texts, decimals, date-times and strict integers, so a present
 * but unusable text hides the keys after it; Inteiro alone goes on to later keys. The reader holds
 * its store by reference, so the store must outlive it.
 */
#include "fiscal/common/tabelas/IniArquivo.h"

#include "fiscal/common/xml/XmlTexto.h"
#include "platform/DateText.h"
#include "platform/Numbers.h"

namespace quorlen::common::tabelas::ini {

std::string LeitorIni::Secao(const Nomes& nomes, std::string_view numeros) const {
    std::string secao = std::string(nomes.descritivo) + std::string(numeros);
    // Without an alias the descriptive name is returned even when no such section exists; callers
    // test existence separately.
    if (nomes.alias.empty() || ini_.SectionExists(secao)) return secao;
    return std::string(nomes.alias) + std::string(numeros);
}

bool LeitorIni::Passa(const Teste& teste, const std::string& secao) const {
    using enum Teste::Tipo;
    switch (teste.tipo) {
        case Sempre:
            return true;
        case SecaoExiste:
            return ini_.SectionExists(secao);
        case Especial:
            return teste.especial(*this, secao);
        default:
            break;
    }
    const std::string* valor = Valor(secao, teste.chaves);
    if (valor == nullptr) return false;
    // Empty text passes here, but fails both kinds below.
    if (teste.tipo == DiferenteDeFIM) return *valor != "FIM";
    return !valor->empty() && (teste.tipo == Preenchido || *valor != "FIM");
}

const std::string* LeitorIni::Valor(const std::string& secao, const Chaves& chaves) const {
    for (std::string_view chave : chaves.nomes) {
        if (chave.empty()) break;
        if (const std::string* valor = ini_.Value(secao, chave)) return valor;
    }
    return nullptr;
}

bool LeitorIni::Inteiro(const std::string& secao, const Chaves& chaves, int32_t& valor) const {
    for (std::string_view chave : chaves.nomes) {
        if (chave.empty()) break;
        const std::string* texto = ini_.Value(secao, chave);
        // Text that does not convert moves on to the next key: "x" then "7" gives 7.
        if (texto != nullptr && platform::TryStrToInt(*texto, valor)) return true;
    }
    return false;
}

int32_t LeitorIni::InteiroEstrito(const std::string& secao, const Chaves& chaves) const {
    const std::string* texto = Valor(secao, chaves);
    // An absent key goes in as empty text, so it raises the same conversion error.
    return platform::StrToInt(texto != nullptr ? *texto : std::string());
}

double LeitorIni::Decimal(const std::string& secao, const Chaves& chaves, double padrao) const {
    const std::string* texto = Valor(secao, chaves);
    return texto != nullptr ? platform::TextoParaFloatPadrao(*texto, padrao) : padrao;
}

platform::TDateTime LeitorIni::DataHora(const std::string& secao, const Chaves& chaves,
                                        platform::TDateTime padrao) const {
    const std::string* texto = Valor(secao, chaves);
    // Unlike in Decimal, padrao covers only an absent key, not bad text.
    return texto != nullptr ? platform::TextoParaDataHoraSistema(*texto) : padrao;
}

void EscritorIni::Texto(const std::string& secao, std::string_view chave, std::string_view valor) {
    // The mark is dereferenced below only when this holds, which requires quebra_ to be set.
    const bool quebra = quebra_ && valor.find_first_of("\r\n") != std::string_view::npos;
    ini_.WriteString(secao, chave, quebra ? common::TrocarQuebraLinha(valor, *quebra_) : valor);
}

void EscritorIni::Valor(const std::string& secao, std::string_view chave, std::string_view valor) {
    ini_.WriteString(secao, chave, valor);
}

}  // namespace quorlen::common::tabelas::ini
