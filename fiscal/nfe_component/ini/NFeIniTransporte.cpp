// Transport in the INI form: the carrier with its withheld ICMS and vehicle
// (Transportador), the trailers and the volumes with their seals.
#include "fiscal/nfe_component/ini/NFeIniSecoes.h"

namespace quorlen::nfecomp::ini {
namespace {

using namespace nfe;

constexpr Campo<TTransp> kTransportador[] = {
    Codigo<TextoParaModalidadeFrete, ModalidadeFreteParaTexto, &TTransp::modFrete>("modFrete", "FretePorConta")
        .Padrao("0"),
    Texto<&TTransp::Transporta, &TTransporta::CNPJCPF>("CNPJCPF"),
    Texto<&TTransp::Transporta, &TTransporta::xNome>("xNome", "NomeRazao"),
    Texto<&TTransp::Transporta, &TTransporta::IE>("IE"),
    Texto<&TTransp::Transporta, &TTransporta::xEnder>("xEnder", "Endereco"),
    Texto<&TTransp::Transporta, &TTransporta::xMun>("xMun", "Cidade"),
    Texto<&TTransp::Transporta, &TTransporta::UF>("UF"),
    Moeda<&TTransp::retTransp, &TretTransp::vServ>("vServ", "ValorServico"),
    Moeda<&TTransp::retTransp, &TretTransp::vBCRet>("vBCRet", "ValorBase"),
    Moeda<&TTransp::retTransp, &TretTransp::pICMSRet>("pICMSRet", "Aliquota"),
    Moeda<&TTransp::retTransp, &TretTransp::vICMSRet>("vICMSRet", "Valor"),
    Texto<&TTransp::retTransp, &TretTransp::CFOP>("CFOP"),
    Inteiro<&TTransp::retTransp, &TretTransp::cMunFG>("cMunFG", "CidadeCod"),
    Texto<&TTransp::veicTransp, &TveicTransp::placa>("Placa"),
    Texto<&TTransp::veicTransp, &TveicTransp::UF>("UFPlaca"),
    Texto<&TTransp::veicTransp, &TveicTransp::RNTC>("RNTC"),
    Texto<&TTransp::vagao>("vagao"),
    Texto<&TTransp::balsa>("balsa"),
};
constexpr DescSecao<TTransp> kSecaoTransportador{{"Transportador", "transp"}, kTransportador};

constexpr Campo<TVeiculo> kReboque[] = {
    Texto<&TVeiculo::placa>("placa"),
    Texto<&TVeiculo::UF>("UF"),
    Texto<&TVeiculo::RNTC>("RNTC"),
};
constexpr DescFamilia<TVeiculo> kFamiliaReboque{
    .nomes = {"Reboque"}, .campos = kReboque, .parada = PreenchidoNaoFIM("placa")};

constexpr Campo<TLacresCollectionItem> kLacre[] = {
    Texto<&TLacresCollectionItem::nLacre>("nLacre"),
};
constexpr DescFamilia<TLacresCollectionItem> kFamiliaLacre{
    .nomes = {"lacres", "Lacre", "Lacre"}, .campos = kLacre, .parada = PreenchidoNaoFIM("nLacre")};

using TVolume = TVolCollectionItem;
constexpr Campo<TVolume> kVolume[] = {
    Inteiro<&TVolume::qVol>("qVol", "Quantidade"),    Texto<&TVolume::esp>("esp", "Especie"),
    Texto<&TVolume::marca>("Marca").Escrita("marca"), Texto<&TVolume::nVol>("nVol", "Numeracao"),
    Moeda<&TVolume::pesoL>("pesoL", "PesoLiquido"),   Moeda<&TVolume::pesoB>("pesoB", "PesoBruto"),
};

// A volume is an entry when any of its six values is given.
bool HaVolume(const Leitura& l, const std::string& secao) { return AlgumaLinhaPreenchida(l, secao, Linhas(kVolume)); }

constexpr Secao<TVolume> kLacresDoVolume[] = {
    Familia<kFamiliaLacre, &TVolume::Lacres>(),
};
constexpr DescFamilia<TVolume> kFamiliaVolume{
    .nomes = {"Volume", "vol"}, .campos = kVolume, .parada = Especial(HaVolume), .internas = kLacresDoVolume};

constexpr Secao<TNFe> kTransportadora[] = {
    Unica<kSecaoTransportador, &TNFe::Transp>(),
};

constexpr Secao<TNFe> kCarga[] = {
    Familia<kFamiliaReboque, &TNFe::Transp, &TTransp::Reboque>(),
    Familia<kFamiliaVolume, &TNFe::Transp, &TTransp::Vol>(),
};

}  // namespace

std::span<const Secao<TNFe>> SecoesDoTransportador() { return kTransportadora; }
std::span<const Secao<TNFe>> SecoesDaCarga() { return kCarga; }

}  // namespace quorlen::nfecomp::ini
