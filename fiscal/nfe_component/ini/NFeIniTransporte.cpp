// Transport in the INI form: the carrier with its withheld ICMS and vehicle
// (Transportador), the trailers and the volumes with their seals. The keys are
// the rows of the transport tables (nfe/campos/CamposTransporte.h).
#include "fiscal/nfe/campos/CamposTransporte.h"
#include "fiscal/nfe_component/ini/IniTabelas.h"
#include "fiscal/nfe_component/ini/NFeIniSecoes.h"

namespace quorlen::nfecomp::ini {
namespace {

using namespace nfe;

constexpr auto kTransportadora = LinhasDe<campos::kTransporta>();
constexpr auto kRetencao = LinhasDe<campos::kRetTransp>();
constexpr auto kVeiculo = LinhasDe<campos::kVeicTransp>();

// The carrier's section holds its withheld ICMS and its vehicle too; the
// trailers and the volumes are families of their own.
constexpr auto kTransportador = LinhasDe<campos::kTransp>()
                                    .Com("modFrete", Padrao("0"))
                                    .Por("transporta", Grupo<kTransportadora, &TTransp::Transporta>())
                                    .Por("retTransp", Grupo<kRetencao, &TTransp::retTransp>())
                                    .Por("veicTransp", Grupo<kVeiculo, &TTransp::veicTransp>());
constexpr DescSecao<TTransp> kSecaoTransportador{{"Transportador", "transp"}, kTransportador};

constexpr auto kReboque = LinhasDe<campos::kReboque>();
constexpr DescFamilia<TVeiculo> kFamiliaReboque{
    .nomes = {"Reboque"}, .campos = kReboque, .parada = PreenchidoNaoFIM("placa")};

constexpr auto kLacre = LinhasDe<campos::kLacres>();
constexpr DescFamilia<TLacresCollectionItem> kFamiliaLacre{
    .nomes = {"lacres", "Lacre", "Lacre"}, .campos = kLacre, .parada = PreenchidoNaoFIM("nLacre")};

using TVolume = TVolCollectionItem;
constexpr auto kVolume = LinhasDe<campos::kVol>();

// A volume is an entry when any of its six values is given.
bool HaVolume(const LeitorIni& l, const std::string& secao) { return AlgumaLinhaPreenchida(l, secao, Linhas(kVolume)); }

constexpr Secao<TVolume> kLacresDoVolume[] = {
    Familia<kFamiliaLacre, &TVolume::Lacres>(),
};
constexpr DescFamilia<TVolume> kFamiliaVolume{
    .nomes = {"Volume", "vol"}, .campos = kVolume, .parada = Especial(HaVolume), .internas = kLacresDoVolume};

constexpr Secao<TNFe> kTransportadoraSecoes[] = {
    Unica<kSecaoTransportador, &TNFe::Transp>(),
};

constexpr Secao<TNFe> kCarga[] = {
    Familia<kFamiliaReboque, &TNFe::Transp, &TTransp::Reboque>(),
    Familia<kFamiliaVolume, &TNFe::Transp, &TTransp::Vol>(),
};

}  // namespace

std::span<const Secao<TNFe>> SecoesDoTransportador() { return kTransportadoraSecoes; }
std::span<const Secao<TNFe>> SecoesDaCarga() { return kCarga; }

}  // namespace quorlen::nfecomp::ini
