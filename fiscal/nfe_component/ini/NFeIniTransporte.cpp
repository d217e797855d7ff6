// Transport in the INI form: the carrier with its withheld ICMS and vehicle
// (Transportador), the trailers and the volumes with their seals. The keys are
// the rows of the transport tables (nfe/campos/CamposTransporte.h).
#include "fiscal/common/tabelas/IniTabelas.h"
#include "fiscal/nfe/campos/CamposTransporte.h"
#include "fiscal/nfe_component/ini/NFeIniSecoes.h"

namespace quorlen::nfecomp::ini {

using namespace common::tabelas::ini;
namespace {

using namespace nfe;

constexpr auto kTransportadora = LinhasDe<campos::kTransporta, Contexto>();
constexpr auto kRetencao = LinhasDe<campos::kRetTransp, Contexto>();
constexpr auto kVeiculo = LinhasDe<campos::kVeicTransp, Contexto>();

constexpr auto kLacre = LinhasDe<campos::kLacres, Contexto>();
constexpr DescFamilia<TLacresCollectionItem, Contexto> kFamiliaLacre{
    .nomes = {"lacres", "Lacre", "Lacre"}, .campos = kLacre, .parada = PreenchidoNaoFIM("nLacre")};

// The carrier's section holds the carrier, its withheld ICMS and its vehicle
// too; each volume's seals are a family numbered after it.
constexpr SecaoDeSubgrupo<Contexto> kSubgruposDoTransporte[] = {
    NaSecaoDoPai<campos::kTransporta, kTransportadora>(),
    NaSecaoDoPai<campos::kRetTransp, kRetencao>(),
    NaSecaoDoPai<campos::kVeicTransp, kVeiculo>(),
    // Families of their own after the authorised parties' (SecoesDaCarga).
    NaOrdemDoFormulario<campos::kReboque, Contexto>(),
    NaOrdemDoFormulario<campos::kVol, Contexto>(),
    NaFamilia<campos::kLacres, kFamiliaLacre>(),
};

constexpr auto kTransportador = LinhasDe<campos::kTransp, Contexto>().Com("modFrete", Padrao("0"));
constexpr DescSecao<TTransp, Contexto> kSecaoTransportador{{"Transportador", "transp"}, kTransportador};

constexpr auto kReboque = LinhasDe<campos::kReboque, Contexto>();
constexpr DescFamilia<TVeiculo, Contexto> kFamiliaReboque{
    .nomes = {"Reboque"}, .campos = kReboque, .parada = PreenchidoNaoFIM("placa")};

using TVolume = TVolCollectionItem;
constexpr auto kVolume = LinhasDe<campos::kVol, Contexto>();

// A volume is an entry when any of its six values is given.
bool HaVolume(const LeitorIni& l, const std::string& secao) { return AlgumaLinhaPreenchida(l, secao, Linhas(kVolume)); }

constexpr DescFamilia<TVolume, Contexto> kFamiliaVolume{
    .nomes = {"Volume", "vol"}, .campos = kVolume, .parada = Especial(HaVolume)};

constexpr Secao<TNFe, Contexto> kTransportadoraSecoes[] = {
    Unica<kSecaoTransportador, &TNFe::Transp>(),
};

// After the authorised parties' sections, not in the transport's place.
constexpr Secao<TNFe, Contexto> kCarga[] = {
    Familia<kFamiliaReboque, &TNFe::Transp, &TTransp::Reboque>(),
    Familia<kFamiliaVolume, &TNFe::Transp, &TTransp::Vol>(),
};

}  // namespace

std::span<const Secao<TNFe, Contexto>> SecoesDoTransportador() { return kTransportadoraSecoes; }
std::span<const SecaoDeSubgrupo<Contexto>> SubgruposDoTransportador() { return kSubgruposDoTransporte; }
std::span<const Secao<TNFe, Contexto>> SecoesDaCarga() { return kCarga; }

}  // namespace quorlen::nfecomp::ini
