#include "fiscal/cfe_sat/cfe/CFeR.h"

#include <span>
#include <string>
#include <string_view>

#include "fiscal/cfe_sat/LeituraAssinada.h"
#include "fiscal/cfe_sat/cfe/CFeVersoes.h"
#include "fiscal/cfe_sat/cfe/campos/CamposIdentificacao.h"
#include "fiscal/cfe_sat/cfe/campos/CamposInfCFe.h"
#include "fiscal/cfe_sat/cfe/campos/CamposItens.h"
#include "fiscal/cfe_sat/cfe/campos/CamposTotais.h"
#include "fiscal/common/leitura/LeitorElementos.h"
#include "fiscal/common/tabelas/Leitura.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::sat {

using namespace common::tabelas;
using namespace common::tabelas::leitura;

namespace {

// The rows of a table in the coupon's layout, each by its special or as the
// NF-e reader reads it.
template <typename T>
void LerTabela(common::TLeitor& leitor, const TCFe& cfe, T& alvo, TabelaLida<T> tabela) {
    LerCampos<T>(leitor, alvo, tabela, cfe.infCFe.versao.ToDouble());
}

// ---- ide: dEmi first, then hEmi, the two halves of one emission moment ----

void LerEmissao(common::TLeitor& leitor, Tide& ide, const Campo<Tide>& linha) {
    const platform::TDateTime valor = leitor.rCampo(linha.tipo, linha.tag).AsDateTime();
    if (linha.tipo == tcDatCFe) ide.SetdEmi(valor);
    else ide.SethEmi(valor);
}

// ide carries a CNPJ and never a CPF, which the table's row would take too.
void LerCNPJ(common::TLeitor& leitor, Tide& ide, const Campo<Tide>& linha) {
    ide.CNPJ = leitor.rCampoCanonico(linha.tag);
}

constexpr EspecialLeitura<Tide> kIde[] = {{"dEmi", &LerEmissao}, {"hEmi", &LerEmissao}, {"CNPJ", &LerCNPJ}};

// ---- emit: a sale-data text carries only part of the issuer, and what it
// leaves blank keeps the values the device's configuration put there ----

void CNPJSeDado(common::TLeitor& leitor, TEmit& emit, const Campo<TEmit>&) {
    const std::string cnpj = leitor.rCampoCNPJCPF();
    if (!platform::Trim(cnpj).empty()) emit.CNPJ = cnpj;
}

void TextoSeDado(common::TLeitor& leitor, TEmit& emit, const Campo<TEmit>& linha) {
    const std::string texto = leitor.rCampo(linha.TipoLido(), linha.tag).AsString();
    if (!platform::Trim(texto).empty()) emit.*std::get<std::string TEmit::*>(linha.membro) = texto;
}

// A code converted only when given.
void CodigoSeDado(common::TLeitor& leitor, TEmit& emit, const Campo<TEmit>& linha) {
    const std::string texto = leitor.rCampoCanonico(linha.tag);
    if (!texto.empty()) std::get<MembroCodigo<TEmit>>(linha.membro).ler(emit, texto);
}

constexpr EspecialLeitura<TEmit> kEmit[] = {
    {"CNPJ", &CNPJSeDado},
    {"xNome", &TextoSeDado},
    {"xFant", &TextoSeDado},
    {"IE", &TextoSeDado},
    {"IM", &TextoSeDado},
    {"cRegTrib", &CodigoSeDado},
    {"cRegTribISSQN", &CodigoSeDado},
    {"indRatISSQN", &CodigoSeDado},
};

// ---- prod ----

// The fuel flag follows the rounding rule.
void RegraDeCalculo(common::TLeitor& leitor, TProd& prod, const Campo<TProd>& linha) {
    std::get<MembroCodigo<TProd>>(linha.membro).ler(prod, leitor.rCampoCanonico(linha.tag));
    prod.EhCombustivel = prod.indRegra == common::TpcnindRegra::irTruncamento;
}

// Read in 64 bits and kept in the member's 32.
void CodigoANP(common::TLeitor& leitor, TProd& prod, const Campo<TProd>& linha) {
    prod.cANP = static_cast<int32_t>(leitor.rCampo(linha.tipo, linha.tag).AsInt64());
}

constexpr EspecialLeitura<TProd> kProd[] = {{"indRegra", &RegraDeCalculo}, {"cANP", &CodigoANP}};

}  // namespace

bool TCFeR::LerXml() {
    // The children of infCFe in their table's order (campos/CamposInfCFe.h):
    // a Subgrupo row read by the walk from the signed infCFe alone, a row with
    // a reading of its own by it here.
    static constexpr LeituraPropria<TCFeR> kProprias[] = {
        {"ide", &TCFeR::LerIde},
        {"emit", &TCFeR::LerEmit},
        {"det", &TCFeR::LerItens, Corte::PelaLeitura},
        {"pgto", &TCFeR::LerPgto},
        {"obsFisco", &TCFeR::LerObsFisco, Corte::PelaLeitura},
    };
    common::DocumentoRestaurado restaurado(Leitor);
    const TPartesAssinadas partes = PartesAssinadas(restaurado.Documento(), "CFe");
    const common::TTextoLeitor& infCFe = partes.infCFe;
    Leitor.SetElemento(infCFe);
    // Only the device's coupon carries the device's serial number: the
    // application's sale data is read over what the document holds.
    if (common::PrimeiroCampo(infCFe, "nserieSAT") != common::TTextoLeitor::kNenhum) CFe.Clear();
    LerInfCFe(infCFe);
    LerGrupos(*this, Leitor, infCFe, CFe, kLeitura<campos::kInfCFe, kProprias>, CFe.infCFe.versao.ToDouble());
    static_cast<common::TCamposAssinatura&>(CFe.signature) = partes.campos;
    return true;
}

