#pragma once
// Internal to fiscal/nfe, fiscal/nfe_component: the tables of the transport
// group (transp) and of the groups below it: the carrier (transporta), the ICMS
// withheld on the transport (retTransp), the vehicle (veicTransp), the trailers
// (reboque) and the volumes (vol) with their seals (lacres).
#include "fiscal/nfe/campos/CamposNFe.h"
#include "fiscal/nfe/campos/CamposParticipantes.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeTransporte.h"
#include "platform/Text.h"

namespace quorlen::nfe::campos {

// The carrier's document and state are written only when they are given.
inline bool ComDocumento(const TTransporta& t) { return !platform::TrimView(t.CNPJCPF).empty(); }
inline bool ComUF(const TTransporta& t) { return !platform::TrimView(t.UF).empty(); }

inline constexpr Campo<TTransporta> kTransporta[] = {
    CNPJouCPF("X04", "X05", 1, &TTransporta::CNPJCPF).Quando(ComDocumento).Ini("CNPJCPF"),
    Valor("X06", "xNome", tcStr, 1, 60, 0, &TTransporta::xNome, "Razão social ou Nome").Alias("NomeRazao"),
    Valor("X07", "IE", tcStr, 2, 14, 0, &TTransporta::IE, "Inscrição Estadual"),
    Valor("X08", "xEnder", tcStr, 1, 60, 0, &TTransporta::xEnder, "Endereço Completo").Alias("Endereco"),
    Valor("X09", "xMun", tcStr, 1, 60, 0, &TTransporta::xMun, "Nome do município").Alias("Cidade"),
    Valor("X10", "UF", tcStr, 1, 2, 0, &TTransporta::UF, kDescSiglaUF).Quando(ComUF),
};

inline constexpr std::string_view kDescServicoTransporte =
    "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço";

// cMunFG is a whole number kept as text in the document: the reader converts
// the text strictly, so an empty or non-numeric code raises.
inline constexpr Campo<TretTransp> kRetTransp[] = {
    Valor("X12", "vServ", tcDe2, 1, 15, 1, &TretTransp::vServ, kDescServicoTransporte).Alias("ValorServico"),
    Valor("X13", "vBCRet", tcDe2, 1, 15, 1, &TretTransp::vBCRet, "BC da Retenção do ICMS").Alias("ValorBase"),
    Valor("X14", "pICMSRet", tcDe2, 1, 5, 1, &TretTransp::pICMSRet, "Alíquota da Retenção").Alias("Aliquota"),
    Valor("X15", "vICMSRet", tcDe2, 1, 15, 1, &TretTransp::vICMSRet, "Valor do ICMS Retido").Alias("Valor"),
    Valor("X16", "CFOP", tcEsp, 4, 4, 1, &TretTransp::CFOP, "CFOP"),
    Valor("X17", "cMunFG", tcStr, 7, 7, 1, &TretTransp::cMunFG, "Código do Município FG").Alias("CidadeCod"),
};

inline constexpr std::string_view kDescPlaca = "Placa do Veículo";
inline constexpr std::string_view kDescRNTC = "Registro Nacional de Transportador de Carga (ANTT)";

// In the INI form the vehicle shares the carrier's section, where "UF" is the
// carrier's.
inline constexpr Campo<TVeiculo> kVeicTransp[] = {
    Valor("X19", "placa", tcStr, 6, 7, 1, &TVeiculo::placa, kDescPlaca).Ini("Placa"),
    Valor("X20", "UF", tcStr, 2, 2, 0, &TVeiculo::UF, kDescSiglaUF).Ini("UFPlaca"),
    Valor("X21", "RNTC", tcStr, 1, 20, 0, &TVeiculo::RNTC, kDescRNTC),
};

inline constexpr Campo<TVeiculo> kReboque[] = {
    Valor("X23", "placa", tcStr, 6, 7, 1, &TVeiculo::placa, kDescPlaca),
    Valor("X24", "UF", tcStr, 2, 2, 0, &TVeiculo::UF, kDescSiglaUF),
    Valor("X25", "RNTC", tcStr, 1, 20, 0, &TVeiculo::RNTC, kDescRNTC),
};

inline constexpr Campo<TLacresCollectionItem> kLacres[] = {
    Valor("X34", "nLacre", tcStr, 1, 60, 1, &TLacresCollectionItem::nLacre, "Número dos Lacres"),
};

inline constexpr Campo<TVolCollectionItem> kVol[] = {
    Valor("X27", "qVol", tcInt, 1, 15, 1, &TVolCollectionItem::qVol, "Quantidade de volumes transportados")
        .Alias("Quantidade"),
    Valor("X28", "esp", tcStr, 1, 60, 0, &TVolCollectionItem::esp, "Espécie dos volumes transportados")
        .Alias("Especie"),
    Valor("X29", "marca", tcStr, 1, 60, 0, &TVolCollectionItem::marca, "Marca dos volumes transportados"),
    Valor("X30", "nVol", tcStr, 1, 60, 0, &TVolCollectionItem::nVol, "Numeração dos volumes transportados")
        .Alias("Numeracao"),
    Valor("X31", "pesoL", tcDe3, 1, 15, 0, &TVolCollectionItem::pesoL, "Peso Líquido (em kg)").Alias("PesoLiquido"),
    Valor("X32", "pesoB", tcDe3, 1, 15, 0, &TVolCollectionItem::pesoB, "Peso Bruto (em kg)").Alias("PesoBruto"),
    // As many seals as the volume has.
    SubgrupoLista<&TVolCollectionItem::Lacres, kLacres>("X33", "lacres", 0, kListaSemLimite),
};

inline constexpr Campo<TTransp> kTransp[] = {
    Codigo<&TTransp::modFrete, TextoParaModalidadeFrete, ModalidadeFreteParaTexto>("X02", "modFrete", tcStr, 1, 1, 1,
                                                                                   "Modalidade do Frete")
        .Alias("FretePorConta"),
    Subgrupo<&TTransp::Transporta, kTransporta>("X03", "transporta", 0),
    Subgrupo<&TTransp::retTransp, kRetTransp>("X11", "retTransp", 0),
    Subgrupo<&TTransp::veicTransp, kVeicTransp>("X18", "veicTransp", 0),
    // Alerted past its limit before its entries, as the note's writer always did.
    SubgrupoLista<&TTransp::Reboque, kReboque>("X22", "reboque", 0, 5, "Reboque").AlertaAntesDaLista(),
    Valor("X25a", "vagao", tcStr, 1, 20, 0, &TTransp::vagao, "Identificação do vagão"),
    Valor("X25b", "balsa", tcStr, 1, 20, 0, &TTransp::balsa, "Identificação da balsa"),
    // As many volumes as the load has.
    SubgrupoLista<&TTransp::Vol, kVol>("X26", "vol", 0, kListaSemLimite),
};

}  // namespace quorlen::nfe::campos
