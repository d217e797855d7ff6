// The CNPJ and CPF fields of TGerador: the element is chosen and checked by the
// document's digits.
#include "fiscal/common/ChaveAcessoAux.h"
#include "fiscal/common/escrita/Gerador.h"
#include "platform/Text.h"

namespace quorlen::common {

namespace {

constexpr int kPaisBrasil = 1058;
const std::string kConteudoInvalido = "Conteúdo inválido";

}  // namespace

// One to 11 digits make a CPF; none, or 12 and more, a CNPJ. With PreencheZeros, nine digits gain
// two leading zeros before being written and checked.
void TGerador::wCampoCNPJCPF(const std::string& ID1, const std::string& ID2, const std::string& CNPJCPF,
                             bool obrigatorio, bool PreencheZeros) {
    std::string doc = platform::OnlyNumber(platform::Trim(CNPJCPF));
    size_t n = doc.size();
    const int16_t ocorrencias = obrigatorio ? 1 : 0;
    if (n >= 1 && n <= 11) {
        if (PreencheZeros && n != 11) {
            doc = platform::ZeroPad(doc, 11);
            n = 11;
        }
        wCampo(TpcnTipoCampo::tcStr, ID2, "CPF", 0, 11, ocorrencias, doc);
        if (!CPFValidoAux(doc)) wAlerta(ID2, "CPF", "CPF", kConteudoInvalido);
    } else {
        // An optional empty document stays empty, so wCampo writes no element for it, while a
        // required one becomes 14 zeros. Fifteen digits lose the last.
        if (PreencheZeros && (obrigatorio || n > 0) && n != 14) {
            doc = n < 14 ? platform::ZeroPad(doc, 14) : doc.substr(0, 14);
            n = 14;
        }
        // The minimum of 0 keeps wCampo from raising a size alert for a short number; the digit
        // check below judges it instead.
        wCampo(TpcnTipoCampo::tcStr, ID1, "CNPJ", 0, 14, ocorrencias, doc);
        if (n > 0 && !CNPJValidoAux(doc)) wAlerta(ID1, "CNPJ", "CNPJ", kConteudoInvalido);
    }
    // Reached with another length only when PreencheZeros is off, since filling leaves 11 or 14.
    if (n != 0 && n != 11 && n != 14) wAlerta(ID1 + "-" + ID2, "CNPJ-CPF", "CNPJ/CPF", kConteudoInvalido);
}

void TGerador::wCampoDocumento(const std::string& ID, const std::string& TAG, const std::string& documento,
                               int16_t tamanho, const std::string& Descricao, int cPais, bool obrigatorio,
                               bool (*valido)(std::string_view)) {
    if (cPais != kPaisBrasil) {
        // For another country the document is ignored and an empty element written, even when the
        // field is optional; the zero minimum keeps it free of alerts.
        wCampo(TpcnTipoCampo::tcStr, ID, TAG, 0, 0, 1, "");
        return;
    }
    const std::string doc = platform::OnlyNumber(platform::Trim(documento));
    // Nothing is padded here: minimum and maximum are both the full length, so a CNPJ of 13 digits
    // raises the size alert.
    wCampo(TpcnTipoCampo::tcEsp, ID, TAG, tamanho, tamanho, obrigatorio ? 1 : 0, doc, Descricao);
    if (!valido(doc)) wAlerta(ID, TAG, Descricao, kConteudoInvalido);
}

void TGerador::wCampoCNPJ(const std::string& ID, const std::string& CNPJ, int cPais, bool obrigatorio) {
    wCampoDocumento(ID, "CNPJ", CNPJ, 14, "CNPJ(MF)", cPais, obrigatorio, CNPJValidoAux);
}

void TGerador::wCampoCPF(const std::string& ID, const std::string& CPF, int cPais, bool obrigatorio) {
    wCampoDocumento(ID, "CPF", CPF, 11, "CPF", cPais, obrigatorio, CPFValidoAux);
}

}  // namespace quorlen::common
