#include "fiscal/nfe_component/regras/ChaveConfereComCampos.h"

#include <string>

#include "fiscal/common/ChaveAcesso.h"
#include "platform/DateTime.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

using platform::IntToStrZero;

namespace {

// One part of the key and its text as the fields give it. A text wider than its
// part (a ten-digit number) cannot match.
struct ParteEsperada {
    common::TParteChave parte;
    std::string texto;
};

}  // namespace

bool ChaveConfereComCampos(const nfe::TNFe& nfe) {
    const std::string chave = platform::OnlyNumber(nfe.infNFe.ID);
    const platform::DateParts emissao = platform::DecodeDateTime(nfe.Ide.dEmi);
    const ParteEsperada partes[] = {
        {common::kChaveUF, IntToStrZero(nfe.Ide.cUF, 2)},
        {common::kChaveAnoMes, platform::Copy(IntToStrZero(emissao.year, 4), 3, 2) + IntToStrZero(emissao.month, 2)},
        {common::kChaveEmitente, platform::ZeroPad(platform::OnlyNumber(nfe.Emit.CNPJCPF), 14)},
        {common::kChaveModelo, IntToStrZero(nfe.Ide.modelo, 2)},
        {common::kChaveSerie, IntToStrZero(nfe.Ide.serie, 3)},
        {common::kChaveNumero, IntToStrZero(nfe.Ide.nNF, 9)},
        {common::kChaveTipoEmissao, common::TipoEmissaoParaTexto(nfe.Ide.tpEmis)},
        {common::kChaveCodigo, IntToStrZero(nfe.Ide.cNF, 8)},
    };
    for (const ParteEsperada& esperada : partes)
        if (common::ParteDaChave(chave, esperada.parte) != esperada.texto) return false;
    return true;
}

}  // namespace quorlen::nfecomp
