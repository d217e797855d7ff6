#include "fiscal/cfe_sat/cfe/CFeR.h"

#include <string>
#include <string_view>

#include "fiscal/cfe_sat/cfe/CFeVersoes.h"
#include "fiscal/nfe/leitura/NFeRCampos.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::sat {

using common::TpcnTipoCampo;
using common::TValorCampo;
using nfe::leitura::LinhaLida;
using nfe::leitura::Codigo;
using nfe::leitura::LerCampos;
using nfe::leitura::tcDe10;
using nfe::leitura::tcDe2;
using nfe::leitura::tcDe4;
using nfe::leitura::tcEsp;
using nfe::leitura::tcInt;
using nfe::leitura::tcStr;

namespace {

constexpr size_t npos = std::string::npos;
constexpr auto tcInt64 = TpcnTipoCampo::tcInt64;
constexpr auto tcDatCFe = TpcnTipoCampo::tcDatCFe;
constexpr auto tcHorCFe = TpcnTipoCampo::tcHorCFe;

// The value read replaces the member only when it is not blank.
template <auto Membro>
void SeNaoVazio(typename nfe::leitura::ClasseDoMembro<decltype(Membro)>::Tipo& alvo, const TValorCampo& valor) {
    const std::string texto = valor.AsString();
    if (!platform::Trim(texto).empty()) alvo.*Membro = texto;
}

// A code converted only when given; an empty one keeps the member.
template <auto Membro, auto Conversor>
void CodigoSeDado(typename nfe::leitura::ClasseDoMembro<decltype(Membro)>::Tipo& alvo, const TValorCampo& valor) {
    if (!valor.AsString().empty()) Codigo<Membro, Conversor>(alvo, valor);
}

// dEmi first, then hEmi: the two halves of one emission moment.
const LinhaLida<Tide> kIde[] = {
    {"cUF", tcInt, &Tide::cUF},
    {"cNF", tcInt, &Tide::cNF},
    {"mod", tcInt, &Tide::modelo},
    {"nserieSAT", tcInt, &Tide::nserieSAT},
    {"nCFe", tcInt, &Tide::nCFe},
    {"dEmi", tcDatCFe, +[](Tide& ide, const TValorCampo& v) { ide.SetdEmi(v.AsDateTime()); }},
    {"hEmi", tcHorCFe, +[](Tide& ide, const TValorCampo& v) { ide.SethEmi(v.AsDateTime()); }},
    {"cDV", tcInt, &Tide::cDV},
    {"tpAmb", tcStr, &Codigo<&Tide::tpAmb, common::TextoParaTipoAmbiente>},
    {"CNPJ", tcEsp, &Tide::CNPJ},
    {"signAC", tcStr, &Tide::signAC},
    {"assinaturaQRCODE", tcStr, &Tide::assinaturaQRCODE},
    {"numeroCaixa", tcInt, &Tide::numeroCaixa},
};

// A sale-data text carries only part of the issuer: what it leaves blank
// keeps the values the device's configuration put there.
const LinhaLida<TEmit> kEmit[] = {
    {"xNome", tcStr, &SeNaoVazio<&TEmit::xNome>},
    {"xFant", tcStr, &SeNaoVazio<&TEmit::xFant>},
    {"IE", tcStr, &SeNaoVazio<&TEmit::IE>},
    {"IM", tcStr, &SeNaoVazio<&TEmit::IM>},
    {"cRegTrib", tcStr, &CodigoSeDado<&TEmit::cRegTrib, common::TextoParaRegTrib>},
    {"cRegTribISSQN", tcStr, &CodigoSeDado<&TEmit::cRegTribISSQN, common::TextoParaRegTribISSQN>},
    {"indRatISSQN", tcStr, &CodigoSeDado<&TEmit::indRatISSQN, common::TextoParaIndRatISSQN>},
};

const LinhaLida<TenderEmit> kEnderEmit[] = {
    {"xLgr", tcStr, &TenderEmit::xLgr},       {"nro", tcStr, &TenderEmit::nro},   {"xCpl", tcStr, &TenderEmit::xCpl},
    {"xBairro", tcStr, &TenderEmit::xBairro}, {"xMun", tcStr, &TenderEmit::xMun}, {"CEP", tcInt, &TenderEmit::CEP},
};

const LinhaLida<TEntrega> kEntrega[] = {
    {"xLgr", tcStr, &TEntrega::xLgr},       {"nro", tcStr, &TEntrega::nro},   {"xCpl", tcStr, &TEntrega::xCpl},
    {"xBairro", tcStr, &TEntrega::xBairro}, {"xMun", tcStr, &TEntrega::xMun}, {"UF", tcStr, &TEntrega::UF},
};

// The fuel flag follows the rounding rule.
void RegraDeCalculo(TProd& prod, const TValorCampo& valor) {
    Codigo<&TProd::indRegra, common::TextoParaIndRegra>(prod, valor);
    prod.EhCombustivel = prod.indRegra == common::TpcnindRegra::irTruncamento;
}

const LinhaLida<TProd> kProdAteNCM[] = {
    {"cProd", tcStr, &TProd::cProd},
    {"cEAN", tcStr, &TProd::cEAN},
    {"xProd", tcStr, &TProd::xProd},
    {"NCM", tcStr, &TProd::NCM},
};

const LinhaLida<TProd> kProdCEST[] = {
    {"CEST", tcStr, &TProd::CEST},
};

const LinhaLida<TProd> kProdDesdeCFOP[] = {
    {"CFOP", tcEsp, &TProd::CFOP},
    {"uCom", tcStr, &TProd::uCom},
    {"qCom", tcDe4, &TProd::qCom},
    {"vUnCom", tcDe10, &TProd::vUnCom},
    {"vProd", tcDe2, &TProd::vProd},
    {"indRegra", tcStr, &RegraDeCalculo},
    {"vDesc", tcDe2, &TProd::vDesc},
    {"vOutro", tcDe2, &TProd::vOutro},
    {"vItem", tcDe2, &TProd::vItem},
    {"vRatDesc", tcDe2, &TProd::vRatDesc},
    {"vRatAcr", tcDe2, &TProd::vRatAcr},
    {"cANP", tcInt64, +[](TProd& prod, const TValorCampo& v) { prod.cANP = static_cast<int32_t>(v.AsInt64()); }},
};

// The tax groups are read whole, whichever inner group (ICMS00, PISAliq...)
// holds the fields; tag names match in any letter case, so Orig finds orig.
const LinhaLida<TICMS> kICMS[] = {
    {"Orig", tcStr, &Codigo<&TICMS::orig, common::TextoParaOrigemMercadoria>},
    {"CST", tcStr, &Codigo<&TICMS::CST, common::TextoParaCSTIcms>},
    {"CSOSN", tcInt, &Codigo<&TICMS::CSOSN, common::TextoParaCSOSNIcms>},
    {"pICMS", tcDe2, &TICMS::pICMS},
    {"vICMS", tcDe2, &TICMS::vICMS},
};

const LinhaLida<TPIS> kPIS[] = {
    {"CST", tcStr, &Codigo<&TPIS::CST, common::TextoParaCSTPis>},
    {"vBC", tcDe2, &TPIS::vBC},
    {"pPIS", tcDe4, &TPIS::pPIS},
    {"vPIS", tcDe2, &TPIS::vPIS},
    {"qBCProd", tcDe4, &TPIS::qBCProd},
    {"vAliqProd", tcDe4, &TPIS::vAliqProd},
};

const LinhaLida<TPISST> kPISST[] = {
    {"vBC", tcDe2, &TPISST::vBc},         {"pPIS", tcDe4, &TPISST::pPis},
    {"qBCProd", tcDe4, &TPISST::qBCProd}, {"vAliqProd", tcDe4, &TPISST::vAliqProd},
    {"vPIS", tcDe2, &TPISST::vPIS},
};

const LinhaLida<TCOFINS> kCOFINS[] = {
    {"CST", tcStr, &Codigo<&TCOFINS::CST, common::TextoParaCSTCofins>},
    {"vBC", tcDe2, &TCOFINS::vBC},
    {"pCOFINS", tcDe4, &TCOFINS::pCOFINS},
    {"qBCProd", tcDe4, &TCOFINS::qBCProd},
    {"vAliqProd", tcDe4, &TCOFINS::vAliqProd},
    {"vCOFINS", tcDe2, &TCOFINS::vCOFINS},
};

const LinhaLida<TCOFINSST> kCOFINSST[] = {
    {"vBC", tcDe2, &TCOFINSST::vBC},         {"pCOFINS", tcDe4, &TCOFINSST::pCOFINS},
    {"qBCProd", tcDe4, &TCOFINSST::qBCProd}, {"vAliqProd", tcDe4, &TCOFINSST::vAliqProd},
    {"vCOFINS", tcDe2, &TCOFINSST::vCOFINS},
};

const LinhaLida<TISSQN> kISSQN[] = {
    {"vDeducISSQN", tcDe2, &TISSQN::vDeducISSQN},
    {"vBC", tcDe2, &TISSQN::vBC},
    {"vAliq", tcDe2, &TISSQN::vAliq},
    {"vISSQN", tcDe2, &TISSQN::vISSQN},
    {"cMunFG", tcInt, &TISSQN::cMunFG},
    {"cListServ", tcStr, &TISSQN::cListServ},
    {"cServTribMun", tcStr, &TISSQN::cServTribMun},
    {"cNatOp", tcInt, &TISSQN::cNatOp},
    {"indIncFisc", tcInt, &Codigo<&TISSQN::indIncFisc, common::TextoParaIndIncentivo>},
};

const LinhaLida<TTotal> kTotal[] = {
    {"vCFe", tcDe2, &TTotal::vCFe},
    {"vCFeLei12741", tcDe2, &TTotal::vCFeLei12741},
};

const LinhaLida<TICMSTot> kICMSTot[] = {
    {"vICMS", tcDe2, &TICMSTot::vICMS},         {"vProd", tcDe2, &TICMSTot::vProd},
    {"vDesc", tcDe2, &TICMSTot::vDesc},         {"vPIS", tcDe2, &TICMSTot::vPIS},
    {"vCOFINS", tcDe2, &TICMSTot::vCOFINS},     {"vPISST", tcDe2, &TICMSTot::vPISST},
    {"vCOFINSST", tcDe2, &TICMSTot::vCOFINSST}, {"vOutro", tcDe2, &TICMSTot::vOutro},
};

const LinhaLida<TISSQNtot> kISSQNtot[] = {
    {"vBC", tcDe2, &TISSQNtot::vBC},       {"vISS", tcDe2, &TISSQNtot::vISS},
    {"vPIS", tcDe2, &TISSQNtot::vPIS},     {"vCOFINS", tcDe2, &TISSQNtot::vCOFINS},
    {"vPISST", tcDe2, &TISSQNtot::vPISST}, {"vCOFINSST", tcDe2, &TISSQNtot::vCOFINSST},
};

const LinhaLida<TDescAcrEntr> kDescAcrEntr[] = {
    {"vDescSubtot", tcDe2, &TDescAcrEntr::vDescSubtot},
    {"vAcresSubtot", tcDe2, &TDescAcrEntr::vAcresSubtot},
};

const LinhaLida<TMPCollectionItem> kMP[] = {
    {"cMP", tcStr, &Codigo<&TMPCollectionItem::cMP, common::TextoParaCodigoMP>},
    {"vMP", tcDe2, &TMPCollectionItem::vMP},
    {"cAdmC", tcInt, &TMPCollectionItem::cAdmC},
};

// A group cut at a level; false (and nothing to read) when it is absent.
bool Cortar(common::TLeitor& leitor, int nivel, const std::string& tag) { return !leitor.rExtrai(nivel, tag).empty(); }

}  // namespace

