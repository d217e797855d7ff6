/*
 * Fills a cancellation from its XML. LerXml first finds the signed parts and clears the model,
 * then narrows the shared Leitor to infCFe. The group methods that follow each cut their own group
 * out of that element and read fields from it, so they depend on the narrowing having been done. A
 * group that is absent leaves its part of the model as the clearing left it.
 */
#include "fiscal/cfe_sat/canc/CFeCancR.h"

#include "fiscal/cfe_sat/LeituraAssinada.h"
#include "fiscal/common/leitura/LeitorElementos.h"
#include "fiscal/common/tabelas/Leitura.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::sat {

using common::TpcnTipoCampo;
using common::tabelas::leitura::CortarEntradas;
using common::tabelas::leitura::CortarGrupo;

bool TCFeCancR::LerXml() {
    common::DocumentoRestaurado restaurado(Leitor);
    // Comes before the clearing: when this raises, the model still holds what it had before the
    // call.
    const TPartesAssinadas partes = PartesAssinadas(restaurado.Documento(), "CFeCanc");
    CFeCanc.Clear();
    Leitor.SetElemento(partes.infCFe);
    LerInfCFe(partes.infCFe);
    LerIde();
    LerEmit();
    LerDest();
    LerTotal();
    LerInfAdic();
    // Assigns only the base part of signature, the fields already read with infCFe; nothing is
    // read from the XML here.
    static_cast<common::TCamposAssinatura&>(CFeCanc.signature) = partes.campos;
    return true;
}

void TCFeCancR::LerInfCFe(const common::TTextoLeitor& infCFe) {
    if (infCFe.empty()) return;
    // An Id of "CFe3524" is raised to "CFE3524" and kept as "3524". chCanc is stored as written,
    // its prefix included.
    canc::TInfCFe& inf = CFeCanc.infCFe;
    // The device writes the key with its "CFe" prefix, in any letter case.
    inf.ID = platform::ReplaceAll(platform::UpperCaseAscii(common::AtributoDoElemento(infCFe, "Id")), "CFE", "");
    inf.versao =
        platform::Currency::FromDouble(platform::TextoParaFloatPadrao(common::AtributoDoElemento(infCFe, "versao")));
    inf.chCanc = common::AtributoDoElemento(infCFe, "chCanc");
    // The cancellation's own moment is infCFe's child, before ide; the
    // cancelled coupon's, in ide, never stands in for it.
    inf.SetdEmi(Leitor.rCampo(TpcnTipoCampo::tcDatCFe, "dEmi", common::FilhoNomeado(infCFe, "dEmi")).AsDateTime());
    // TInfCFe::Clear keeps the moment, so both halves are set here; leaving one out would mix in
    // the half of an earlier reading.
    inf.SethEmi(Leitor.rCampo(TpcnTipoCampo::tcHorCFe, "hEmi", common::FilhoNomeado(infCFe, "hEmi")).AsDateTime());
}

void TCFeCancR::LerIde() {
    if (!CortarGrupo(Leitor, 1, "ide")) return;
    canc::Tide& ide = CFeCanc.ide;
    const auto inteiro = [this](const char* tag) { return Leitor.rCampo(TpcnTipoCampo::tcInt, tag).AsInteger(); };
    const auto texto = [this](const char* tag) { return Leitor.rCampo(TpcnTipoCampo::tcStr, tag).AsString(); };
    ide.cUF = inteiro("cUF");
    ide.cNF = inteiro("cNF");
    ide.modelo = inteiro("mod");
    ide.nserieSAT = inteiro("nserieSAT");
    ide.nCFe = inteiro("nCFe");
    // Read from the ide group just cut, so this moment is stored apart from the one LerInfCFe
    // took.
    ide.SetdEmi(Leitor.rCampo(TpcnTipoCampo::tcDatCFe, "dEmi").AsDateTime());
    ide.SethEmi(Leitor.rCampo(TpcnTipoCampo::tcHorCFe, "hEmi").AsDateTime());
    ide.cDV = inteiro("cDV");
    ide.CNPJ = Leitor.rCampoCanonico("CNPJ");
    ide.signAC = texto("signAC");
    ide.assinaturaQRCODE = texto("assinaturaQRCODE");
    ide.numeroCaixa = inteiro("numeroCaixa");
}

void TCFeCancR::LerEmit() {
    if (!CortarGrupo(Leitor, 1, "emit")) return;
    canc::TEmit& emit = CFeCanc.Emit;
    const auto texto = [this](const char* tag) { return Leitor.rCampo(TpcnTipoCampo::tcStr, tag).AsString(); };
    emit.CNPJ = Leitor.rCampoCNPJCPF();
    emit.xNome = texto("xNome");
    emit.xFant = texto("xFant");
    emit.IE = texto("IE");
    emit.IM = texto("IM");
    // The address is cut inside emit, after emit's own fields are read: from here on texto reads
    // from enderEmit. Without an address, the issuer's fields above still stand.
    if (!CortarGrupo(Leitor, 2, "enderEmit")) return;
    canc::TenderEmit& ender = emit.EnderEmit;
    ender.xLgr = texto("xLgr");
    ender.nro = texto("nro");
    ender.xCpl = texto("xCpl");
    ender.xBairro = texto("xBairro");
    ender.xMun = texto("xMun");
    ender.CEP = Leitor.rCampo(TpcnTipoCampo::tcInt, "CEP").AsInteger();
}

void TCFeCancR::LerDest() {
    if (CortarGrupo(Leitor, 1, "dest")) CFeCanc.Dest.CNPJCPF = Leitor.rCampoCNPJCPF();
}

void TCFeCancR::LerTotal() {
    if (CortarGrupo(Leitor, 1, "total")) CFeCanc.Total.vCFe = Leitor.rCampo(TpcnTipoCampo::tcDe2, "vCFe").AsCurrency();
}

void TCFeCancR::LerInfAdic() {
    if (!CortarGrupo(Leitor, 1, "infAdic")) return;
    // Runs once for each obsFisco, with Leitor.Grupo on that entry: xCampo is its attribute,
    // xTexto an element within it. The entry's number is ignored, as New supplies the item to
    // fill.
    CortarEntradas(Leitor, 2, "obsFisco", [this](int) {
        canc::TobsFiscoCollectionItem& obs = CFeCanc.InfAdic.obsFisco.New();
        obs.xCampo = common::AtributoDoElemento(Leitor.Grupo, "xCampo");
        obs.xTexto = Leitor.rCampo(TpcnTipoCampo::tcStr, "xTexto").AsString();
    });
}

}  // namespace quorlen::sat
