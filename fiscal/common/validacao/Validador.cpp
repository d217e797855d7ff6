/*
 * Validates or formats an identifier by cleaning its text and dispatching on its kind through one
 * table that pairs a check with a formatter. A check returns nothing: it works on fsDocto and
 * fails by leaving text in fsMsgErro, which Validar empties beforehand and reads afterwards.
 * Formatting shares the cleaning and the table but leaves the stored result alone. The free
 * functions at the end wrap a validator made for the call and answer with its message.
 */
#include "fiscal/common/validacao/Validador.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::common {

namespace {

// Formatting of a kind: the cleaned text and the complement (the UF).
using Formatador = std::string (*)(std::string_view limpo, std::string_view complemento);

// The mask is a template argument so that each instantiation is a plain function whose address
// fits a Formatador slot.
template <std::string (*Mascara)(std::string_view)>
std::string SemComplemento(std::string_view limpo, std::string_view) {
    return Mascara(limpo);
}

std::string Limpo(std::string_view limpo, std::string_view) { return std::string(limpo); }

// Length of the UTF-8 sequence that starts with lead.
size_t TamanhoSequencia(unsigned char lead) {
    // Tested from the highest down, since a longer lead also passes the lower limits: 0xC3 gives
    // 2. A stray continuation byte gives 1, so the caller's loop still advances.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

struct TDAZoValidador::TipoInfo {
    const char* nome;  // as the empty-document message names the kind
    void (TDAZoValidador::*validar)();
    Formatador formatar;
};

const TDAZoValidador::TipoInfo* TDAZoValidador::InfoDe(TDAZoValTipoDocto tipo) {
    // In the enumeration's order.
    static const TipoInfo kTipos[] = {
        {"CPF", &TDAZoValidador::ValidarCPF, SemComplemento<MascararCPF>},
        {"CNPJ", &TDAZoValidador::ValidarCNPJ, SemComplemento<MascararCNPJ>},
        {"UF", &TDAZoValidador::ValidarSiglaUF, Limpo},
        {"Inscrição Estadual", &TDAZoValidador::ValidarIE, MascararIE},
        {"Número de Cheque", &TDAZoValidador::ValidarCheque, SemComplemento<MascararCheque>},
        {"PIS", &TDAZoValidador::ValidarPIS, SemComplemento<MascararPIS>},
        {"CEP", &TDAZoValidador::ValidarCEP, SemComplemento<MascararCEP>},
        {"Número de Cartão", &TDAZoValidador::ValidarCartao, Limpo},
        {"SUFRAMA", &TDAZoValidador::ValidarSuframa, SemComplemento<MascararSUFRAMA>},
        {"GTIN", &TDAZoValidador::ValidarGTIN, Limpo},
        {"Renavam", &TDAZoValidador::ValidarRenavam, Limpo},
        {"E-Mail", &TDAZoValidador::ValidarEmail, Limpo},
        {"Carteira Nacional de Habilitação", &TDAZoValidador::ValidarCNH, Limpo},
        {"Prefixo do Código GTIN", &TDAZoValidador::ValidarPrefixoGTIN, Limpo},
        {"CAEPF", &TDAZoValidador::ValidarCAEPF, SemComplemento<MascararCAEPF>},
        {"Placa", &TDAZoValidador::ValidarPlaca, SemComplemento<MascararPlaca>},
        {"Número Cartão Nacional do SUS", &TDAZoValidador::ValidarCNS, Limpo},
    };
    // Rows are found by position, so a new kind needs its row at the same place as in the
    // enumeration; this compares only the totals and does not notice two rows swapped.
    static_assert(std::size(kTipos) == static_cast<size_t>(TDAZoValTipoDocto::docCNS) + 1);
    // A negative value turns into a huge index here, so the one comparison below covers both ends.
    const auto index = static_cast<size_t>(tipo);
    return index < std::size(kTipos) ? &kTipos[index] : nullptr;
}

TDAZoValidador::TDAZoValidador(platform::TDAZoComponent* owner)
    : platform::TDAZoComponent(owner), fsModulo(std::make_unique<TDAZoCalcDigito>()) {}

TDAZoValidador::~TDAZoValidador() = default;

void TDAZoValidador::SetDocumento(std::string_view value) {
    if (value == fsDocumento) return;
    fsDocumento = value;
    // An empty message reads as valid, so an unchecked document must carry some text.
    fsMsgErro = "Função Validar não foi chamada";
    fsDigitoCalculado.clear();
    fsDocto = LimparDocumento(fsDocumento);
}

std::string TDAZoValidador::MsgErro() const { return fsMsgErro; }

void TDAZoValidador::SetModulo(std::unique_ptr<TDAZoCalcDigito> value) {
    if (!value) return;
    // Both pointers hold the same engine here; letting the parameter destroy it would leave
    // fsModulo dangling.
    if (value.get() == fsModulo.get()) {
        // The caller handed back the engine we own: keep one owner.
        static_cast<void>(value.release());
        return;
    }
    // The old engine dies here, so a reference obtained earlier from Modulo() must not be used
    // afterwards.
    fsModulo = std::move(value);
}

std::string TDAZoValidador::LimparDocumento(std::string_view texto) const {
    // An e-mail keeps its dots, hyphens and letter case, which the cleaning below would alter.
    if (fsTipoDocto == TDAZoValTipoDocto::docEmail) return platform::Trim(texto);

    std::string limpo;
    limpo.reserve(texto.size());
    // Whole characters are compared, so a non-ASCII IgnorarChar never cuts
    // a multi-byte character in two.
    for (size_t i = 0; i < texto.size();) {
        // The min keeps a sequence cut short by the end of the text within bounds.
        const size_t n = std::min(TamanhoSequencia(static_cast<unsigned char>(texto[i])), texto.size() - i);
        const std::string_view caractere = texto.substr(i, n);
        i += n;
        // With the default "./-", "123.456.789-09" comes out as "12345678909".
        if (fsIgnorarChar.find(caractere) != std::string::npos) continue;
        if (n == 1 && caractere[0] >= 'a' && caractere[0] <= 'z') {
            limpo.push_back(static_cast<char>(caractere[0] - 'a' + 'A'));
        } else {
            limpo.append(caractere);
        }
    }
    // Trimmed last, because dropping a character can expose a blank: "- 123" leaves " 123".
    return platform::Trim(limpo);
}

bool TDAZoValidador::Validar() {
    fsMsgErro.clear();
    fsDigitoCalculado.clear();
    // Cleaned again because the kind or the ignored characters may have changed since
    // SetDocumento.
    fsDocto = LimparDocumento(fsDocumento);

    const TipoInfo* info = InfoDe(fsTipoDocto);
    // Emptiness is settled before the kind's check runs, so no check ever receives an empty
    // fsDocto.
    if (fsDocto.empty()) {
        if (fsPermiteVazio) return true;
        fsMsgErro = std::string(info ? info->nome : "Documento") + " não pode ser vazio.";
    }
    if (fsMsgErro.empty()) {
        if (!info) throw platform::Exception("Tipo de documento informado inválido!");
        (this->*info->validar)();
    }
    if (fsMsgErro.empty()) return true;

    if (OnMsgErro) OnMsgErro(fsMsgErro);
    if (fsRaiseExcept) throw platform::Exception(MsgErro());
    return false;
}

std::string TDAZoValidador::Formatar() const {
    // Starts from the original text, not fsDocto, which a check may have zero-padded.
    const std::string limpo = LimparDocumento(fsDocumento);
    const TipoInfo* info = InfoDe(fsTipoDocto);
    return info ? info->formatar(limpo, fsComplemento) : limpo;
}

void TDAZoValidador::Ajustar(int width) {
    if (fsAjustarTamanho) fsDocto = platform::ZeroPad(fsDocto, width);
}

// The caller must have filled fsDigitoCalculado first, since Validar clears it before each check.
void TDAZoValidador::ErroDigito(std::string_view mensagem, std::string_view sufixo) {
    fsMsgErro = mensagem;
    if (fsExibeDigitoCorreto) {
        fsMsgErro += sufixo;
        fsMsgErro += fsDigitoCalculado;
    }
}

std::string MensagemErroDocumento(TDAZoValTipoDocto tipo, std::string_view documento,
                                  std::string_view complemento) {
    TDAZoValidador validador;
    // Failures come back as text, yet a non-empty document of a kind outside the table still
    // throws.
    validador.SetRaiseExcept(false);
    validador.SetPermiteVazio(false);
    validador.SetTipoDocto(tipo);
    validador.SetDocumento(documento);
    validador.SetComplemento(complemento);
    return validador.Validar() ? std::string() : validador.MsgErro();
}

std::string MensagemErroCPF(std::string_view documento) {
    return MensagemErroDocumento(TDAZoValTipoDocto::docCPF, documento);
}

std::string MensagemErroCNPJ(std::string_view documento) {
    return MensagemErroDocumento(TDAZoValTipoDocto::docCNPJ, documento);
}

std::string MensagemErroIE(std::string_view ie, std::string_view uf) {
    return MensagemErroDocumento(TDAZoValTipoDocto::docInscEst, ie, uf);
}

std::string MensagemErroGTIN(std::string_view documento) {
    return MensagemErroDocumento(TDAZoValTipoDocto::docGTIN, documento);
}

std::string MensagemErroPrefixoGTIN(std::string_view documento) {
    return MensagemErroDocumento(TDAZoValTipoDocto::docPrefixoGTIN, documento);
}

std::string MensagemErroCNPJouCPF(std::string_view documento) {
    // Punctuation does not count: "12.345.678/0001-95" has 14 digits and goes to CNPJ,
    // "123.456.789-09" has 11 and goes to CPF. An empty text is reported as an empty CPF.
    return platform::OnlyNumber(documento).size() > 11 ? MensagemErroCNPJ(documento)
                                                       : MensagemErroCPF(documento);
}

}  // namespace quorlen::common
