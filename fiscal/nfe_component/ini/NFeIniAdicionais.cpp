// The closing groups in the INI form: additional information with its
// observations and referenced processes, export, purchase, sugar-cane supply,
// the consumer receipt's supplement, the technical responsible, the
// agricultural groups and, written only, the authorisation protocol.
#include "fiscal/common/tabelas/IniTabelas.h"
#include "fiscal/nfe/campos/CamposAdicionais.h"
#include "fiscal/nfe/campos/CamposFechamento.h"
#include "fiscal/nfe/campos/CamposProtocolo.h"
#include "fiscal/nfe_component/ini/NFeIniSecoes.h"

namespace quorlen::nfecomp::ini {

using namespace common::tabelas::ini;
namespace {

using namespace nfe;

constexpr auto kAdicionais = LinhasDe<campos::kInfAdic, Contexto>();
constexpr DescSecao<TInfAdic, Contexto> kSecaoAdicionais{{"DadosAdicionais", "infAdic"}, kAdicionais};

constexpr auto kObsCont = LinhasDe<campos::kObsCont, Contexto>();
constexpr auto kObsFisco = LinhasDe<campos::kObsFisco, Contexto>();
constexpr DescFamilia<TobsItem, Contexto> kFamiliaObsCont{
    .nomes = {"obsCont", "InfAdic", "InfAdic"}, .campos = kObsCont, .parada = PreenchidoNaoFIM("xCampo", "Campo")};
constexpr DescFamilia<TobsItem, Contexto> kFamiliaObsFisco{
    .nomes = {"obsFisco", {}, "ObsFisco"}, .campos = kObsFisco, .parada = PreenchidoNaoFIM("xCampo", "Campo")};

using TProcesso = TprocRefCollectionItem;
constexpr auto kProcesso = LinhasDe<campos::kProcRef, Contexto>().Com("indProc", Padrao("0"));
constexpr DescFamilia<TProcesso, Contexto> kFamiliaProcesso{
    .nomes = {"procRef"}, .campos = kProcesso, .parada = PreenchidoNaoFIM("nProc")};

constexpr auto kExportacao = LinhasDe<campos::kExporta, Contexto>();
constexpr DescSecao<TExporta, Contexto> kSecaoExportacao{
    {"exporta", {}, "Exporta"},
    kExportacao,
    DiferenteDeFIM("UFembarq", "UFSaidaPais"),
    [](const Contexto&, const TExporta& e) { return !e.UFembarq.empty() || !e.UFSaidaPais.empty(); }};

// A purchase is written when any of its three references is given, as the
// reader takes it, so that an order number alone is not lost.
constexpr auto kCompra = LinhasDe<campos::kCompra, Contexto>();
bool HaCompra(const LeitorIni& l, const std::string& secao) { return AlgumaLinhaPreenchida(l, secao, Linhas(kCompra)); }
constexpr DescSecao<TCompra, Contexto> kSecaoCompra{
    {"compra", {}, "Compra"}, kCompra, Especial(HaCompra), [](const Contexto&, const TCompra& c) {
        return !c.xNEmp.empty() || !c.xPed.empty() || !c.xCont.empty();
    }};

constexpr auto kFornecimentoDiario = LinhasDe<campos::kForDia, Contexto>().Com(
    "dia", [](LinhaIni<TForDiaCollectionItem, Contexto> c) { return c.Como(Tipo::InteiroEstrito); });
constexpr DescFamilia<TForDiaCollectionItem, Contexto> kFamiliaFornecimentoDiario{
    .nomes = {"forDia"}, .campos = kFornecimentoDiario, .parada = PreenchidoNaoFIM("dia")};

constexpr auto kCana = LinhasDe<campos::kCana, Contexto>();
constexpr DescSecao<TCana, Contexto> kSecaoCana{{"cana"}, kCana};

constexpr auto kSuplemento = LinhasDe<campos::kInfNFeSupl, Contexto>();
constexpr DescSecao<TinfNFeSupl, Contexto> kSecaoSuplemento{{"infNFeSupl"}, kSuplemento, SecaoExiste()};

// The form keeps no security code: the writer's comes from the configuration.
constexpr auto kResponsavelTecnico =
    LinhasDe<campos::kInfRespTec, Contexto>().Com("idCSRT", ForaDoIni).Com("hashCSRT", ForaDoIni);
constexpr DescSecao<TinfRespTec, Contexto> kSecaoResponsavelTecnico{{"infRespTec"}, kResponsavelTecnico, SecaoExiste()};

constexpr auto kDefensivo = LinhasDe<campos::kDefensivo, Contexto>();
constexpr DescSecao<Tdefensivo, Contexto> kSecaoDefensivo{
    {"defensivo"}, kDefensivo, SecaoExiste(), [](const Contexto&, const Tdefensivo& d) {
        return !platform::Trim(d.nReceituario).empty();
    }};

// The guide type is matched exactly; a text that is no code stops the reading.
constexpr auto kGuia = LinhasDe<campos::kGuiaTransito, Contexto>().Com("nGuia", Padrao("0"));
constexpr DescSecao<TguiaTransito, Contexto> kSecaoGuia{
    {"guiaTransito"}, kGuia, SecaoExiste(), [](const Contexto&, const TguiaTransito& g) {
        return g.tpGuia != TtpGuia::tpgNenhum;
    }};

// The protocol is written for the reader of the text; a note read from the
// form has none, and the form keeps no message of the authority.
constexpr auto kProtocolo =
    LinhasDe<campos::kInfProt, Contexto>().Todas(SoEscrita).Com("cMsg", ForaDoIni).Com("xMsg", ForaDoIni);
constexpr DescSecao<nfe::TCamposProcNFe, Contexto> kSecaoProtocolo{{"procNFe"}, kProtocolo};

// The observations and the processes are families after the group's
// section, not at their rows; the daily supplies a family at theirs, before
// the deductions.
constexpr SecaoDeSubgrupo<Contexto> kSubgruposDosAdicionais[] = {
    NaOrdemDoFormulario<campos::kObsCont, Contexto>(),
    NaOrdemDoFormulario<campos::kObsFisco, Contexto>(),
    NaOrdemDoFormulario<campos::kProcRef, Contexto>(),
    NaFamilia<campos::kForDia, kFamiliaFornecimentoDiario>(),
};

constexpr Secao<TNFe, Contexto> kAdicionaisEFechamento[] = {
    Unica<kSecaoAdicionais, &TNFe::InfAdic>(),
    Familia<kFamiliaObsCont, &TNFe::InfAdic, &TInfAdic::obsCont>(),
    Familia<kFamiliaObsFisco, &TNFe::InfAdic, &TInfAdic::obsFisco>(),
    // After the observations' families, not at the processes' row.
    Familia<kFamiliaProcesso, &TNFe::InfAdic, &TInfAdic::procRef>(),
    Unica<kSecaoExportacao, &TNFe::exporta>(),
    Unica<kSecaoCompra, &TNFe::compra>(),
    Unica<kSecaoCana, &TNFe::cana>(),
    Unica<kSecaoSuplemento, &TNFe::infNFeSupl>(),
    Unica<kSecaoResponsavelTecnico, &TNFe::infRespTec>(),
    Unica<kSecaoDefensivo, &TNFe::agropecuario, &Tagropecuario::defensivo>(),
    Unica<kSecaoGuia, &TNFe::agropecuario, &Tagropecuario::guiaTransito>(),
    Unica<kSecaoProtocolo, &TNFe::procNFe>(),
};

}  // namespace

std::span<const Secao<TNFe, Contexto>> SecoesDosAdicionais() { return kAdicionaisEFechamento; }
std::span<const SecaoDeSubgrupo<Contexto>> SubgruposDosAdicionais() { return kSubgruposDosAdicionais; }

}  // namespace quorlen::nfecomp::ini
