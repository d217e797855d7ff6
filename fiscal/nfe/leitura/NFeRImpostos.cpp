// The taxes of one item (imposto and impostoDevol), read while the field
// reader holds that item alone; level 1 is the item's det group.
#include <span>
#include <string>
#include <variant>

#include "fiscal/nfe/campos/CamposICMS.h"
#include "fiscal/nfe/campos/CamposTributos.h"
#include "fiscal/nfe/leitura/NFeR.h"
#include "fiscal/nfe/leitura/NFeRCampos.h"

namespace quorlen::nfe {

using namespace leitura;
using common::TpcnCSTIcms;

namespace {

// The reason of the ad rem reduction is only there when a reduction is.
void MotivoReducaoAdRem(common::TLeitor& leitor, TICMS& icms, const campos::Campo<TICMS>& linha) {
    const TValorCampo valor = leitor.rCampo(linha.tipo, linha.tag);
    if (icms.pRedAdRem == Currency()) return;
    std::get<campos::MembroCodigo<TICMS>>(linha.membro).ler(icms, valor.AsString());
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

void TNFeR::LerImpostos(TDetCollectionItem& item) {
    auto& imposto = item.Imposto;
    const bool temImposto = !Leitor.rExtrai(2, "imposto").empty();
    LerCampos(Leitor, imposto, campos::kImposto, FVersao);
    // Without imposto the tax groups are absent: they are not looked for in
    // whatever group was cut before.
    if (temImposto) {
        if (!Leitor.rExtrai(3, "ICMS").empty()) LerICMS(imposto.ICMS);
        if (!Leitor.rExtrai(3, "ICMSUFDest").empty())
            LerCampos(Leitor, imposto.ICMSUFDest, campos::kICMSUFDest, FVersao);
        if (!Leitor.rExtrai(3, "IPI").empty()) LerIPI(imposto.IPI);
        if (!Leitor.rExtrai(3, "II").empty()) LerCampos(Leitor, imposto.II, campos::kII, FVersao);
        // Whatever their form, PIS and COFINS are read as the other operations,
        // whose table holds every value of the four.
        if (!Leitor.rExtrai(3, "PIS").empty()) LerCampos(Leitor, imposto.PIS, campos::kPISOutr, FVersao);
        if (!Leitor.rExtrai(3, "PISST").empty()) LerCampos(Leitor, imposto.PISST, campos::kPISST, FVersao);
        if (!Leitor.rExtrai(3, "COFINS").empty()) LerCampos(Leitor, imposto.COFINS, campos::kCOFINSOutr, FVersao);
        if (!Leitor.rExtrai(3, "COFINSST").empty()) LerCampos(Leitor, imposto.COFINSST, campos::kCOFINSST, FVersao);
        if (!Leitor.rExtrai(3, "ISSQN").empty()) LerCampos(Leitor, imposto.ISSQN, campos::kISSQN, FVersao);
    }
    if (Leitor.rExtrai(2, "impostoDevol").empty()) return;
    LerCampos(Leitor, item, campos::kImpostoDevol, FVersao);
    if (!Leitor.rExtrai(3, "IPI").empty()) LerCampos(Leitor, item, campos::kIPIDevol, FVersao);
}

void TNFeR::LerICMS(TICMS& icms) {
    LerCampos<TICMS>(Leitor, icms, campos::kICMS, FVersao, kICMSEspeciais);
    if (!Leitor.rExtrai(4, "ICMSPart").empty()) AplicarForma(icms.CST, kFormaPartilha);
    else if (!Leitor.rExtrai(4, "ICMSST").empty()) AplicarForma(icms.CST, kFormaRepasse);
}

void TNFeR::LerIPI(TIPI& ipi) {
    LerCampos(Leitor, ipi, campos::kIPI, FVersao);
    // Without IPITrib or IPINT the code follows the direction of the note.
    ipi.CST = NFe.Ide.tpNF == common::TpcnTipoNFe::tnEntrada ? TpcnCstIpi::ipi53 : TpcnCstIpi::ipi03;
    if (!Leitor.rExtrai(3, "IPITrib").empty()) LerCampos(Leitor, ipi, campos::kIPITrib, FVersao);
    if (!Leitor.rExtrai(3, "IPINT").empty()) LerCampos(Leitor, ipi, campos::kIPINT, FVersao);
}

}  // namespace quorlen::nfe