bool TCFeR::LerXml() {
    const common::TTextoLeitor& texto = Leitor.Arquivo();
    const char aspas = texto.Buscar("versao='") != npos ? '\'' : '"';
    // Only the device's coupon carries the device's serial number: the
    // application's sale data is read over what the document holds.
    if (texto.Buscar("<nserieSAT>") != npos) CFe.Clear();
    LerInfCFe();
    LerIde();
    LerEmit();
    LerDestEntrega();
    LerItens(aspas);
    LerTotal();
    LerPgto();
    LerInfAdic();
    LerObsFisco();
    LerAssinatura();
    return true;
}

void TCFeR::LerInfCFe() {
    if (!Cortar(Leitor, 1, "infCFe")) return;
    TInfCFe& inf = CFe.infCFe;
    inf.ID = platform::ReplaceAll(platform::UpperCaseAscii(Leitor.rAtributo("Id")), "CFE", "");
    Currency versao;
    if (Currency::TryParse(Leitor.rAtributo("versao"), versao)) inf.versao = versao;
    platform::TryStrToInt(Leitor.rAtributo("versaoSB"), inf.versaoSB);
    if (Currency::TryParse(Leitor.rAtributo("versaoDadosEnt"), versao)) inf.versaoDadosEnt = versao;
}

