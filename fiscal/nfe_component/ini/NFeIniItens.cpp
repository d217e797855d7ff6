// The items in the INI form: the Produto section of each item, then its
// product details (NVE codes, batches, import declarations with their
// additions, export details, returned tax, vehicle, medicines, arms, fuel,
// presumed credits), its taxes and its two observations, all numbered after
// the item.
#include "fiscal/common/tabelas/IniTabelas.h"
#include "fiscal/nfe/campos/CamposItens.h"
#include "fiscal/nfe/campos/CamposTributos.h"
#include "fiscal/nfe_component/ini/NFeIniSecoes.h"

namespace quorlen::nfecomp::ini {

using namespace common::tabelas::ini;
namespace {

using namespace nfe;
using TDet = TDetCollectionItem;

// ---- the item ----

// The tax unit, quantity and unit value default to the commercial ones.
std::string UnidadeComercial(const Contexto&, const TProd& p) { return p.uCom; }
std::string QuantidadeComercial(const Contexto&, const TProd& p) { return p.qCom.ToString(); }
std::string ValorUnitarioComercial(const Contexto&, const TProd& p) { return platform::FloatToStr(p.vUnCom); }

constexpr auto kProduto =
    LinhasDe<campos::kProd, Contexto>()
        .Com("cEAN", [](LinhaIni<TProd, Contexto> c) { return c.SePreenchido(); })
        .Com("cEANTrib", [](LinhaIni<TProd, Contexto> c) { return c.SePreenchido(); })
        .Com("uTrib", [](LinhaIni<TProd, Contexto> c) { return c.PadraoDe(UnidadeComercial); })
        .Com("qTrib", [](LinhaIni<TProd, Contexto> c) { return c.PadraoDe(QuantidadeComercial); })
        .Com("vUnTrib", [](LinhaIni<TProd, Contexto> c) { return c.PadraoDe(ValorUnitarioComercial); })
        .Com("indTot", Padrao("1"));

constexpr auto kImpostoDoItem = LinhasDe<campos::kImposto, Contexto>();

// The item's number is its section's; the writer puts it out, the reader
// takes it from the section. The product's and the taxes' fields join the
// item's section, in an order of the form's own.
constexpr auto kItem = LinhasDe<campos::kDet, Contexto>()
                           .Com("nItem", [](LinhaIni<TDet, Contexto> c) { return c.SoEscrita(); })
                           .Por("prod", NaMesmaSecao<kProduto, &TDet::Prod>())
                           .Por("imposto", NaMesmaSecao<kImpostoDoItem, &TDet::Imposto>())
                           .Mover("infAdProd", "nItem")
                           .Mover("impostoDevol", "prod");

// ---- lists of the product ----

using TCredito = TCredPresumidoCollectionItem;
constexpr auto kCredito = LinhasDe<campos::kGCred, Contexto>();
constexpr DescFamilia<TCredito, Contexto> kFamiliaCredito{
    .nomes = {"gCred"}, .campos = kCredito, .parada = Preenchido("cCredPresumido"), .largura = 1};

constexpr auto kNVE = LinhasDe<campos::kNVE, Contexto>();
constexpr DescFamilia<TNVECollectionItem, Contexto> kFamiliaNVE{
    .nomes = {"NVE"},
    .campos = kNVE,
    .parada = Preenchido("NVE"),
    .filtro = Filtro::AtePrimeiroQueFalha,
    .condicao = [](const Contexto&, const TNVECollectionItem& n) { return !n.NVE.empty(); }};

using TRastro = TRastroCollectionItem;
// The form writes the batch's dates with their time.
constexpr auto ComHora = [](LinhaIni<TRastro, Contexto> c) { return c.Como(Tipo::DataHora); };
constexpr auto kRastro = LinhasDe<campos::kRastro, Contexto>().Com("dFab", ComHora).Com("dVal", ComHora);
constexpr DescFamilia<TRastro, Contexto> kFamiliaRastro{
    .nomes = {"rastro", {}, "Rastro"},
    .campos = kRastro,
    .parada = Preenchido("nLote"),
    .filtro = Filtro::AtePrimeiroQueFalha,
    .condicao = [](const Contexto&, const TRastro& r) { return !r.nLote.empty(); }};

using TAdi = TAdiCollectionItem;
// The entry starts with its own number here (see the family), which stays
// when the text gives none.
constexpr auto kAdicao =
    LinhasDe<campos::kAdi, Contexto>()
        .Com("nAdicao", [](LinhaIni<TAdi, Contexto> c) { return c.Como(Tipo::InteiroEstrito); })
        .Com("nSeqAdic", [](LinhaIni<TAdi, Contexto> c) {
            return c.PadraoDe([](const Contexto&, const TAdi& a) { return std::to_string(a.nSeqAdi); });
        });
constexpr DescFamilia<TAdi, Contexto> kFamiliaAdicao{.nomes = {"LADI", "adi"},
                                                     .campos = kAdicao,
                                                     .parada = PreenchidoNaoFIM("nAdicao", "NumeroAdicao"),
                                                     .inicio = [](TAdi& a, int numero) { a.nSeqAdi = numero; }};

using TDI = TDICollectionItem;
bool PorViaMaritima(const Contexto&, const TDI& di) { return di.tpViaTransp == TpcnTipoViaTransp::tvMaritima; }
bool PorTerceiro(const Contexto&, const TDI& di) { return di.tpIntermedio != TpcnTipoIntermedio::tiContaPropria; }

// The form writes the exporter's code after the clearance.
constexpr auto kDI = LinhasDe<campos::kDI, Contexto>()
                         .Com("vAFRMM", [](LinhaIni<TDI, Contexto> c) { return c.EscreverSe(PorViaMaritima); })
                         .Com("CNPJ", [](LinhaIni<TDI, Contexto> c) { return c.EscreverSe(PorTerceiro); })
                         .Com("UFTerceiro", [](LinhaIni<TDI, Contexto> c) { return c.EscreverSe(PorTerceiro); })
                         .Mover("cExportador", "dDesemb");
constexpr DescFamilia<TDI, Contexto> kFamiliaDI{
    .nomes = {"DI"},
    .campos = kDI,
    .parada = Preenchido("NumeroDI", "nDi"),
    .filtro = Filtro::AtePrimeiroQueFalha,
    .condicao = [](const Contexto&, const TDI& di) { return !di.nDi.empty(); }};

// An export detail is an entry when any of its three identifiers is given:
// the drawback act alone (direct export) or the register and the key of an
// indirect export.
using TExportacao = TdetExportCollectionItem;
bool HaExportacao(const LeitorIni& l, const std::string& secao) {
    for (std::string_view chave : {"nRE", "chNFe", "nDraw"}) {
        const std::string* valor = l.Valor(secao, Chaves{chave});
        if (valor != nullptr && !valor->empty() && *valor != "FIM") return true;
    }
    return false;
}
constexpr auto kExportacao = LinhasDe<campos::kDetExport, Contexto>();
constexpr auto kExportacaoIndireta = LinhasDe<campos::kExportInd, Contexto>();
constexpr DescFamilia<TExportacao, Contexto> kFamiliaExportacao{.nomes = {"detExport"},
                                                                .campos = kExportacao,
                                                                .parada = Especial(HaExportacao),
                                                                .filtro = Filtro::SoOsQuePassam,
                                                                .condicao = [](const Contexto&, const TExportacao& d) {
                                                                    return !d.nDraw.empty() || !d.nRE.empty() ||
                                                                           !d.chNFe.empty();
                                                                }};

// ---- single groups of the item ----

// Read here, the returned tax replaces what the Produto section gave.
// The returned IPI's one value joins the section in its group's place.
constexpr auto kDevolucao = LinhasDe<campos::kImpostoDevol, Contexto>();
constexpr auto kIPIDevolvido = LinhasDe<campos::kIPIDevol, Contexto>();
constexpr DescSecao<TDet, Contexto> kSecaoDevolucao{
    {"impostoDevol"}, kDevolucao, DiferenteDeFIM("pDevol"), [](const Contexto&, const TDet& d) {
        return campos::ComDevolucao(d);
    }};

// The older tags of the displacement and the traction capacity are aliases of
// the newer ones.
constexpr auto kVeiculo = LinhasDe<campos::kVeicProd, Contexto>()
                              .Com("tpOp", Padrao("0"))
                              .Com("condVeic", Padrao("1"))
                              .Com("CM3", ForaDoIni)
                              .Com("CMKG", ForaDoIni);
constexpr DescSecao<TveicProd, Contexto> kSecaoVeiculo{
    {"Veiculo", "veicProd"}, kVeiculo, DiferenteDeFIM("Chassi"), [](const Contexto&, const TveicProd& v) {
        return !v.chassi.empty();
    }};

// Layouts from 4.00 identify a medicine by its registry code; the older ones
// by its batch, which 4.00 left out.
using TMedicamento = TmedCollectionItem;
bool DesdeLeiaute4(const Contexto& c, const TMedicamento&) { return c.NFe.infNFe.Versao >= 4; }
bool AntesDoLeiaute4(const Contexto& c, const TMedicamento&) { return c.NFe.infNFe.Versao < 4; }

constexpr auto kMedicamento =
    LinhasDe<campos::kMed, Contexto>()
        .Com("cProdANVISA", [](LinhaIni<TMedicamento, Contexto> c) { return c.EscreverSe(DesdeLeiaute4); })
        .Com("xMotivoIsencao", [](LinhaIni<TMedicamento, Contexto> c) { return c.EscreverSe(DesdeLeiaute4); })
        .Com("nLote", [](LinhaIni<TMedicamento, Contexto> c) { return c.EscreverSe(AntesDoLeiaute4); })
        .Com("qLote", [](LinhaIni<TMedicamento, Contexto> c) { return c.EscreverSe(AntesDoLeiaute4); })
        .Com("dFab", [](LinhaIni<TMedicamento, Contexto> c) { return c.EscreverSe(AntesDoLeiaute4); })
        .Com("dVal", [](LinhaIni<TMedicamento, Contexto> c) { return c.EscreverSe(AntesDoLeiaute4); })
        .Trocar("xMotivoIsencao", "nLote");
constexpr DescFamilia<TMedicamento, Contexto> kFamiliaMedicamento{
    .nomes = {"Medicamento", "med"}, .campos = kMedicamento, .parada = PreenchidoNaoFIM("cProdANVISA")};

using TArma = TarmaCollectionItem;
constexpr auto kArma = LinhasDe<campos::kArma, Contexto>().Com("tpArma", Padrao("0"));
constexpr DescFamilia<TArma, Contexto> kFamiliaArma{
    .nomes = {"Arma"}, .campos = kArma, .parada = PreenchidoNaoFIM("nSerie")};

// ---- fuel with its own sections ----

using TOrigem = TorigCombCollectionItem;
constexpr auto kOrigem = LinhasDe<campos::kOrigComb, Contexto>().Com("indImport", Padrao("0"));
constexpr DescFamilia<TOrigem, Contexto> kFamiliaOrigem{
    .nomes = {"origComb"}, .campos = kOrigem, .parada = PreenchidoNaoFIM("cUFOrig"), .largura = 2};

constexpr auto kCIDE = LinhasDe<campos::kCIDE, Contexto>();
constexpr auto kEncerrante = LinhasDe<campos::kEncerrante, Contexto>();
constexpr auto kICMSComb = LinhasDe<campos::kICMSComb, Contexto>();
constexpr auto kICMSInter = LinhasDe<campos::kICMSInter, Contexto>();
constexpr auto kICMSCons = LinhasDe<campos::kICMSCons, Contexto>();

constexpr DescSecao<TCIDE, Contexto> kSecaoCIDE{{"CIDE"}, kCIDE};
constexpr DescSecao<Tencerrante, Contexto> kSecaoEncerrante{{"encerrante"}, kEncerrante};
constexpr DescSecao<TICMSComb, Contexto> kSecaoICMSComb{{"ICMSComb"}, kICMSComb};
constexpr DescSecao<TICMSInter, Contexto> kSecaoICMSInter{
    {"ICMSInter"}, kICMSInter, DiferenteDeFIM("vBCICMSSTDest"), [](const Contexto&, const TICMSInter& i) {
        return i.vBCICMSSTDest > 0;
    }};
constexpr DescSecao<TICMSCons, Contexto> kSecaoICMSCons{
    {"ICMSCons"}, kICMSCons, DiferenteDeFIM("vBCICMSSTCons"), [](const Contexto&, const TICMSCons& i) {
        return i.vBCICMSSTCons > 0;
    }};

// The form writes the origins' sections first, then the CIDE's and the pump
// reading's.
constexpr auto kCombustivel = LinhasDe<campos::kComb, Contexto>().Mover("CIDE", "origComb").Mover("encerrante", "CIDE");
constexpr DescSecao<TComb, Contexto> kSecaoCombustivel{
    {"Combustivel", "comb"}, kCombustivel, DiferenteDeFIM("cProdANP"), [](const Contexto&, const TComb& c) {
        return campos::ComCombustivel(c);
    }};

// ---- observations of the item ----

constexpr auto kObsCont = LinhasDe<campos::kObsContItem, Contexto>();
constexpr auto kObsFisco = LinhasDe<campos::kObsFiscoItem, Contexto>();
bool ObservacaoComTexto(const Contexto&, const TobsItem& o) { return campos::ComTexto(o); }
constexpr DescSecao<TobsItem, Contexto> kSecaoObsCont{{"obsContItem"}, kObsCont, {}, ObservacaoComTexto};
constexpr DescSecao<TobsItem, Contexto> kSecaoObsFisco{{"obsFiscoItem"}, kObsFisco, {}, ObservacaoComTexto};

// ---- the item family ----

void LerImpostos(Leitura& l, TDet& item, const std::string& numeros) {
    LerSecoes(l, item, SecoesDosImpostos(), numeros);
}
void EscreverImpostos(Escrita& e, const TDet& item, const std::string& numeros) {
    EscreverSecoes(e, item, SecoesDosImpostos(), numeros);
}

// The product's groups follow the item's section and the NVE codes, with
// the batches before the declarations, the returned tax among them and the
// credits after the fuel: an order of the form's own, which the walk of the
// item's section would not give.
constexpr Secao<TDet, Contexto> kSecoesDoItem[] = {
    Familia<kFamiliaNVE, &TDet::Prod, &TProd::NVE>(),
    Familia<kFamiliaRastro, &TDet::Prod, &TProd::rastro>(),
    Familia<kFamiliaDI, &TDet::Prod, &TProd::DI>(),
    Familia<kFamiliaExportacao, &TDet::Prod, &TProd::detExport>(),
    Unica<kSecaoDevolucao>(),
    Unica<kSecaoVeiculo, &TDet::Prod, &TProd::veicProd>(),
    Familia<kFamiliaMedicamento, &TDet::Prod, &TProd::med>(),
    Familia<kFamiliaArma, &TDet::Prod, &TProd::arma>(),
    Unica<kSecaoCombustivel, &TDet::Prod, &TProd::comb>(),
    Familia<kFamiliaCredito, &TDet::Prod, &TProd::CredPresumido>(),
    {LerImpostos, EscreverImpostos},
    Unica<kSecaoObsCont, &TDet::obsCont>(),
    Unica<kSecaoObsFisco, &TDet::obsFisco>(),
};

// What the form gives the Subgrupo rows of the item's and the product's
// tables: the additions and the origins are families, and the fuel's groups
// sections of their own, which the walk of their parent's section reaches;
// the indirect export's and the returned tax's keys are their parent's; the
// product's groups and the observations stand in the item's order of
// sections above.
constexpr SecaoDeSubgrupo<Contexto> kSubgruposDoItem[] = {
    NaSecaoDoPai<campos::kExportInd, kExportacaoIndireta>(), NaSecaoDoPai<campos::kImpostoDevol, kDevolucao>(),
    NaSecaoDoPai<campos::kIPIDevol, kIPIDevolvido>(),        NaOrdemDoFormulario<campos::kDetExport, Contexto>(),
    NaOrdemDoFormulario<campos::kObsItem, Contexto>(),       NaFamilia<campos::kAdi, kFamiliaAdicao>(),
    NaFamilia<campos::kOrigComb, kFamiliaOrigem>(),          NaSecaoPropria<campos::kCIDE, kSecaoCIDE>(),
    NaSecaoPropria<campos::kEncerrante, kSecaoEncerrante>(), NaSecaoPropria<campos::kICMSComb, kSecaoICMSComb>(),
    NaSecaoPropria<campos::kICMSInter, kSecaoICMSInter>(),   NaSecaoPropria<campos::kICMSCons, kSecaoICMSCons>(),
    NaOrdemDoFormulario<campos::kGCred, Contexto>(),         NaOrdemDoFormulario<campos::kDI, Contexto>(),
    NaOrdemDoFormulario<campos::kRastro, Contexto>(),        NaOrdemDoFormulario<campos::kVeicProd, Contexto>(),
    NaOrdemDoFormulario<campos::kArma, Contexto>(),
};

// An empty product code is an item; only a missing one (or "FIM") ends them.
constexpr DescFamilia<TDet, Contexto> kFamiliaItem{.nomes = {"Produto", "det"},
                                                   .campos = kItem,
                                                   .parada = DiferenteDeFIM("Codigo", "cProd"),
                                                   .inicio = [](TDet& item, int numero) { item.Prod.nItem = numero; },
                                                   .internas = kSecoesDoItem};

constexpr Secao<TNFe, Contexto> kItens[] = {
    Familia<kFamiliaItem, &TNFe::Det>(),
};

}  // namespace

std::span<const Secao<TNFe, Contexto>> SecoesDosItens() { return kItens; }
std::span<const SecaoDeSubgrupo<Contexto>> SubgruposDosItens() { return kSubgruposDoItem; }

}  // namespace quorlen::nfecomp::ini
