#pragma once
// Internal to fiscal/nfe, fiscal/nfe_component: the tables of the parties and
// places of the operation: the issuer (emit) and its address (enderEmit), the
// recipient (dest) and its address (enderDest), the tax authority that issued
// the document (avulsa), the pick-up (retirada) and delivery (entrega) places
// and the parties allowed to obtain the XML (autXML).
#include <string_view>

#include "fiscal/nfe/campos/CamposNFe.h"
#include "fiscal/nfe/modelo/NFeParticipantes.h"

namespace quorlen::nfe::campos {

inline constexpr std::string_view kDescNome = "Razão social ou Nome";
inline constexpr std::string_view kDescLogradouro = "Logradouro";
inline constexpr std::string_view kDescNumero = "Número do Logradouro";
inline constexpr std::string_view kDescComplemento = "Complemento";
inline constexpr std::string_view kDescBairro = "Bairro";
inline constexpr std::string_view kDescCodigoMunicipio = "Código IBGE do município";
inline constexpr std::string_view kDescMunicipio = "Nome do município";
inline constexpr std::string_view kDescSiglaUF = "Sigla da UF";
inline constexpr std::string_view kDescCodigoPais = "Código do País";
inline constexpr std::string_view kDescPais = "Nome do País";
inline constexpr std::string_view kDescTelefone = "Telefone";
inline constexpr std::string_view kDescEmail = "Endereço de E-mail";
inline constexpr std::string_view kDescIE = "Inscrição Estadual";

// The headers of the groups below infNFe that the writer writes in its own
// code: the row each group is opened with, of the group's own class (their
// rows in campos::kInfNFe are the note's).
inline constexpr Campo<TEmit> kGrupoEmit = Grupo{"C01", "emit", 1};
inline constexpr Campo<TDest> kGrupoDest = Grupo{"E01", "dest", 0};
inline constexpr Campo<TAvulsa> kGrupoAvulsa = Grupo{"D01", "avulsa", 0};
inline constexpr Campo<TLocal> kGrupoRetirada = Grupo{"F01", "retirada", 0};
inline constexpr Campo<TLocal> kGrupoEntrega = Grupo{"G01", "entrega", 0};

// The municipality registration is the condition of the activity's code.
inline bool ComInscricaoMunicipal(const TEmit& emit) { return !emit.IM.empty(); }

// In the INI form the address shares the party's section, after the party's
// own keys.
inline constexpr Campo<TEmit> kEmit[] = {
    CNPJouCPF("C02", "C02a", 1, &TEmit::CNPJCPF).Ini("CNPJ", "CNPJCPF", "CPF").IniEscrita("CNPJCPF"),
    Valor("C03", "xNome", tcStr, 2, 60, 1, &TEmit::xNome, kDescNome).Alias("Razao"),
    Valor("C04", "xFant", tcStr, 1, 60, 0, &TEmit::xFant, "Nome fantasia").Alias("Fantasia"),
    // Read as in Brazil unless it says otherwise; written in Brazil, its municipality adjusted.
    Grupo{"C05", "enderEmit", 1},
    Valor("C17", "IE", tcStr, 0, 14, 1, &TEmit::IE, kDescIE),
    Valor("C18", "IEST", tcStr, 2, 14, 0, &TEmit::IEST, "Inscrição Estadual do Substituto tributário"),
    Valor("C19", "IM", tcStr, 1, 15, 0, &TEmit::IM, "Inscrição Municipal"),
    Valor("C20", "CNAE", tcStr, 7, 7, 0, &TEmit::CNAE, "Classificação Nacional de Atividades Econômicas")
        .Quando(ComInscricaoMunicipal),
    Codigo<&TEmit::CRT, TextoParaCRT, CRTParaTexto>("C21", "CRT", tcStr, 1, 1, 1, "Código de Regime Tributário")
        .Desde(2.00),
};

// The issuer's and the recipient's addresses hold the same fields under
// their own IDs and sizes. In the INI form the country defaults to Brazil.
inline constexpr Campo<TEndereco> kEnderEmit[] = {
    Valor("C06", "xLgr", tcStr, 2, 60, 1, &TEndereco::xLgr, kDescLogradouro).Alias("Logradouro"),
    Valor("C07", "nro", tcStr, 1, 60, 1, &TEndereco::nro, kDescNumero).Alias("Numero"),
    Valor("C08", "xCpl", tcStr, 1, 60, 0, &TEndereco::xCpl, kDescComplemento).Alias("Complemento"),
    Valor("C09", "xBairro", tcStr, 2, 60, 1, &TEndereco::xBairro, kDescBairro).Alias("Bairro"),
    Valor("C10", "cMun", tcInt, 1, 7, 1, &TEndereco::cMun, kDescCodigoMunicipio).Alias("CidadeCod"),
    Valor("C11", "xMun", tcStr, 2, 60, 1, &TEndereco::xMun, kDescMunicipio).Alias("Cidade"),
    Valor("C12", "UF", tcStr, 2, 2, 1, &TEndereco::UF, kDescSiglaUF),
    Valor("C13", "CEP", tcInt, 8, 8, 1, &TEndereco::CEP, "CEP"),
    Valor("C14", "cPais", tcInt, 4, 4, 0, &TEndereco::cPais, kDescCodigoPais).Alias("PaisCod"),
    Valor("C15", "xPais", tcStr, 1, 60, 0, &TEndereco::xPais, kDescPais).Alias("Pais"),
    Valor("C16", "fone", tcStr, 6, 14, 0, &TEndereco::fone, kDescTelefone).Ini("Fone"),
};

inline constexpr int kCodigoBrasil = 1058;

// A foreign recipient, one with idEstrangeiro or an address abroad, is
// identified by idEstrangeiro in the place of a CNPJ or CPF.
inline bool ComIdEstrangeiro(const TDest& dest) {
    const int cPais = dest.EnderDest.cPais;
    return !dest.idEstrangeiro.empty() || (cPais != 0 && cPais != kCodigoBrasil);
}

inline constexpr Campo<TDest> kDest[] = {
    CNPJouCPF("E02", "E03", 1, &TDest::CNPJCPF).Ini("CNPJ", "CNPJCPF", "CPF").IniEscrita("CNPJCPF"),
    Valor("E03a", "idEstrangeiro", tcStr, 0, 20, 1, &TDest::idEstrangeiro, "Documento de Identificação do Estrangeiro")
        .Desde(3.00)
        .LidoDesde(3)
        .Quando(ComIdEstrangeiro),
    Valor("E04", "xNome", tcStr, 2, 60, 0, &TDest::xNome, kDescNome).Alias("NomeRazao"),
    // Read as in Brazil unless it says otherwise; written with its municipality adjusted.
    Grupo{"E05", "enderDest", 0},
    Codigo<&TDest::indIEDest, common::TextoParaIndIEDest, common::IndIEDestParaTexto>(
        "E16a", "indIEDest", tcStr, 1, 1, 1, "Indicador da IE do Destinatário")
        .Desde(3.10)
        .LidoDesde(3),
    Valor("E17", "IE", tcStr, 0, 14, 1, &TDest::IE, kDescIE),
    Valor("E18", "ISUF", tcStr, 8, 9, 0, &TDest::ISUF, "Inscrição na SUFRAMA"),
    Valor("E18a", "IM", tcStr, 1, 15, 0, &TDest::IM, "Inscrição Municipal").LidoDesde(3),
    Valor("E19", "email", tcStr, 1, 60, 0, &TDest::Email, kDescEmail).Ini("Email"),
};

inline constexpr Campo<TEndereco> kEnderDest[] = {
    Valor("E06", "xLgr", tcStr, 2, 60, 1, &TEndereco::xLgr, kDescLogradouro).Alias("Logradouro"),
    Valor("E07", "nro", tcStr, 1, 60, 1, &TEndereco::nro, kDescNumero).Alias("Numero"),
    Valor("E08", "xCpl", tcStr, 1, 60, 0, &TEndereco::xCpl, kDescComplemento).Alias("Complemento"),
    Valor("E09", "xBairro", tcStr, 1, 60, 1, &TEndereco::xBairro, kDescBairro).Alias("Bairro"),
    Valor("E10", "cMun", tcInt, 1, 7, 1, &TEndereco::cMun, kDescCodigoMunicipio).Alias("CidadeCod"),
    Valor("E11", "xMun", tcStr, 2, 60, 1, &TEndereco::xMun, kDescMunicipio).Alias("Cidade"),
    Valor("E12", "UF", tcStr, 2, 2, 1, &TEndereco::UF, kDescSiglaUF),
    Valor("E13", "CEP", tcInt, 8, 8, 0, &TEndereco::CEP, "CEP"),
    Valor("E14", "cPais", tcInt, 2, 4, 0, &TEndereco::cPais, kDescCodigoPais).Alias("PaisCod"),
    Valor("E15", "xPais", tcStr, 2, 60, 0, &TEndereco::xPais, kDescPais).Alias("Pais"),
    Valor("E16", "fone", tcStr, 6, 14, 0, &TEndereco::fone, kDescTelefone).Ini("Fone"),
};

inline constexpr Campo<TAvulsa> kAvulsa[] = {
    Valor("D02", "CNPJ", tcStr, 14, 14, 1, &TAvulsa::CNPJ, "CNPJ(MF)"),
    Valor("D03", "xOrgao", tcStr, 1, 60, 1, &TAvulsa::xOrgao, "Orgão emitente"),
    Valor("D04", "matr", tcStr, 1, 60, 1, &TAvulsa::matr, "Matrícula do agente"),
    Valor("D05", "xAgente", tcStr, 1, 60, 1, &TAvulsa::xAgente, "Nome do agente"),
    Valor("D06", "fone", tcStr, 6, 14, 0, &TAvulsa::fone, kDescTelefone),
    Valor("D07", "UF", tcStr, 2, 2, 1, &TAvulsa::UF, kDescSiglaUF),
    Valor("D08", "nDAR", tcStr, 1, 60, 0, &TAvulsa::nDAR, "Número do Documento Arrecadação de Receita"),
    Valor("D09", "dEmi", tcDat, 10, 10, 0, &TAvulsa::dEmi, "Data de emissão"),
    Valor("D10", "vDAR", tcDe2, 1, 15, 0, &TAvulsa::vDAR,
          "Valor total constante no Documento de arrecadação de Receita"),
    Valor("D11", "repEmi", tcStr, 1, 60, 1, &TAvulsa::repEmi, "Repartição Fiscal emitente"),
    Valor("D12", "dPag", tcDat, 10, 10, 0, &TAvulsa::dPag, "Data de pagamento do Documento de Arrecadação"),
};

// The pick-up and the delivery places hold the same fields under their own
// IDs. In the INI form the country defaults to Brazil and the document is
// written under "CNPJCPF".
// The IDs of a place's rows, in the order of its table.
struct IdsLocal {
    std::string_view ids[16];
};
inline constexpr IdsLocal kIdsRetirada{
    {"F02", "F02a", "F02b", "F03", "F04", "F05", "F06", "F07", "F08", "F09", "F10", "F11", "F12", "F13", "F14", "F15"}};
inline constexpr IdsLocal kIdsEntrega{
    {"G02", "G02a", "G02b", "G03", "G04", "G05", "G06", "G07", "G08", "G09", "G10", "G11", "G12", "G13", "G14", "G15"}};

template <const IdsLocal& L>
inline constexpr Campo<TLocal> kLocal[] = {
    CNPJouCPF(L.ids[0], L.ids[1], 1, &TLocal::CNPJCPF).Ini("CNPJ", "CPF", "CNPJCPF").IniEscrita("CNPJCPF"),
    Valor(L.ids[2], "xNome", tcStr, 2, 60, 0, &TLocal::xNome, kDescNome),
    Valor(L.ids[3], "xLgr", tcStr, 2, 60, 1, &TLocal::xLgr, kDescLogradouro),
    Valor(L.ids[4], "nro", tcStr, 1, 60, 1, &TLocal::nro, kDescNumero),
    Valor(L.ids[5], "xCpl", tcStr, 1, 60, 0, &TLocal::xCpl, kDescComplemento),
    Valor(L.ids[6], "xBairro", tcStr, 1, 60, 1, &TLocal::xBairro, kDescBairro),
    Valor(L.ids[7], "cMun", tcInt, 1, 7, 1, &TLocal::cMun, kDescCodigoMunicipio),
    Valor(L.ids[8], "xMun", tcStr, 2, 60, 1, &TLocal::xMun, kDescMunicipio),
    Valor(L.ids[9], "UF", tcStr, 2, 2, 1, &TLocal::UF, kDescSiglaUF),
    Valor(L.ids[10], "CEP", tcInt, 8, 8, 0, &TLocal::CEP, "CEP"),
    Valor(L.ids[11], "cPais", tcInt, 2, 4, 0, &TLocal::cPais, kDescCodigoPais).Alias("PaisCod"),
    Valor(L.ids[12], "xPais", tcStr, 2, 60, 0, &TLocal::xPais, kDescPais).Alias("Pais"),
    Valor(L.ids[13], "fone", tcStr, 6, 14, 0, &TLocal::fone, kDescTelefone).Ini("Fone"),
    Valor(L.ids[14], "email", tcStr, 1, 60, 0, &TLocal::Email, kDescEmail).Ini("Email"),
    Valor(L.ids[15], "IE", tcStr, 2, 14, 0, &TLocal::IE, kDescIE),
};

inline constexpr const auto& kRetirada = kLocal<kIdsRetirada>;
inline constexpr const auto& kEntrega = kLocal<kIdsEntrega>;

// In the INI form the document is read under any of three keys, its digits
// alone kept, and written under "CNPJCPF".
inline constexpr Campo<TautXMLCollectionItem> kAutXML[] = {
    CNPJouCPF("G51", "G52", 1, &TautXMLCollectionItem::CNPJCPF).Ini("CNPJ", "CPF", "CNPJCPF").IniEscrita("CNPJCPF"),
};

}  // namespace quorlen::nfe::campos