void TCFeR::LerIde() {
    if (Cortar(Leitor, 1, "ide")) LerCampos(Leitor, CFe.ide, kIde);
}

void TCFeR::LerEmit() {
    if (!Cortar(Leitor, 1, "emit")) return;
    const std::string cnpj = Leitor.rCampoCNPJCPF();
    if (!platform::Trim(cnpj).empty()) CFe.Emit.CNPJ = cnpj;
    LerCampos(Leitor, CFe.Emit, kEmit);
    if (Cortar(Leitor, 2, "enderEmit")) LerCampos(Leitor, CFe.Emit.EnderEmit, kEnderEmit);
}

void TCFeR::LerDestEntrega() {
    if (Cortar(Leitor, 1, "dest")) {
        CFe.Dest.CNPJCPF = Leitor.rCampoCNPJCPF();
        CFe.Dest.xNome = Leitor.rCampo(tcStr, "xNome").AsString();
    }
    if (Cortar(Leitor, 1, "entrega")) LerCampos(Leitor, CFe.Entrega, kEntrega);
}

void TCFeR::LerItens(char aspas) {
    static constexpr std::string_view kAbre = "<det nItem=";
    static constexpr std::string_view kFecha = "</det>";
    // The field reader reads one item at a time as its whole text; the
    // document comes back when the items are done, with its tag index.
    const common::TTextoLeitor documento = Leitor.Arquivo();
    const size_t inicio = documento.Buscar(kAbre);
    const size_t total = documento.Buscar("<total");
    if (inicio == npos || total == npos || total < inicio) return;
    const common::TTextoLeitor area = documento.Trecho(inicio, total - inicio);

    // Each item runs from the first "<det nItem=" left in the area through the
    // first "</det>" left; taking the blocks in turn from a moving start
    // never copies the rest of the area again. A block without its "</det>"
    // ends the items.
    for (size_t resto = 0;;) {
        const size_t abre = area.Buscar(kAbre, resto);
        const size_t fecha = area.Buscar(kFecha, resto);
        if (abre == npos || fecha == npos || fecha < abre) break;
        const std::string_view bloco = area.Texto().substr(abre, fecha + kFecha.size() - abre);
        resto = fecha + kFecha.size();

        // The number stands right after the quote that follows "nItem=".
        const size_t numero = bloco.find("nItem=") + 7;
        const size_t fimNumero = bloco.find(aspas, numero);
        const int32_t nItem =
            platform::StrToInt(fimNumero == npos ? std::string_view() : bloco.substr(numero, fimNumero - numero));

        Leitor.SetArquivo(std::string(bloco));
        const std::string tag = "det nItem=" + std::string(1, aspas) + std::to_string(nItem) + aspas;
        const bool cortado = !Leitor.rExtrai(1, tag, "det").empty();
        TDetCollectionItem& item = CFe.Det.New();
        item.nItem = nItem;
        // An item group the reader cannot find again (its number written
        // "01") is left empty rather than read from a previous item's levels.
        if (cortado) LerItem(item);
    }
    Leitor.SetArquivo(documento);
}

