#include "fiscal/nfe_component/regras/ChaveConfereComCampos.h"

#include <string>

#include "platform/DateTime.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

using platform::IntToStrZero;

namespace {

// One part of the key: its text as the fields give it and the width it has in
// the key. A text wider than its part (a ten-digit number) cannot match.
struct TParteChave {
    std::string texto;
    int largura;
};

}  // namespace

bool ChaveConfereComCampos(const nfe::TNFe& nfe) {
    const std::string chave = platform::OnlyNumber(nfe.infNFe.ID);
    const platform::DateParts emissao = platform::DecodeDateTime(nfe.Ide.dEmi);
    const TParteChave partes[] = {
        {IntToStrZero(nfe.Ide.cUF, 2), 2},
        {platform::Copy(IntToStrZero(emissao.year, 4), 3, 2), 2},
        {IntToStrZero(emissao.month, 2), 2},
        {platform::ZeroPad(platform::OnlyNumber(nfe.Emit.CNPJCPF), 14), 14},
        {IntToStrZero(nfe.Ide.modelo, 2), 2},
        {IntToStrZero(nfe.Ide.serie, 3), 3},
        {IntToStrZero(nfe.Ide.nNF, 9), 9},
        {common::TipoEmissaoParaTexto(nfe.Ide.tpEmis), 1},
        {IntToStrZero(nfe.Ide.cNF, 8), 8},
    };
    int posicao = 1;
    for (const TParteChave& parte : partes) {
        if (platform::Copy(chave, posicao, parte.largura) != parte.texto) return false;
        posicao += parte.largura;
    }
    return true;
}

}  // namespace quorlen::nfecomp