void TCFeR::LerInfCFe(const common::TTextoLeitor& infCFe) {
    if (infCFe.empty()) return;
    TInfCFe& inf = CFe.infCFe;
    inf.ID = platform::ReplaceAll(platform::UpperCaseAscii(common::AtributoDoElemento(infCFe, "Id")), "CFE", "");
    Currency versao;
    if (Currency::TryParse(common::AtributoDoElemento(infCFe, "versao"), versao)) inf.versao = versao;
    platform::TryStrToInt(common::AtributoDoElemento(infCFe, "versaoSB"), inf.versaoSB);
    if (Currency::TryParse(common::AtributoDoElemento(infCFe, "versaoDadosEnt"), versao)) inf.versaoDadosEnt = versao;
}

void TCFeR::LerIde() { LerTabela<Tide>(Leitor, CFe, CFe.ide, kTabelaLida<campos::kIde, kIde>); }

void TCFeR::LerEmit() { LerTabela<TEmit>(Leitor, CFe, CFe.Emit, kTabelaLida<campos::kEmit, kEmit>); }

void TCFeR::LerItens() {
    // The items are the det children of infCFe that come before its total:
    // a coupon without totals has none. Each is read as its own document,
    // and the document comes back when the items are done.
    const common::TTextoLeitor documento = Leitor.Arquivo();
    const platform::XmlStructure& estrutura = documento.Estrutura();
    const uint32_t total = common::FilhoNomeado(documento, "total");
    if (total == common::TTextoLeitor::kNenhum) return;
    for (uint32_t det = common::FilhoNomeado(documento, "det"); det < total;
         det = estrutura.NextSiblingNamed(det, "det")) {
        // A number that is no number fails before its item is appended.
        const int32_t nItem = platform::StrToInt(platform::Trim(estrutura.AttributeValue(det, "nItem")));
        TDetCollectionItem& item = CFe.Det.New();
        item.nItem = nItem;
        Leitor.SetArquivo(documento.DoElemento(det));
        Leitor.Cortar(1, det);
        LerItem(item);
    }
    Leitor.SetArquivo(documento);
}

void TCFeR::LerItem(TDetCollectionItem& item) {
    LerTabela<TDetCollectionItem>(Leitor, CFe, item, {campos::kDet});
    if (CortarGrupo(Leitor, 2, "prod")) LerTabela<TProd>(Leitor, CFe, item.Prod, kTabelaLida<campos::kProd, kProd>);
    if (CortarGrupo(Leitor, 2, "imposto")) LerImposto(item.Imposto);
}

void TCFeR::LerImposto(TImposto& imposto) {
    LerTabela<TImposto>(Leitor, CFe, imposto, {campos::kImposto});
    if (CortarGrupo(Leitor, 3, "ICMS")) LerTabela<TICMS>(Leitor, CFe, imposto.ICMS, {campos::kICMS});
    if (CortarGrupo(Leitor, 3, "PIS")) LerTabela<TPIS>(Leitor, CFe, imposto.PIS, {campos::kPIS});
    if (CortarGrupo(Leitor, 3, "COFINS")) LerTabela<TCOFINS>(Leitor, CFe, imposto.COFINS, {campos::kCOFINS});
}

void TCFeR::LerPgto() {
    LerTabela<TMPCollection>(Leitor, CFe, CFe.Pagto, {campos::kPgto});
    CortarEntradas(Leitor, 2, "MP",
                   [this](int) { LerTabela<TMPCollectionItem>(Leitor, CFe, CFe.Pagto.New(), {campos::kMP}); });
}

// The tax authority's observations, each joining those the document holds:
// inside infAdic in the older layouts, where the document's own list gets
// them too, so that readers of either find them; at infCFe's level from
// layout 0.08.
void TCFeR::LerObsFisco() {
    if (CFe.infCFe.versao <= kLeiaute007) {
        if (!CortarGrupo(Leitor, 1, "infAdic")) return;
        CortarEntradas(Leitor, 2, "obsFisco", [this](int) {
            TobsFiscoCollectionItem& obs = CFe.InfAdic.obsFisco.New();
            LerTabela<TobsFiscoCollectionItem>(Leitor, CFe, obs, {campos::kObsFiscoInfAdic});
            CFe.obsFisco.New() = obs;
        });
    } else if (CFe.infCFe.versao >= kLeiaute008) {
        CortarEntradas(Leitor, 1, "obsFisco", [this](int) {
            LerTabela<TobsFiscoCollectionItem>(Leitor, CFe, CFe.obsFisco.New(), {campos::kObsFisco});
        });
    }
}

}  // namespace quorlen::sat