void TCFeR::LerItem(TDetCollectionItem& item) {
    item.infAdProd = Leitor.rCampo(tcStr, "infAdProd").AsString();
    if (Cortar(Leitor, 2, "prod")) {
        TProd& prod = item.Prod;
        LerCampos(Leitor, prod, kProdAteNCM);
        if (CFe.infCFe.versao >= kLeiaute008) LerCampos(Leitor, prod, kProdCEST);
        LerCampos(Leitor, prod, kProdDesdeCFOP);
        for (int n = 1; !Leitor.rExtrai(3, "obsFiscoDet", "", n).empty(); ++n) {
            TobsFiscoDetCollectionItem& obs = prod.obsFiscoDet.New();
            obs.xCampoDet = Leitor.rAtributo("xCampoDet");
            obs.xTextoDet = Leitor.rCampo(tcStr, "xTextoDet").AsString();
        }
    }
    if (Cortar(Leitor, 2, "imposto")) LerImposto(item.Imposto);
}

void TCFeR::LerImposto(TImposto& imposto) {
    imposto.vItem12741 = Leitor.rCampo(tcDe2, "vItem12741").AsCurrency();
    if (Cortar(Leitor, 3, "ICMS")) LerCampos(Leitor, imposto.ICMS, kICMS);
    if (Cortar(Leitor, 3, "PIS")) LerCampos(Leitor, imposto.PIS, kPIS);
    if (Cortar(Leitor, 3, "PISST")) LerCampos(Leitor, imposto.PISST, kPISST);
    if (Cortar(Leitor, 3, "COFINS")) LerCampos(Leitor, imposto.COFINS, kCOFINS);
    if (Cortar(Leitor, 3, "COFINSST")) LerCampos(Leitor, imposto.COFINSST, kCOFINSST);
    if (Cortar(Leitor, 3, "ISSQN")) LerCampos(Leitor, imposto.ISSQN, kISSQN);
}

