// The taxes of one item (imposto and impostoDevol), read while the field
// reader holds that item alone; level 1 is the item's det group.
#include <span>
#include <string>

#include "fiscal/nfe/campos/CamposTributos.h"
#include "fiscal/nfe/leitura/NFeR.h"
#include "fiscal/nfe/leitura/NFeRCampos.h"

namespace quorlen::nfe {

using namespace leitura;
using common::TpcnCSTIcms;

namespace {

// The reason of the ad rem reduction is only there when a reduction is.
void MotivoReducaoAdRem(TICMS& icms, const TValorCampo& valor) {
    if (icms.pRedAdRem == Currency()) return;
    bool ok = false;
    icms.motRedAdRem = TextoParamotRedAdRem(ok, valor.AsString());
}

// Every ICMS form is read from the wrapper's text: the codes read into CST
// and CSOSN carry the form.
const Campo<TICMS> kICMS[] = {
    {"orig", tcStr, &Codigo<&TICMS::orig, common::TextoParaOrigemMercadoria>},
    {"CST", tcStr, &Codigo<&TICMS::CST, common::TextoParaCSTIcms>},
    {"CSOSN", tcInt, &Codigo<&TICMS::CSOSN, common::TextoParaCSOSNIcms>},
    {"modBC", tcStr, &Codigo<&TICMS::modBC, TextoParaDeterminacaoBaseIcms>},
    {"pRedBC", tcDe2, &TICMS::pRedBC},
    {"vBC", tcDe2, &TICMS::vBC},
    {"pICMS", tcDe2, &TICMS::pICMS},
    {"vICMSOp", tcDe2, &TICMS::vICMSOp},
    {"pDif", tcDe4, &TICMS::pDif},
    {"vICMSDif", tcDe2, &TICMS::vICMSDif},
    {"vICMS", tcDe2, &TICMS::vICMS},
    {"vBCFCP", tcDe2, &TICMS::vBCFCP},
    {"pFCP", tcDe4, &TICMS::pFCP},
    {"vFCP", tcDe2, &TICMS::vFCP},
    {"modBCST", tcStr, &Codigo<&TICMS::modBCST, TextoParaDeterminacaoBaseIcmsST>},
    {"pMVAST", tcDe2, &TICMS::pMVAST},
    {"pRedBCST", tcDe2, &TICMS::pRedBCST},
    {"vBCST", tcDe2, &TICMS::vBCST},
    {"pICMSST", tcDe2, &TICMS::pICMSST},
    {"vICMSST", tcDe2, &TICMS::vICMSST},
    {"vBCFCPST", tcDe2, &TICMS::vBCFCPST},
    {"pFCPST", tcDe4, &TICMS::pFCPST},
    {"vFCPST", tcDe2, &TICMS::vFCPST},
    {"UFST", tcStr, &TICMS::UFST},
    {"pBCOp", tcDe2, &TICMS::pBCOp},
    {"vBCSTRet", tcDe2, &TICMS::vBCSTRet},
    {"vICMSSTRet", tcDe2, &TICMS::vICMSSTRet},
    {"vICMSDeson", tcDe2, &TICMS::vICMSDeson},
    {"vBCFCPSTRet", tcDe2, &TICMS::vBCFCPSTRet},
    {"pFCPSTRet", tcDe4, &TICMS::pFCPSTRet},
    {"vFCPSTRet", tcDe2, &TICMS::vFCPSTRet},
    {"pST", tcDe4, &TICMS::pST},
    {"motDesICMS", tcStr, &Codigo<&TICMS::motDesICMS, TextoParaMotivoDesoneracaoICMS>},
    {"pCredSN", tcDe2, &TICMS::pCredSN},
    {"vCredICMSSN", tcDe2, &TICMS::vCredICMSSN},
    {"vBCSTDest", tcDe2, &TICMS::vBCSTDest},
    {"vICMSSTDest", tcDe2, &TICMS::vICMSSTDest},
    {"pRedBCEfet", tcDe4, &TICMS::pRedBCEfet},
    {"vBCEfet", tcDe2, &TICMS::vBCEfet},
    {"pICMSEfet", tcDe4, &TICMS::pICMSEfet},
    {"vICMSEfet", tcDe2, &TICMS::vICMSEfet},
    {"vICMSSTDeson", tcDe2, &TICMS::vICMSSTDeson},
    {"motDesICMSST", tcStr, &Codigo<&TICMS::motDesICMSST, TextoParaMotivoDesoneracaoICMS>},
    {"pFCPDif", tcDe4, &TICMS::pFCPDif},
    {"vFCPDif", tcDe2, &TICMS::vFCPDif},
    {"vFCPEfet", tcDe2, &TICMS::vFCPEfet},
    {"adRemICMS", tcDe4, &TICMS::adRemICMS},
    {"vICMSMono", tcDe2, &TICMS::vICMSMono},
    {"adRemICMSReten", tcDe4, &TICMS::adRemICMSReten},
    {"vICMSMonoReten", tcDe2, &TICMS::vICMSMonoReten},
    {"vICMSMonoDif", tcDe2, &TICMS::vICMSMonoDif},
    {"adRemICMSRet", tcDe4, &TICMS::adRemICMSRet},
    {"vICMSMonoRet", tcDe2, &TICMS::vICMSMonoRet},
    {"qBCMono", tcDe4, &TICMS::qBCMono},
    {"qBCMonoReten", tcDe4, &TICMS::qBCMonoReten},
    {"pRedAdRem", tcDe4, &TICMS::pRedAdRem},
    {"motRedAdRem", tcStr, &MotivoReducaoAdRem},
    {"qBCMonoRet", tcDe4, &TICMS::qBCMonoRet},
    {"vICMSMonoOp", tcDe2, &TICMS::vICMSMonoOp},
    {"vICMSSubstituto", tcDe2, &TICMS::vICMSSubstituto},
    {"indDeduzDeson", tcStr, &Codigo<&TICMS::indDeduzDeson, common::TextoParaIndicadorEx>},
    {"cBenefRBC", tcStr, &TICMS::cBenefRBC},
};

// clang-format off
const Campo<TICMSUFDest> kICMSUFDest[] = {
    {"vBCUFDest", tcDe2, &TICMSUFDest::vBCUFDest},
    {"vBCFCPUFDest", tcDe2, &TICMSUFDest::vBCFCPUFDest},
    {"pFCPUFDest", tcDe2, &TICMSUFDest::pFCPUFDest},
    {"pICMSUFDest", tcDe2, &TICMSUFDest::pICMSUFDest},
    {"pICMSInter", tcDe2, &TICMSUFDest::pICMSInter},
    {"pICMSInterPart", tcDe2, &TICMSUFDest::pICMSInterPart},
    {"vFCPUFDest", tcDe2, &TICMSUFDest::vFCPUFDest},
    {"vICMSUFDest", tcDe2, &TICMSUFDest::vICMSUFDest},
    {"vICMSUFRemet", tcDe2, &TICMSUFDest::vICMSUFRemet},
};
// clang-format on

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
        if (!Leitor.rExtrai(3, "ICMSUFDest").empty()) LerCampos(Leitor, imposto.ICMSUFDest, kICMSUFDest, FVersao);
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
    LerCampos(Leitor, icms, kICMS, FVersao);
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
