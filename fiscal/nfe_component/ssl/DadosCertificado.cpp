/*
 * Derives the readable fields of a certificate from its subject and issuer names. The setters
 * store the name and cut the parts out of its text, with 1-based positions where 0 means not
 * found.
 */
#include "fiscal/nfe_component/ssl/DadosCertificado.h"

#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {
namespace {

using platform::Copy;
using platform::Pos;

// In "CN=ACME LTDA:123,O=X" the name starts at 4 and the colon is at 13, so 9 characters are
// copied: "ACME LTDA".
std::string RazaoSocialDe(const std::string& subject) {
    const int cn = Pos("CN=", subject);
    if (cn == 0) return {};
    const int inicio = cn + 3;
    int fim = Pos(":", subject, inicio);
    if (fim == 0) fim = Pos(",", subject, inicio);
    if (fim == 0) fim = static_cast<int>(subject.size()) + 1;
    return Copy(subject, inicio, fim - inicio);
}

std::string CNPJDe(const std::string& subject) {
    const int cn = Pos("CN=", subject);
    if (cn == 0) return {};
    const int doisPontos = Pos(":", subject, cn + 3);
    if (doisPontos == 0) return {};
    // Fourteen characters fit a CNPJ. An 11-digit CPF followed by ",OU" brings three extra
    // characters, which OnlyNumber drops.
    const std::string numero = platform::OnlyNumber(Copy(subject, doisPontos + 1, 14));
    return common::CNPJValido(numero) || common::CPFValido(numero) ? numero : std::string();
}

// "CN=AC XYZ RFB G5" is cut before "RFB", and Trim removes the space left behind: "AC XYZ".
std::string CertificadoraDe(const std::string& issuer) {
    const int cn = Pos("CN=", issuer);
    if (cn == 0) return {};
    const int inicio = cn + 3;
    int fim = Pos("RFB", issuer, inicio);
    if (fim == 0) fim = Pos(",", issuer, inicio);
    if (fim == 0) fim = static_cast<int>(issuer.size()) + 1;
    return platform::Trim(Copy(issuer, inicio, fim - inicio));
}

}  // namespace

void TDadosCertificado::SetSubjectName(const std::string& value) {
    // An unchanged name keeps RazaoSocial and CNPJ as they are, even if assigned directly since.
    if (value == FSubjectName) return;
    FSubjectName = value;
    RazaoSocial = RazaoSocialDe(value);
    CNPJ = CNPJDe(value);
}

void TDadosCertificado::SetIssuerName(const std::string& value) {
    if (value == FIssuerName) return;
    FIssuerName = value;
    Certificadora = CertificadoraDe(value);
}

void TDadosCertificado::Clear() {
    Certificadora.clear();
    CNPJ.clear();
    // Must be emptied along with Certificadora, or setting the same issuer again would return
    // early and leave it blank.
    FIssuerName.clear();
    NumeroSerie.clear();
    RazaoSocial.clear();
    FSubjectName.clear();
    DERBase64.clear();
    DataVenc = 0;
    Tipo = TSSLTipoCertificado::tpcDesconhecido;
}

}  // namespace quorlen::nfecomp
