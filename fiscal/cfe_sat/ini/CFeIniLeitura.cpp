// TCFe::LoadFromIni: the INI form of a CF-e read into the document. The
// document is not cleared first: absent values keep or take their defaults,
// and items, observations and payments are appended to those present.
#include <algorithm>
#include <initializer_list>
#include <optional>

#include "fiscal/cfe_sat/cfe/CFe.h"
#include "fiscal/cfe_sat/cfe/CFeVersoes.h"
#include "fiscal/cfe_sat/ini/CFeIniCampos.h"
#include "fiscal/common/conversao/Conversao.h"
#include "platform/DateText.h"
#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::sat {

namespace {

using common::TpcnindRegra;
using cfeini::CampoLido;
using cfeini::Codigo;
using cfeini::kUltimoNumero;
using cfeini::LerMoeda;
using cfeini::LerCampos;
using cfeini::Secao;
using cfeini::Valor;
using platform::IniFile;
using platform::TDateTime;

// Named once because both LerIdentificacao and LerEmissao look up this section.
constexpr std::string_view kIdentificacao = "Identificacao";
// Sections whose numbered lists end at an entry whose key holds this.
constexpr std::string_view kFim = "FIM";

// Read before the other sections: LerPagamentos and LerObservacoes choose by layout version, so
// versaoDadosEnt has to be in place by then.
constexpr CampoLido<TInfCFe> kInfCFe[] = {
    {{"versao"}, &TInfCFe::versaoDadosEnt},
};

// The state code and the emission moment have no row here: they need fallbacks across keys or
// sections, which LerIdentificacao and LerEmissao handle.
constexpr CampoLido<Tide> kIde[] = {
    {{"cNF", "Codigo"}, &Tide::cNF},
    {{"mod", "Modelo"}, &Tide::modelo},
    {{"nserieSAT"}, &Tide::nserieSAT},
    {{"nCFe", "nNF"}, &Tide::nCFe},
    {{"cDV"}, &Tide::cDV},
    {{"tpAmb"}, &Codigo<&Tide::tpAmb, common::TextoParaTipoAmbiente>},
    {{"CNPJ"}, &Tide::CNPJ},
    {{"signAC"}, &Tide::signAC},
    {{"assinaturaQRCODE"}, &Tide::assinaturaQRCODE},
    {{"numeroCaixa"}, &Tide::numeroCaixa},
};

constexpr CampoLido<TEmit> kEmit[] = {
    {{"CNPJ", "CNPJCPF"}, &TEmit::CNPJ},
    {{"xNome", "Razao"}, &TEmit::xNome},
    {{"xFant", "Fantasia"}, &TEmit::xFant},
    {{"IE"}, &TEmit::IE},
    {{"IM"}, &TEmit::IM},
    {{"cRegTrib"}, &Codigo<&TEmit::cRegTrib, common::TextoParaRegTrib>},
    {{"cRegTribISSQN"}, &Codigo<&TEmit::cRegTribISSQN, common::TextoParaRegTribISSQN>},
    {{"indRatISSQN"}, &Codigo<&TEmit::indRatISSQN, common::TextoParaIndRatISSQN>},
};

// Read from [Emitente] like kEmit, so a key name added to either table must not mean something
// else in the other.
constexpr CampoLido<TenderEmit> kEnderEmit[] = {
    {{"xLgr", "Logradouro"}, &TenderEmit::xLgr},
    {{"nro", "Numero"}, &TenderEmit::nro},
    {{"xCpl", "Complemento"}, &TenderEmit::xCpl},
    {{"xBairro", "Bairro"}, &TenderEmit::xBairro},
    {{"xMun", "Cidade"}, &TenderEmit::xMun},
    {{"CEP"}, &TenderEmit::CEP},
};

// One member takes either kind of taxpayer number, so CNPJ and CPF are alternative keys of a
// single row.
constexpr CampoLido<TDest> kDest[] = {
    {{"CNPJ", "CNPJCPF", "CPF"}, &TDest::CNPJCPF},
    {{"xNome", "NomeRazao"}, &TDest::xNome},
};

// These rows are used only when [Entrega] has a non-empty xLgr; see LerSecoes.
constexpr CampoLido<TEntrega> kEntrega[] = {
    {{"xLgr"}, &TEntrega::xLgr}, {{"nro"}, &TEntrega::nro},   {{"xCpl"}, &TEntrega::xCpl},
    {{"xBairro"}, &TEntrega::xBairro}, {{"xMun"}, &TEntrega::xMun}, {{"UF"}, &TEntrega::UF},
};

// The fuel flag has no row: LerItem works it out afterwards and may need the indRegra read here.
constexpr CampoLido<TProd> kProd[] = {
    {{"cProd", "Codigo"}, &TProd::cProd},
    {{"cEAN", "EAN"}, &TProd::cEAN},
    {{"xProd", "Descricao"}, &TProd::xProd},
    {{"NCM"}, &TProd::NCM},
    {{"CEST"}, &TProd::CEST},
    {{"CFOP"}, &TProd::CFOP},
    {{"uCom", "Unidade"}, &TProd::uCom},
    {{"qCom", "Quantidade"}, &TProd::qCom},
    {{"vUnCom", "ValorUnitario"}, &TProd::vUnCom},
    {{"vProd", "ValorTotal"}, &TProd::vProd},
    {{"indRegra"}, &Codigo<&TProd::indRegra, common::TextoParaIndRegra>},
    {{"vDesc", "ValorDesconto"}, &TProd::vDesc},
    {{"vOutro"}, &TProd::vOutro},
    {{"vItem"}, &TProd::vItem},
    {{"vRatDesc"}, &TProd::vRatDesc},
    {{"vRatAcr"}, &TProd::vRatAcr},
    {{"cANP"}, &TProd::cANP},
};

// CST and CSOSN are separate rows, and either of them is enough for LerImpostos to read the
// section.
constexpr CampoLido<TICMS> kICMS[] = {
    {{"orig", "Origem"}, &Codigo<&TICMS::orig, common::TextoParaOrigemMercadoria>},
    {{"CST"}, &Codigo<&TICMS::CST, common::TextoParaCSTIcms>},
    {{"CSOSN"}, &Codigo<&TICMS::CSOSN, common::TextoParaCSOSNIcms>},
    {{"pICMS", "Aliquota"}, &TICMS::pICMS},
    {{"vICMS", "Valor"}, &TICMS::vICMS},
};

constexpr CampoLido<TPIS> kPIS[] = {
    {{"CST"}, &Codigo<&TPIS::CST, common::TextoParaCSTPis>},
    {{"vBC", "ValorBase"}, &TPIS::vBC},
    {{"pPIS", "Aliquota"}, &TPIS::pPIS},
    {{"qBCProd", "Quantidade"}, &TPIS::qBCProd},
    {{"vAliqProd", "ValorAliquota"}, &TPIS::vAliqProd},
    {{"vPIS", "Valor"}, &TPIS::vPIS},
};

// There is no CST row, so the section is recognised by its base or quantity instead. The long
// names of the rates also differ from those of kPIS: AliquotaPerc and AliquotaValor here, Aliquota
// and ValorAliquota there.
constexpr CampoLido<TPISST> kPISST[] = {
    {{"vBC", "ValorBase"}, &TPISST::vBc},
    {{"pPis", "AliquotaPerc"}, &TPISST::pPis},
    {{"qBCProd", "Quantidade"}, &TPISST::qBCProd},
    {{"vAliqProd", "AliquotaValor"}, &TPISST::vAliqProd},
    {{"vPIS", "ValorPISST"}, &TPISST::vPIS},
};

constexpr CampoLido<TCOFINS> kCOFINS[] = {
    {{"CST"}, &Codigo<&TCOFINS::CST, common::TextoParaCSTCofins>},
    {{"vBC", "ValorBase"}, &TCOFINS::vBC},
    {{"pCOFINS", "Aliquota"}, &TCOFINS::pCOFINS},
    {{"qBCProd", "Quantidade"}, &TCOFINS::qBCProd},
    {{"vAliqProd", "ValorAliquota"}, &TCOFINS::vAliqProd},
    {{"vCOFINS", "Valor"}, &TCOFINS::vCOFINS},
};

constexpr CampoLido<TCOFINSST> kCOFINSST[] = {
    {{"vBC", "ValorBase"}, &TCOFINSST::vBC},
    {{"pCOFINS", "AliquotaPerc"}, &TCOFINSST::pCOFINS},
    {{"qBCProd", "Quantidade"}, &TCOFINSST::qBCProd},
    {{"vAliqProd", "AliquotaValor"}, &TCOFINSST::vAliqProd},
    {{"vCOFINS", "ValorCOFINSST"}, &TCOFINSST::vCOFINS},
};

constexpr CampoLido<TISSQN> kISSQN[] = {
    {{"vDeducISSQN"}, &TISSQN::vDeducISSQN},
    {{"vBC", "ValorBase"}, &TISSQN::vBC},
    {{"vAliq", "Aliquota"}, &TISSQN::vAliq},
    {{"vISSQN", "ValorISSQN"}, &TISSQN::vISSQN},
    {{"cMunFG", "MunicipioFatoGerador"}, &TISSQN::cMunFG},
    {{"cListServ", "CodigoServico"}, &TISSQN::cListServ},
    {{"cServTribMun"}, &TISSQN::cServTribMun},
    {{"cNatOp"}, &TISSQN::cNatOp},
    {{"indIncFisc"}, &Codigo<&TISSQN::indIncFisc, common::TextoParaIndIncentivo>, "0"},
};

// The remaining totals are not in this table: LerSecoes takes vCFe, the law-12741 total and the
// two groups through MoedaDe, because some of them may come from another section.
constexpr CampoLido<TICMSTot> kICMSTot[] = {
    {{"vICMS", "ValorICMS"}, &TICMSTot::vICMS},
    {{"vProd", "ValorProduto"}, &TICMSTot::vProd},
    {{"vDesc", "ValorDesconto"}, &TICMSTot::vDesc},
    {{"vPIS", "ValorPIS"}, &TICMSTot::vPIS},
    {{"vCOFINS", "ValorCOFINS"}, &TICMSTot::vCOFINS},
    {{"vPISST", "ValorPISST"}, &TICMSTot::vPISST},
    {{"vCOFINSST", "ValorCOFINSST"}, &TICMSTot::vCOFINSST},
    {{"vOutro", "ValorOutrasDespesas"}, &TICMSTot::vOutro},
};

// cAut is left out because it depends on the layout version; LerPagamentos reads it after these
// rows.
constexpr CampoLido<TMPCollectionItem> kPagamento[] = {
    {{"cMP", "tpag"}, &Codigo<&TMPCollectionItem::cMP, common::TextoParaCodigoMP>},
    {{"vMP", "vPag"}, &TMPCollectionItem::vMP},
    {{"cAdmC"}, &TMPCollectionItem::cAdmC},
};

// Totals read from [Total] first and from a key of their own group's
// section when [Total] lacks them.
template <typename T>
struct TotalComAlternativa {
    // Key looked up in [Total]; it wins when present.
    std::string_view chaveTotal;
    // Key looked up in the group's own section; it may be spelled differently from chaveTotal or
    // be the same.
    std::string_view chaveGrupo;
    // A member pointer lets LerTotais fill both group types with one loop; the target has to be a
    // Currency.
    Currency T::*membro;
};

// The group keys are part of the text format, odd spellings included, and match those kISSQNtot
// uses in CFeIniFechamento.cpp. Changing one here would stop existing texts from being read.
constexpr TotalComAlternativa<TISSQNtot> kISSQNtot[] = {
    {"vBC", "ValorBaseISS", &TISSQNtot::vBC},
    {"vISS", "ValorISSQN", &TISSQNtot::vISS},
    {"vPIS", "ValorPISISS", &TISSQNtot::vPIS},
    {"vCOFINS", "ValorCONFINSISS", &TISSQNtot::vCOFINS},
    {"vPISST", "ValorPISISSST", &TISSQNtot::vPISST},
    {"vCOFINSST", "ValorCONFINSISSST", &TISSQNtot::vCOFINSST},
};

// Both sections use the same key names, so only the section differs between first choice and
// fallback.
constexpr TotalComAlternativa<TDescAcrEntr> kDescAcrEntr[] = {
    {"vAcresSubtot", "vAcresSubtot", &TDescAcrEntr::vAcresSubtot},
    {"vDescSubtot", "vDescSubtot", &TDescAcrEntr::vDescSubtot},
};

// Pairs a key with its section so that one search can cross sections, whereas the key list given
// to Valor stays within one.
struct Chave {
    // A view, not a copy: the string behind it must outlive the MoedaDe call, as the local section
    // name in LerItem does.
    std::string_view secao;
    std::string_view chave;
};

// The money of the first key present, 0 when none is.
Currency MoedaDe(const IniFile& ini, std::initializer_list<Chave> chaves) {
    // List order is priority, and presence decides rather than value: with vTroco=0 in [Total] and
    // vTroco=5 in [pag001], the result is 0.
    for (const Chave& c : chaves) {
        if (const auto texto = Valor(ini, c.secao, {c.chave})) return LerMoeda(*texto);
    }
    return Currency();
}

// Every member named in the table is assigned, so one with neither key becomes 0. With no vBC in
// [Total] and ValorBaseISS=10 in [ISSQNtot], the ISSQNtot base becomes 10.
template <typename T, std::size_t N>
void LerTotais(const IniFile& ini, std::string_view secaoGrupo, T& grupo, const TotalComAlternativa<T> (&campos)[N]) {
    for (const auto& campo : campos)
        grupo.*campo.membro = MoedaDe(ini, {{"Total", campo.chaveTotal}, {secaoGrupo, campo.chaveGrupo}});
}

// A conversion that may fail; nullopt when it does.
template <typename F>
std::optional<TDateTime> Converter(F conversao, const std::string& texto) {
    // Only conversion errors become nullopt; any other exception goes on to the caller, so it is
    // not mistaken for a malformed date.
    try {
        return conversao(texto);
    } catch (const platform::EConvertError&) {
        return std::nullopt;
    }
}

// The emission moment. dhEmi carries the whole moment (a date alone is
// midnight); without it dEmi (or Emissao) sets the date and hEmi the time. A
// value that does not convert keeps what it would have set.
void LerEmissao(const IniFile& ini, Tide& ide) {
    if (const auto dhEmi = Valor(ini, kIdentificacao, {"dhEmi"})) {
        // A space inside the trimmed text marks a time after the date. Trimming first keeps a
        // stray space at either end from making a plain date look like a full moment.
        const bool comHora = platform::Trim(*dhEmi).find(' ') != std::string::npos;
        const auto momento = comHora ? Converter(platform::TextoParaDataHoraSistema, *dhEmi)
                                     : Converter(platform::StrToDate, *dhEmi);
        // Both setters get the same moment, so a date without a time also sets the time, to
        // midnight, rather than leaving an earlier one.
        if (momento) {
            ide.SetdEmi(*momento);
            ide.SethEmi(*momento);
        }
        // Leaves even when dhEmi did not convert: once that key is present, dEmi and hEmi are not
        // consulted.
        return;
    }
    // Date and time convert separately, so a malformed date does not keep a good time from being
    // set, nor the reverse.
    if (const auto dEmi = Valor(ini, kIdentificacao, {"dEmi", "Emissao"})) {
        if (const auto data = Converter(platform::StrToDate, *dEmi)) ide.SetdEmi(*data);
    }
    if (const auto hEmi = Valor(ini, kIdentificacao, {"hEmi"})) {
        if (const auto hora = Converter(platform::StrToTime, *hEmi)) ide.SethEmi(*hora);
    }
}

void LerIdentificacao(const IniFile& ini, Tide& ide) {
    if (const auto cUF = Valor(ini, kIdentificacao, {"cUF"})) {
        // A text that is not a number keeps the code the document already has.
        ide.cUF = platform::StrToIntDef(*cUF, ide.cUF);
    } else if (const auto uf = Valor(ini, "Emitente", {"UF"})) {
        // Reached only when [Identificacao] has no cUF: the code is derived from the issuer's
        // state, and a negative result is raised to 0.
        ide.cUF = std::max(0, common::UFParaCodigoUF(*uf));
    }
    LerCampos(ini, kIdentificacao, ide, kIde);
    LerEmissao(ini, ide);
}

// An ST section is read when it carries a base or a quantity.
bool TemBaseOuQuantidade(const IniFile& ini, std::string_view secao) {
    // Both spellings of each key count, as the ST tables accept both. The test is for presence, so
    // a base of 0 still gets the section read.
    return Valor(ini, secao, {"ValorBase", "Quantidade", "vBC", "qBCProd"}).has_value();
}

// A section read when its key (with "FIM" when absent) is not "FIM".
bool Presente(const IniFile& ini, std::string_view secao, std::initializer_list<std::string_view> chaves) {
    // Substituting the end mark for a missing key makes both cases one: no CST and CST=FIM each
    // give false.
    return Valor(ini, secao, chaves).value_or(std::string(kFim)) != kFim;
}

// Each tax section carries the item's number, so item 2 takes its taxes from the sections numbered
// 2. A section that fails its test is skipped, leaving that tax as the new item had it.
void LerImpostos(const IniFile& ini, int n, TImposto& imposto) {
    if (const std::string s = Secao("ICMS", n); Presente(ini, s, {"CST", "CSOSN"})) {
        LerCampos(ini, s, imposto.ICMS, kICMS);
    }
    if (const std::string s = Secao("PIS", n); Presente(ini, s, {"CST"})) LerCampos(ini, s, imposto.PIS, kPIS);
    if (const std::string s = Secao("PISST", n); TemBaseOuQuantidade(ini, s)) {
        LerCampos(ini, s, imposto.PISST, kPISST);
    }
    if (const std::string s = Secao("COFINS", n); Presente(ini, s, {"CST"})) {
        LerCampos(ini, s, imposto.COFINS, kCOFINS);
    }
    if (const std::string s = Secao("COFINSST", n); TemBaseOuQuantidade(ini, s)) {
        LerCampos(ini, s, imposto.COFINSST, kCOFINSST);
    }
    // No key is tested here: the section's existence alone gets the service tax read.
    if (const std::string s = Secao("ISSQN", n); ini.SectionExists(s)) LerCampos(ini, s, imposto.ISSQN, kISSQN);
}

void LerItem(const IniFile& ini, int n, const std::string& s, TDetCollectionItem& item) {
    // The number is that of the section, not the position in the list, which may already hold
    // items.
    item.nItem = n;
    item.infAdProd = ini.ReadString(s, "infAdProd", "");
    TProd& prod = item.Prod;
    // Has to come before the fuel flag, whose fallback looks at the indRegra set here.
    LerCampos(ini, s, prod, kProd);
    // The export carries the fuel flag in the rounding rule it implies.
    if (const auto combustivel = Valor(ini, s, {"Combustivel"})) {
        // Only the number 1 means fuel; text that is not a number counts as 0 and gives false.
        prod.EhCombustivel = platform::StrToIntDef(*combustivel, 0) == 1;
    } else {
        prod.EhCombustivel = prod.indRegra == TpcnindRegra::irTruncamento;
    }
    item.Imposto.vItem12741 = MoedaDe(ini, {{s, "vItem12741"}, {s, "vTotTrib"}});

    // Observation sections are numbered by item and then by their own count k, which restarts at 1
    // for each item.
    for (int k = 1; k <= kUltimoNumero; ++k) {
        const std::string obs = Secao("OBSFISCODET", n, k);
        const std::string xCampoDet = ini.ReadString(obs, "xCampoDet", "");
        // The first missing or empty field name ends the list, so later numbers after a gap are
        // not read. It leaves the loop only, since the item's taxes still have to be read.
        if (xCampoDet.empty()) break;
        TobsFiscoDetCollectionItem& entrada = prod.obsFiscoDet.New();
        entrada.xCampoDet = xCampoDet;
        entrada.xTextoDet = ini.ReadString(obs, "xTextoDet", "");
    }
    LerImpostos(ini, n, item.Imposto);
}

void LerItens(const IniFile& ini, TDetCollection& det) {
    for (int n = 1; n <= kUltimoNumero; ++n) {
        const std::string s = Secao("Produto", n);
        // Tested before New, so the end of the list adds no blank item. With Produto sections 1
        // and 3 but no 2, only the first is read.
        if (!Presente(ini, s, {"Codigo", "cProd"})) return;
        LerItem(ini, n, s, det.New());
    }
}

void LerPagamentos(const IniFile& ini, TCFe& cfe) {
    for (int n = 1; n <= kUltimoNumero; ++n) {
        std::string s = Secao("pag", n);
        // The choice of section name is made afresh for each number: pag 1 followed by Pagto 2
        // gives two payments, and the list ends at 3 if neither has a cMP.
        if (ini.ReadString(s, "cMP", "").empty()) {
            s = Secao("Pagto", n);
            if (ini.ReadString(s, "cMP", "").empty()) return;
        }
        TMPCollectionItem& pagamento = cfe.Pagto.New();
        LerCampos(ini, s, pagamento, kPagamento);
        // Below layout 0.09 the key is ignored even if the text has it.
        if (cfe.infCFe.versaoDadosEnt >= kLeiaute009) pagamento.cAut = ini.ReadString(s, "cAut", "");
    }
}

void LerObservacoes(const IniFile& ini, TCFe& cfe) {
    // The list is picked once for the whole text: layout 0.07 and below fill the additional
    // information's list, later ones the coupon's own.
    TobsFiscoCollection& destino = cfe.infCFe.versaoDadosEnt > kLeiaute007 ? cfe.obsFisco : cfe.InfAdic.obsFisco;
    for (int n = 1; n <= kUltimoNumero; ++n) {
        const std::string s = Secao("ObsFisco", n);
        // A missing key is treated as FIM, so a missing, empty or FIM field name all end the list
        // at the next test.
        const std::string xCampo = Valor(ini, s, {"xCampo", "Campo"}).value_or(std::string(kFim));
        if (xCampo.empty() || xCampo == kFim) return;
        TobsFiscoCollectionItem& obs = destino.New();
        obs.xCampo = xCampo;
        obs.xTexto = Valor(ini, s, {"xTexto", "Texto"}).value_or("");
    }
}

// Fills the document section by section in a fixed order, with the layout version first. Nothing
// is undone here if a step throws; LoadFromIni clears the document in that case.
void LerSecoes(const IniFile& ini, TCFe& cfe) {
    LerCampos(ini, "infCFe", cfe.infCFe, kInfCFe);
    LerIdentificacao(ini, cfe.ide);
    LerCampos(ini, "Emitente", cfe.Emit, kEmit);
    LerCampos(ini, "Emitente", cfe.Emit.EnderEmit, kEnderEmit);
    // Unlike the delivery address below, the recipient is cleared whether or not the text has one,
    // so an earlier recipient never stays on the coupon.
    cfe.Dest.Clear();
    LerCampos(ini, "Destinatario", cfe.Dest, kDest);
    // The street decides whether there is a delivery address; without it, the one already in the
    // document stays untouched.
    if (!ini.ReadString("Entrega", "xLgr", "").empty()) {
        cfe.Entrega.Clear();
        LerCampos(ini, "Entrega", cfe.Entrega, kEntrega);
    }
    LerItens(ini, cfe.Det);

    TTotal& total = cfe.Total;
    // Drops totals left from an earlier load before the groups below are filled.
    total.Clear();
    LerCampos(ini, "Total", total.ICMSTot, kICMSTot);
    total.vCFe = MoedaDe(ini, {{"Total", "vCFe"}, {"Total", "ValorNota"}});
    // The export writes the coupon's law-12741 total under [DescAcrEntr]...
    total.vCFeLei12741 =
        MoedaDe(ini, {{"Total", "vCFeLei12741"}, {"Total", "vTotTrib"}, {"DescAcrEntr", "vCFeLei12741"}});
    LerTotais(ini, "ISSQNtot", total.ISSQNtot, kISSQNtot);
    LerTotais(ini, "DescAcrEntr", total.DescAcrEntr, kDescAcrEntr);
    // ...and the change in every payment section.
    cfe.Pagto.vTroco = MoedaDe(ini, {{"Total", "vTroco"}, {"pag001", "vTroco"}});

    LerPagamentos(ini, cfe);
    // Assigned even when the key is absent, so an earlier text is replaced by an empty one.
    cfe.InfAdic.infCpl = Valor(ini, "DadosAdicionais", {"infCpl", "Complemento"}).value_or("");
    LerObservacoes(ini, cfe);
}

}  // namespace

// Takes either the INI text itself or a file path. The result is true when all sections were read,
// and false when reading them raised a platform exception.
bool TCFe::LoadFromIni(const std::string& IniArquivoOuString) {
    IniFile ini;
    // Stands before the try: an exception raised while loading reaches the caller, with the
    // document still as it was.
    platform::CarregarIniDeTextoOuArquivo(ini, IniArquivoOuString);
    try {
        LerSecoes(ini, *this);
    } catch (const platform::Exception&) {
        // Discards the half-read document, including whatever it held before the call, so a false
        // result leaves no mix of old and new data.
        Clear();
        return false;
    }
    return true;
}

}  // namespace quorlen::sat