void TCFeR::LerTotal() {
    if (!Cortar(Leitor, 1, "total")) return;
    TTotal& total = CFe.Total;
    LerCampos(Leitor, total, kTotal);
    if (Cortar(Leitor, 2, "ICMSTot")) LerCampos(Leitor, total.ICMSTot, kICMSTot);
    if (Cortar(Leitor, 2, "ISSQNtot")) LerCampos(Leitor, total.ISSQNtot, kISSQNtot);
    if (Cortar(Leitor, 2, "DescAcrEntr")) LerCampos(Leitor, total.DescAcrEntr, kDescAcrEntr);
}

void TCFeR::LerPgto() {
    if (!Cortar(Leitor, 1, "pgto")) return;
    CFe.Pagto.vTroco = Leitor.rCampo(tcDe2, "vTroco").AsCurrency();
    for (int n = 1; !Leitor.rExtrai(2, "MP", "", n).empty(); ++n) {
        TMPCollectionItem& mp = CFe.Pagto.New();
        LerCampos(Leitor, mp, kMP);
        if (CFe.infCFe.versao >= kLeiaute009) mp.cAut = Leitor.rCampo(tcStr, "cAut").AsString();
    }
}

void TCFeR::LerInfAdic() {
    if (!Cortar(Leitor, 1, "infAdic")) return;
    CFe.InfAdic.infCpl = Leitor.rCampo(tcStr, "infCpl").AsString();
    if (CFe.infCFe.versao > kLeiaute007) return;
    // The older layouts keep the observations inside infAdic; the document's
    // own list gets them too, so that readers of either find them.
    for (int n = 1; !Leitor.rExtrai(2, "obsFisco", "", n).empty(); ++n) {
        TobsFiscoCollectionItem& obs = CFe.InfAdic.obsFisco.New();
        obs.xCampo = Leitor.rAtributo("xCampo");
        obs.xTexto = Leitor.rCampo(tcStr, "xTexto").AsString();
        CFe.obsFisco.New() = obs;
    }
}

void TCFeR::LerObsFisco() {
    if (CFe.infCFe.versao < kLeiaute008) return;
    for (int n = 1; !Leitor.rExtrai(1, "obsFisco", "", n).empty(); ++n) {
        TobsFiscoCollectionItem& obs = CFe.obsFisco.New();
        obs.xCampo = Leitor.rAtributo("xCampo");
        obs.xTexto = Leitor.rCampo(tcStr, "xTexto").AsString();
    }
}

void TCFeR::LerAssinatura() {
    Leitor.Grupo = Leitor.Arquivo();
    common::TSignature& assinatura = CFe.signature;
    assinatura.URI = Leitor.rAtributo("URI", "Reference");
    assinatura.DigestValue = Leitor.rCampo(tcStr, "DigestValue").AsString();
    assinatura.SignatureValue = Leitor.rCampo(tcStr, "SignatureValue").AsString();
    assinatura.X509Certificate = Leitor.rCampo(tcStr, "X509Certificate").AsString();
}

}  // namespace quorlen::sat
