// The ICMS group of an item. Every form of the tax (one per situation code of
// the normal regime, one per Simples Nacional group, the monophasic fuels) is a
// list of the field blocks of fiscal/nfe/campos/CamposICMS.h, each with the
// condition under which it is written; a block may leave all its rows
// optional, and a row's occurrence may follow the writer's options. The writer
// only walks the tables.
#include <array>
#include <initializer_list>
#include <span>
#include <string_view>

#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/nfe/campos/CamposICMS.h"
#include "fiscal/nfe/escrita/NFeWItens.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

using common::TpcnCSOSNIcms;
using common::TpcnCSTIcms;

namespace {

// What blocks and rows are judged by, built anew in EscreveICMS for each ICMS group. It holds a
// reference to the item's tax, so it must not outlive that item.
struct TContextoICMS {
    const TICMS& icms;
    double versao;
    FormaPercentual percentual;
    bool forcar938;
    bool forcar906;
    bool origemObrigatoria;
};

using TCondicao = bool (*)(const TContextoICMS&);

// Forcada938: required when the 938 option applies, optional otherwise.
// Origem: required or optional by the Simples Nacional group.
enum class TOcorrencia { Forcada938, Origem };

// A row of a block whose occurrence the writer decides, by its tag.
struct TOcorrenciaICMS {
    std::string_view tag;
    TOcorrencia regra;
};

// A run of rows under one condition, which EscreverBlocos asks once; a null one means no
// condition. Each row is still put to its own layout range and condition, so a block that passes
// may write only some of its rows.
struct TBlocoICMS {
    std::span<const Campo<TICMS>> campos;
    TCondicao quando = nullptr;
    // Every row optional, whatever the rows say.
    bool opcional = false;
    // Rows named here take their occurrence from the context instead of the table. The setting
    // loses to opcional, which makes these rows optional too.
    std::span<const TOcorrenciaICMS> ocorrencias = {};
};

// True when one of the values is above zero; a negative value counts as not set.
bool AlgumPositivo(std::initializer_list<Currency> valores) {
    for (const Currency v : valores)
        if (v > Currency()) return true;
    return false;
}

constexpr TOcorrenciaICMS kOrigemDoGrupo[] = {{"orig", TOcorrencia::Origem}};
constexpr TOcorrenciaICMS kSubstituto938[] = {{"vICMSSubstituto", TOcorrencia::Forcada938}};
// The ST group puts pST under the 938 option as well; blocks using kSubstituto938 let the option
// decide vICMSSubstituto alone.
constexpr TOcorrenciaICMS kRetido938[] = {{"pST", TOcorrencia::Forcada938},
                                          {"vICMSSubstituto", TOcorrencia::Forcada938}};

// ---- block conditions ----

bool Versao400(const TContextoICMS& c) { return c.versao >= 4.00; }

constexpr TCondicao kQuandoFCP = [](const TContextoICMS& c) {
    return Versao400(c) && AlgumPositivo({c.icms.vBCFCP, c.icms.pFCP, c.icms.vFCP});
};
// The base is left out of this test: with vBCFCP at 100 and both the rate and the value at zero,
// kQuandoFCP passes and this one does not. CST 00 is the form that uses it.
constexpr TCondicao kQuandoFCPAliquota = [](const TContextoICMS& c) {
    return Versao400(c) && AlgumPositivo({c.icms.pFCP, c.icms.vFCP});
};
constexpr TCondicao kQuandoFCPST = [](const TContextoICMS& c) {
    return Versao400(c) && AlgumPositivo({c.icms.vBCFCPST, c.icms.pFCPST, c.icms.vFCPST});
};
constexpr TCondicao kQuandoProprio = [](const TContextoICMS& c) { return AlgumPositivo({c.icms.vBC, c.icms.vICMS}); };
constexpr TCondicao kQuandoSubst = [](const TContextoICMS& c) { return AlgumPositivo({c.icms.vBCST, c.icms.vICMSST}); };
constexpr TCondicao kQuandoDeson = [](const TContextoICMS& c) {
    return c.versao >= 3.10 && c.icms.vICMSDeson > Currency();
};
// CST 70 takes this block from layout 3.00, while the forms with kQuandoDeson wait for 3.10: in
// layout 3.00 a vICMSDeson of 10 brings it into CST 70 but not into CST 20.
constexpr TCondicao kQuandoDeson70 = [](const TContextoICMS& c) {
    return c.versao >= 3.00 && c.icms.vICMSDeson > Currency();
};
constexpr TCondicao kQuandoSTDeson = [](const TContextoICMS& c) {
    return Versao400(c) && c.icms.vICMSSTDeson > Currency();
};
// Either field is enough, and pBCOp is compared with zero rather than tested for being positive,
// so a negative value also brings the block in.
constexpr TCondicao kQuandoPartUF = [](const TContextoICMS& c) {
    return !c.icms.UFST.empty() || c.icms.pBCOp != Currency();
};
constexpr TCondicao kQuandoFCPDiferido = [](const TContextoICMS& c) {
    return Versao400(c) && AlgumPositivo({c.icms.pFCPDif, c.icms.vFCPDif, c.icms.vFCPEfet});
};
// With the 938 option in force this is true even when all four values are zero, and the same
// option then makes vICMSSubstituto required. No layout is tested here: kQuandoRetido60 adds a
// floor of 2.00, and CSOSN 500 uses it as it stands.
bool TemRetido(const TContextoICMS& c) {
    return c.forcar938 || AlgumPositivo({c.icms.vBCSTRet, c.icms.pST, c.icms.vICMSSubstituto, c.icms.vICMSSTRet});
}
constexpr TCondicao kQuandoRetido60 = [](const TContextoICMS& c) { return c.versao >= 2.00 && TemRetido(c); };
bool TemFCPSTRetido(const TContextoICMS& c) {
    return AlgumPositivo({c.icms.vBCFCPSTRet, c.icms.pFCPSTRet, c.icms.vFCPSTRet});
}
constexpr TCondicao kQuandoFCPSTRetido400 = [](const TContextoICMS& c) { return Versao400(c) && TemFCPSTRetido(c); };
// Here the 906 option alone is enough, which EscreveICMS sets only for a final consumer. The ST
// forms use this without a layout test; CST 60 and CSOSN 500 go through kQuandoEfetivo400 and need
// 4.00.
bool TemEfetivo(const TContextoICMS& c) {
    return c.forcar906 || AlgumPositivo({c.icms.pRedBCEfet, c.icms.vBCEfet, c.icms.pICMSEfet, c.icms.vICMSEfet});
}
constexpr TCondicao kQuandoEfetivo400 = [](const TContextoICMS& c) { return Versao400(c) && TemEfetivo(c); };
constexpr TCondicao kQuandoReducaoAdRem = [](const TContextoICMS& c) { return c.icms.pRedAdRem != Currency(); };
constexpr TCondicao kQuandoCreditoSN = [](const TContextoICMS& c) { return c.icms.pCredSN > Currency(); };

constexpr TBlocoICMS kBlocoCabecalho{campos::kICMSCabecalho};
constexpr TBlocoICMS kBlocoCabecalhoSN{campos::kICMSCabecalhoSN, nullptr, false, kOrigemDoGrupo};
constexpr TBlocoICMS kBlocoProprio{campos::kICMSProprio};
constexpr TBlocoICMS kBlocoProprioReducao{campos::kICMSProprioReducao};
constexpr TBlocoICMS kBlocoProprioPart10{campos::kICMSProprioPart10};
constexpr TBlocoICMS kBlocoProprioOpcional{campos::kICMSProprioOpcional, kQuandoProprio};
constexpr TBlocoICMS kBlocoFCP{campos::kICMSFCP, kQuandoFCP};
constexpr TBlocoICMS kBlocoFCPAliquota{campos::kICMSFCPAliquota, kQuandoFCPAliquota};
constexpr TBlocoICMS kBlocoFCP70{campos::kICMSFCP70, kQuandoFCP};
// Same rows and condition as kBlocoFCP, but the last argument turns each row optional for CST 90,
// even where the table says required.
constexpr TBlocoICMS kBlocoFCPOpcional{campos::kICMSFCP, kQuandoFCP, true};
constexpr TBlocoICMS kBlocoSubst{campos::kICMSSubst};
constexpr TBlocoICMS kBlocoSubstOpcional{campos::kICMSSubst, kQuandoSubst};
constexpr TBlocoICMS kBlocoSubst90{campos::kICMSSubst90, kQuandoSubst};
constexpr TBlocoICMS kBlocoFCPST{campos::kICMSFCPST, kQuandoFCPST};
constexpr TBlocoICMS kBlocoFCPSTOpcional{campos::kICMSFCPST, kQuandoFCPST, true};
constexpr TBlocoICMS kBlocoDeson{campos::kICMSDeson, kQuandoDeson};
constexpr TBlocoICMS kBlocoDeson70{campos::kICMSDeson, kQuandoDeson70};
constexpr TBlocoICMS kBlocoSTDeson{campos::kICMSSTDeson, kQuandoSTDeson};
constexpr TBlocoICMS kBlocoPartUF{campos::kICMSPartUF, kQuandoPartUF};
constexpr TBlocoICMS kBlocoICMS40{campos::kICMS40};
constexpr TBlocoICMS kBlocoICMS51{campos::kICMS51};
constexpr TBlocoICMS kBlocoFCPDiferido{campos::kICMSFCPDiferido, kQuandoFCPDiferido};
constexpr TBlocoICMS kBlocoRetido60{campos::kICMSRetido, kQuandoRetido60, false, kSubstituto938};
constexpr TBlocoICMS kBlocoRetido60Antigo{campos::kICMSRetido60Antigo};
constexpr TBlocoICMS kBlocoFCPSTRetido60{campos::kICMSFCPSTRetido, kQuandoFCPSTRetido400};
constexpr TBlocoICMS kBlocoEfetivo400{campos::kICMSEfetivo, kQuandoEfetivo400};
constexpr TBlocoICMS kBlocoRetidoST{campos::kICMSRetidoST, nullptr, false, kRetido938};
constexpr TBlocoICMS kBlocoFCPSTRetidoST{campos::kICMSFCPSTRetidoST, TemFCPSTRetido};
constexpr TBlocoICMS kBlocoDestinoST{campos::kICMSDestinoST};
constexpr TBlocoICMS kBlocoEfetivo{campos::kICMSEfetivo, TemEfetivo};
constexpr TBlocoICMS kBlocoRetidoSN500{campos::kICMSRetidoSN500, TemRetido, false, kSubstituto938};
constexpr TBlocoICMS kBlocoFCPSTRetidoSN500{campos::kICMSFCPSTRetidoSN500, kQuandoFCPSTRetido400};
constexpr TBlocoICMS kBlocoCreditoSN{campos::kICMSCreditoSN};
// CSOSN 900 writes the credit only when pCredSN is above zero; 101 and 201 use the same rows
// through kBlocoCreditoSN without asking.
constexpr TBlocoICMS kBlocoCreditoSN900{campos::kICMSCreditoSN, kQuandoCreditoSN};
constexpr TBlocoICMS kBlocoMono02{campos::kICMSMono02};
constexpr TBlocoICMS kBlocoMono15{campos::kICMSMono15};
constexpr TBlocoICMS kBlocoReducaoAdRem{campos::kICMSReducaoAdRem, kQuandoReducaoAdRem};
constexpr TBlocoICMS kBlocoMono53{campos::kICMSMono53};
constexpr TBlocoICMS kBlocoMono61{campos::kICMSMono61};

// ---- forms ----

// At most seven blocks a form; the unused places stay null.
using TBlocos = std::array<const TBlocoICMS*, 7>;

// One situation code with its tag suffix and its blocks. Codes may share both: 40, 41 and 50 all
// give ICMS40. The block places must be filled from the front, since EscreverBlocos stops at the
// first null.
struct TFormaCST {
    TpcnCSTIcms CST;
    const char* sufixo;
    TBlocos blocos;
};

// A CST without a row writes a nested ICMS group with the head block only.
// clang-format off
constexpr TFormaCST kFormasCST[] = {
    {TpcnCSTIcms::cst00, "00", {&kBlocoCabecalho, &kBlocoProprio, &kBlocoFCPAliquota}},
    {TpcnCSTIcms::cst10, "10",
     {&kBlocoCabecalho, &kBlocoProprio, &kBlocoFCP, &kBlocoSubst, &kBlocoFCPST, &kBlocoSTDeson}},
    {TpcnCSTIcms::cst20, "20", {&kBlocoCabecalho, &kBlocoProprioReducao, &kBlocoFCP, &kBlocoDeson}},
    {TpcnCSTIcms::cst30, "30", {&kBlocoCabecalho, &kBlocoSubst, &kBlocoFCPST, &kBlocoDeson}},
    {TpcnCSTIcms::cst40, "40", {&kBlocoCabecalho, &kBlocoICMS40}},
    {TpcnCSTIcms::cst41, "40", {&kBlocoCabecalho, &kBlocoICMS40}},
    {TpcnCSTIcms::cst50, "40", {&kBlocoCabecalho, &kBlocoICMS40}},
    {TpcnCSTIcms::cst51, "51", {&kBlocoCabecalho, &kBlocoICMS51, &kBlocoFCP, &kBlocoFCPDiferido}},
    {TpcnCSTIcms::cst60, "60",
     {&kBlocoCabecalho, &kBlocoRetido60, &kBlocoRetido60Antigo, &kBlocoFCPSTRetido60, &kBlocoEfetivo400}},
    {TpcnCSTIcms::cst70, "70",
     {&kBlocoCabecalho, &kBlocoProprioReducao, &kBlocoFCP70, &kBlocoSubst, &kBlocoFCPST, &kBlocoDeson70,
      &kBlocoSTDeson}},
    {TpcnCSTIcms::cst80, "80", {&kBlocoCabecalho}},
    {TpcnCSTIcms::cst81, "81", {&kBlocoCabecalho}},
    {TpcnCSTIcms::cst90, "90",
     {&kBlocoCabecalho, &kBlocoProprioOpcional, &kBlocoFCPOpcional, &kBlocoSubst90, &kBlocoFCPSTOpcional,
      &kBlocoDeson, &kBlocoSTDeson}},
    {TpcnCSTIcms::cstPart10, "Part",
     {&kBlocoCabecalho, &kBlocoProprioPart10, &kBlocoSubst, &kBlocoFCPST, &kBlocoPartUF}},
    {TpcnCSTIcms::cstPart90, "Part",
     {&kBlocoCabecalho, &kBlocoProprioOpcional, &kBlocoSubst90, &kBlocoFCPSTOpcional, &kBlocoPartUF}},
    {TpcnCSTIcms::cstRep41, "ST",
     {&kBlocoCabecalho, &kBlocoRetidoST, &kBlocoFCPSTRetidoST, &kBlocoDestinoST, &kBlocoEfetivo}},
    // Below layout 4.00 the repass of CST 60 goes out under the name ICMS60.
    {TpcnCSTIcms::cstRep60, "ST",
     {&kBlocoCabecalho, &kBlocoRetidoST, &kBlocoFCPSTRetidoST, &kBlocoDestinoST, &kBlocoEfetivo}},
    {TpcnCSTIcms::cst02, "02", {&kBlocoCabecalho, &kBlocoMono02}},
    {TpcnCSTIcms::cst15, "15", {&kBlocoCabecalho, &kBlocoMono15, &kBlocoReducaoAdRem}},
    {TpcnCSTIcms::cst53, "53", {&kBlocoCabecalho, &kBlocoMono53}},
    {TpcnCSTIcms::cst61, "61", {&kBlocoCabecalho, &kBlocoMono61}},
};
// clang-format on

constexpr TFormaCST kFormaCSTSemGrupo{TpcnCSTIcms::cstVazio, "", {&kBlocoCabecalho}};

// The origin flag is copied to the context before the blocks are walked and reaches the orig row
// through kOrigemDoGrupo: required for 101, optional for 102.
struct TFormaCSOSN {
    TpcnCSOSNIcms CSOSN;
    bool origemObrigatoria;
    TBlocos blocos;
};

// clang-format off
constexpr TFormaCSOSN kFormasCSOSN[] = {
    {TpcnCSOSNIcms::csosnVazio, true, {&kBlocoCabecalhoSN}},
    {TpcnCSOSNIcms::csosn101, true, {&kBlocoCabecalhoSN, &kBlocoCreditoSN}},
    {TpcnCSOSNIcms::csosn102, false, {&kBlocoCabecalhoSN}},
    {TpcnCSOSNIcms::csosn103, false, {&kBlocoCabecalhoSN}},
    {TpcnCSOSNIcms::csosn201, true, {&kBlocoCabecalhoSN, &kBlocoSubst, &kBlocoFCPST, &kBlocoCreditoSN}},
    {TpcnCSOSNIcms::csosn202, true, {&kBlocoCabecalhoSN, &kBlocoSubst, &kBlocoFCPST}},
    {TpcnCSOSNIcms::csosn203, true, {&kBlocoCabecalhoSN, &kBlocoSubst, &kBlocoFCPST}},
    {TpcnCSOSNIcms::csosn300, false, {&kBlocoCabecalhoSN}},
    {TpcnCSOSNIcms::csosn400, false, {&kBlocoCabecalhoSN}},
    {TpcnCSOSNIcms::csosn500, true,
     {&kBlocoCabecalhoSN, &kBlocoRetidoSN500, &kBlocoFCPSTRetidoSN500, &kBlocoEfetivo400}},
    {TpcnCSOSNIcms::csosn900, false,
     {&kBlocoCabecalhoSN, &kBlocoProprioOpcional, &kBlocoSubstOpcional, &kBlocoFCPST, &kBlocoCreditoSN900}},
};
// clang-format on

const TFormaCST& FormaDoCST(TpcnCSTIcms cst) {
    for (const TFormaCST& forma : kFormasCST)
        if (forma.CST == cst) return forma;
    return kFormaCSTSemGrupo;
}

const TFormaCSOSN& FormaDoCSOSN(TpcnCSOSNIcms csosn) {
    for (const TFormaCSOSN& forma : kFormasCSOSN)
        if (forma.CSOSN == csosn) return forma;
    // A code without a row falls back to the csosnVazio form by position, so that row has to stay
    // first in the table.
    return kFormasCSOSN[0];
}

// The suffix of the inner group's tag; empty for a CST without a group of its own.
std::string SufixoGrupoICMS(TpcnCSTIcms cst, double versao) {
    // Only the name changes for this code: EscreveICMS still takes the blocks from the cstRep60
    // row. In layout 3.10 the tag is ICMS60 around the ST blocks, in 4.00 it is ICMSST.
    if (cst == TpcnCSTIcms::cstRep60 && versao < 4.00) return "60";
    return FormaDoCST(cst).sufixo;
}

bool ForcarTag(TForcarGeracaoTag opcao, common::TpcnTipoAmbiente tpAmb) {
    switch (opcao) {
        case TForcarGeracaoTag::fgtSempre:
            return true;
        case TForcarGeracaoTag::fgtSomenteProducao:
            return tpAmb == common::TpcnTipoAmbiente::taProducao;
        case TForcarGeracaoTag::fgtSomenteHomologacao:
            return tpAmb == common::TpcnTipoAmbiente::taHomologacao;
        case TForcarGeracaoTag::fgtNunca:
            break;
    }
    return false;
}

// These codes are asked for before the tax regime: a Simples Nacional issuer with CST 61 is
// written from kFormasCST, and its CSOSN is not read.
bool MonofasicoCST(TpcnCSTIcms cst) {
    return cst == TpcnCSTIcms::cst02 || cst == TpcnCSTIcms::cst15 || cst == TpcnCSTIcms::cst53 ||
           cst == TpcnCSTIcms::cst61;
}

// The block's own list settles a row it names, in both directions: pST in kBlocoRetidoST is
// optional without the 938 option even if its table entry says required. A row not named there is
// required only with an occurrence of exactly 1.
bool Obrigatoria(const Campo<TICMS>& linha, const TBlocoICMS& bloco, const TContextoICMS& c) {
    for (const TOcorrenciaICMS& o : bloco.ocorrencias)
        if (MesmaTag(o.tag, linha.tag)) return o.regra == TOcorrencia::Forcada938 ? c.forcar938 : c.origemObrigatoria;
    return linha.ocorrencias == 1;
}

// A row of the block in this document: left out where the layout does not
// carry it or its condition fails; written with the occurrence the block and
// the options give it, a rate in the writer's percentage form.
void EscreverLinha(common::TGerador& gerador, const Campo<TICMS>& linha, const TBlocoICMS& bloco,
                   const TContextoICMS& c) {
    if (!linha.versoes.Atende(c.versao) || (linha.quando != nullptr && !linha.quando(c.icms))) return;
    // The block's opcional overrides both the table and the options. A row of occurrence 1 in
    // kBlocoFCPOpcional comes out as 0, differs from its table entry and so goes through the copy
    // below.
    const int16_t ocorrencias = Obrigatoria(linha, bloco, c) && !bloco.opcional ? 1 : 0;
    // Most rows go out as the table has them; only the others are copied.
    if (ocorrencias == linha.ocorrencias && !linha.percentual) {
        EscreverCampo(gerador, linha, c.icms);
        return;
    }
    // The tables are constant and shared by all items, so the change is made on a copy. The
    // occurrence is set after ComoPercentual, so the block's decision is the one that holds.
    Campo<TICMS> ajustada = linha.percentual ? ComoPercentual(linha, c.percentual) : linha;
    ajustada.ocorrencias = ocorrencias;
    EscreverCampo(gerador, ajustada, c.icms);
}

void EscreverBlocos(common::TGerador& gerador, const TBlocos& blocos, const TContextoICMS& c) {
    // The order of the array is the order in the output, so moving a block in a form moves its
    // fields. A failed condition skips one block; a null place ends the walk.
    for (const TBlocoICMS* bloco : blocos) {
        if (bloco == nullptr) break;
        if (bloco->quando != nullptr && !bloco->quando(c)) continue;
        for (const Campo<TICMS>& linha : bloco->campos) EscreverLinha(gerador, linha, *bloco, c);
    }
}

}  // namespace

