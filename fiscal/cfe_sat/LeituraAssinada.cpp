#include "fiscal/cfe_sat/LeituraAssinada.h"

#include "fiscal/common/leitura/LeitorElementos.h"

namespace quorlen::sat {

TPartesAssinadas PartesAssinadas(const common::TTextoLeitor& documento, std::string_view raiz) {
    TPartesAssinadas partes;
    partes.infCFe = common::PrimeiroElemento(documento, "infCFe");
    const common::TTextoLeitor pai = common::ElementoPai(documento, partes.infCFe);
    if (common::NomeDoElemento(pai) == raiz) partes.assinatura = common::ElementoFilho(pai, "Signature");
    return partes;
}

void LerAssinatura(common::TLeitor& leitor, const common::TTextoLeitor& assinatura, common::TSignature& signature) {
    leitor.SetElemento(assinatura);
    signature.URI = leitor.rAtributo("URI", "Reference");
    signature.DigestValue = leitor.rCampo(common::TpcnTipoCampo::tcStr, "DigestValue").AsString();
    signature.SignatureValue = leitor.rCampo(common::TpcnTipoCampo::tcStr, "SignatureValue").AsString();
    signature.X509Certificate = leitor.rCampo(common::TpcnTipoCampo::tcStr, "X509Certificate").AsString();
}

}  // namespace quorlen::sat
