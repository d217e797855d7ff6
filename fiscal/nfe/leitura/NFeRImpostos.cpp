// The taxes of one item (imposto), read while the field reader holds that
// item alone; level 1 is the item's det group.
#include <span>
#include <string>
#include <variant>

#include "fiscal/common/tabelas/Leitura.h"
#include "fiscal/nfe/campos/CamposICMS.h"
#include "fiscal/nfe/campos/CamposTributos.h"
#include "fiscal/nfe/leitura/NFeR.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::leitura;
using common::TpcnCSTIcms;

namespace {

// The reason of the ad rem reduction is only there when a reduction is.
// Nearly no item has one: its field is then not even looked for, unless a
// conversion hook would see it.
void MotivoReducaoAdRem(common::TLeitor& leitor, TICMS& icms, const Campo<TICMS>& linha) {
    if (icms.pRedAdRem == Currency() && !common::ConversaoCampoLeitor) return;
    const common::TValorCampo valor = leitor.rCampo(linha.tipo, linha.tag);
    if (icms.pRedAdRem == Currency()) return;
    std::get<MembroCodigo<TICMS>>(linha.membro).ler(icms, valor.AsString());
}

// Every ICMS form is read from the wrapper's text with the union of the
// blocks (campos::kICMS): the codes read into CST and CSOSN carry the form.
// The reason of the ad rem reduction is read its own way.
constexpr EspecialLeitura<TICMS> kICMSEspeciais[] = {
    {"motRedAdRem", &MotivoReducaoAdRem},
};

// The shared and the substitution forms are told apart by their element.
struct FormaICMS {
    TpcnCSTIcms de;
    TpcnCSTIcms para;
};

constexpr FormaICMS kFormaPartilha[] = {
    {TpcnCSTIcms::cst10, TpcnCSTIcms::cstPart10},
    {TpcnCSTIcms::cst90, TpcnCSTIcms::cstPart90},
};

constexpr FormaICMS kFormaRepasse[] = {
    {TpcnCSTIcms::cst41, TpcnCSTIcms::cstRep41},
    {TpcnCSTIcms::cst60, TpcnCSTIcms::cstRep60},
};

void AplicarForma(TpcnCSTIcms& cst, std::span<const FormaICMS> formas) {
    for (const auto& forma : formas)
        if (cst == forma.de) {
            cst = forma.para;
            return;
        }
}

}  // namespace

void TNFeR::LerImpostos() {
    auto& imposto = FItem->Imposto;
    // Without imposto the cut is empty, and its groups are not looked for in
    // whatever group was cut before.
    const bool temImposto = CortarGrupo(Leitor, 2, "imposto");
    LerCampos(Leitor, imposto, campos::kImposto, FVersao);
    // The groups of kImposto chosen by a code, each cut in turn.
    if (temImposto) {
        if (CortarGrupo(Leitor, 3, "ICMS")) LerICMS(imposto.ICMS);
        if (CortarGrupo(Leitor, 3, "IPI")) LerIPI(imposto.IPI);
        // Whatever their form, PIS and COFINS are read as the other operations,
        // whose table holds every value of the four.
        if (CortarGrupo(Leitor, 3, "PIS")) LerCampos(Leitor, imposto.PIS, campos::kPISOutr, FVersao);
        if (CortarGrupo(Leitor, 3, "COFINS")) LerCampos(Leitor, imposto.COFINS, campos::kCOFINSOutr, FVersao);
    }
}

void TNFeR::LerICMS(TICMS& icms) {
    LerCampos(Leitor, icms, kTabelaLida<campos::kICMS, kICMSEspeciais>, FVersao);
    if (CortarGrupo(Leitor, 4, "ICMSPart")) AplicarForma(icms.CST, kFormaPartilha);
    else if (CortarGrupo(Leitor, 4, "ICMSST")) AplicarForma(icms.CST, kFormaRepasse);
}

void TNFeR::LerIPI(TIPI& ipi) {
    // The taxed form's fields are found by the IPI's pass too.
    const std::span<const Campo<TIPI>> linhas(campos::kIPI);
    GrupoLocalizado grupo(Leitor, NomesDe(linhas, campos::kIPITrib));
    LerLinhas(grupo, ipi, linhas, 0, linhas.size(), FVersao);
    // Without IPITrib or IPINT the code follows the direction of the note.
    ipi.CST = NFe.Ide.tpNF == common::TpcnTipoNFe::tnEntrada ? TpcnCstIpi::ipi53 : TpcnCstIpi::ipi03;
    if (CortarGrupo(Leitor, 4, "IPITrib")) LerCamposDoFilho(grupo, linhas.size(), ipi, campos::kIPITrib, FVersao);
    if (CortarGrupo(Leitor, 4, "IPINT")) LerCampos(Leitor, ipi, campos::kIPINT, FVersao);
}

}  // namespace quorlen::nfe