// This entry goes straight to the ICMS of the item at Index; the check that keeps services out is
// made by EscreveICMSMercadoria, on the other path into the overload below.
void TNFeWItens::EscreveICMS(int Index) { EscreveICMS(NFe.Det.Items(Index).Imposto.ICMS); }

// Writes the outer ICMS group and inside it one group for the form, found by CST or by CSOSN,
// whose blocks EscreverBlocos walks with the context prepared first.
void TNFeWItens::EscreveICMS(const TICMS& icms) {
    const common::TpcnTipoAmbiente tpAmb = NFe.Ide.tpAmb;
    // The values are given by position and must follow the member order of TContextoICMS. Both
    // options are resolved for the note's environment, but 906 also needs a final consumer. The
    // origin starts as required and is changed only on the CSOSN path.
    TContextoICMS contexto{icms,
                           FVersao,
                           {W.FormatoValor4ou2, W.MaximoPercentual},
                           ForcarTag(Opcoes.ForcarGerarTagRejeicao938, tpAmb),
                           NFe.Ide.indFinal == TpcnConsumidorFinal::cfConsumidorFinal &&
                               ForcarTag(Opcoes.ForcarGerarTagRejeicao906, tpAmb),
                           true};

    // A Simples Nacional issuer over its revenue limit is written by CST, like the normal regime.
    // Any other CRT value falls to the CSOSN forms, unless the CST is monophasic.
    const bool regimeNormal =
        NFe.Emit.CRT == TpcnCRT::crtSimplesExcessoReceita || NFe.Emit.CRT == TpcnCRT::crtRegimeNormal;
    // The form's group is named by the code.
    EscreverGrupo(Gerador, "ICMS", "N01", [&] {
        if (MonofasicoCST(icms.CST) || regimeNormal) {
            EscreverGrupo(Gerador, "ICMS" + SufixoGrupoICMS(icms.CST, FVersao),
                          "N" + common::CSTIcmsParaIdCampo(icms.CST),
                          [&] { EscreverBlocos(Gerador, FormaDoCST(icms.CST).blocos, contexto); });
        } else {
            const TFormaCSOSN& forma = FormaDoCSOSN(icms.CSOSN);
            // Must be set before the group below runs its blocks, since the lambda reads contexto
            // by reference; left at its initial true, 102 would be written with a required orig.
            contexto.origemObrigatoria = forma.origemObrigatoria;
            EscreverGrupo(Gerador, "ICMSSN" + common::CSOSNParaGrupoICMSSN(icms.CSOSN),
                          "N" + common::CSOSNParaIdCampoICMSSN(icms.CSOSN),
                          [&] { EscreverBlocos(Gerador, forma.blocos, contexto); });
        }
    });
}

}  // namespace quorlen::nfe
