#pragma once
// Internal to fiscal/nfe, fiscal/nfe_component: the tables of the closing
// groups of infNFe that stand alone: the purchase (compra), the export
// (exporta), the sales intermediary (infIntermed), the technical responsible
// (infRespTec) and the agricultural group (agropecuario) with its pesticide
// prescription (defensivo) or transit guide (guiaTransito); and, beside infNFe,
// the consumer receipt's supplement (infNFeSupl).
#include "fiscal/nfe/campos/CamposNFe.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeAdicionais.h"
#include "fiscal/nfe/modelo/NFeAgropecuario.h"
#include "fiscal/nfe/modelo/NFePagamento.h"
#include "fiscal/nfe/modelo/NFeParticipantes.h"

namespace quorlen::nfe::campos {

inline constexpr Campo<TCompra> kCompra[] = {
    Valor("ZB02", "xNEmp", tcStr, 1, 22, 0, &TCompra::xNEmp, "Nota de Empenho"),
    Valor("ZB03", "xPed", tcStr, 1, 60, 0, &TCompra::xPed, "Pedido"),
    Valor("ZB04", "xCont", tcStr, 1, 60, 0, &TCompra::xCont, "Contrato"),
};

inline constexpr std::string_view kDescUFEmbarque = "Sigla da UF onde ocorrerá o embarque dos produtos";
inline constexpr std::string_view kDescLocalEmbarque = "Local onde ocorrerá o embarque dos produtos";

// The layouts before 3.10 name the place of shipment; the later ones the
// place of leaving the country and of clearance. The model keeps both pairs.
inline constexpr Campo<TExporta> kExporta[] = {
    Valor("ZA02", "UFEmbarq", tcStr, 2, 2, 1, &TExporta::UFembarq, kDescUFEmbarque).Ate(3.10).Ini("UFembarq"),
    Valor("ZA03", "xLocEmbarq", tcStr, 1, 60, 1, &TExporta::xLocEmbarq, kDescLocalEmbarque).Ate(3.10),
    Valor("ZA02", "UFSaidaPais", tcStr, 2, 2, 1, &TExporta::UFSaidaPais, kDescUFEmbarque).Desde(3.10),
    Valor("ZA03", "xLocExporta", tcStr, 1, 60, 1, &TExporta::xLocExporta, kDescLocalEmbarque).Desde(3.10),
    Valor("ZA04", "xLocDespacho", tcStr, 1, 60, 0, &TExporta::xLocDespacho, "Local de Despacho").Desde(3.10),
};

inline constexpr Campo<TinfIntermed> kInfIntermed[] = {
    Valor("YB02", "CNPJ", tcStr, 14, 14, 1, &TinfIntermed::CNPJ, "CNPJ do Intermediador da Transação"),
    Valor("YB03", "idCadIntTran", tcStr, 2, 60, 1, &TinfIntermed::idCadIntTran,
          "Nome do usuário ou identificação do perfil do vendedor no site do intermediador"),
};

// idCSRT and hashCSRT are read into the model, but the writer puts out its
// own, made from the component's configuration.
inline constexpr Campo<TinfRespTec> kInfRespTec[] = {
    Valor("#82", "CNPJ", tcStr, 14, 14, 1, &TinfRespTec::CNPJ, "CNPJ"),
    Valor("#083", "xContato", tcStr, 2, 60, 1, &TinfRespTec::xContato, "Nome da pessoa a ser contatada"),
    Valor("#084", "email", tcStr, 6, 60, 1, &TinfRespTec::email, "Endereço de E-mail"),
    Valor("#085", "fone", tcStr, 7, 12, 1, &TinfRespTec::fone, "Telefone"),
    Valor("#086", "idCSRT", tcInt, 2, 2, 1, &TinfRespTec::idCSRT,
          "Identificador do código de segurança do responsável técnico"),
    Valor("#087", "hashCSRT", tcStr, 28, 28, 1, &TinfRespTec::hashCSRT,
          "Hash do token do código de segurança do responsável técnico"),
};

inline constexpr Campo<Tagropecuario> kAgropecuario[] = {
    // A prescription or a guide, never both: the prescription wins.
    Grupo{"ZF02", "defensivo", 0},
    // A prescription or a guide, never both: read only without a prescription.
    Grupo{"ZF04", "guiaTransito", 0},
};

inline constexpr Campo<Tdefensivo> kDefensivo[] = {
    Valor("ZF03", "nReceituario", tcStr, 1, 20, 1, &Tdefensivo::nReceituario,
          "Número da Receita ou Receituário de Aplicação do defensivo"),
    Valor("ZF03a", "CPFRespTec", tcStr, 1, 11, 1, &Tdefensivo::CPFRespTec,
          "CPF do Responsável Técnico, emitente do receituário"),
};

// The guide's type is matched exactly: a text that is no type raises. The
// number is text, so that its leading zeros stay.
inline constexpr Campo<TguiaTransito> kGuiaTransito[] = {
    Valor("ZF05", "UFGuia", tcStr, 0, 2, 0, &TguiaTransito::UFGuia, " UF de emissão da guia"),
    Codigo<&TguiaTransito::tpGuia, TextoParatpGuia, tpGuiaParaTexto>("ZF06", "tpGuia", tcStr, 0, 1, 1, "Tipo da Guia"),
    Valor("ZF07", "serieGuia", tcStr, 1, 9, 0, &TguiaTransito::serieGuia, "Série da Guia"),
    Valor("ZF08", "nGuia", tcStr, 1, 9, 1, &TguiaTransito::nGuia, "Número da Guia"),
};

// Both fields go out as the writer makes them: the QR code maybe inside CDATA,
// neither escaped again.
inline constexpr Campo<TinfNFeSupl> kInfNFeSupl[] = {
    Valor("ZX02", "qrCode", tcStr, 100, 600, 1, &TinfNFeSupl::qrCode, "Texto com o QR-Code impresso no DANFE NFC-e."),
    Valor("ZX03", "urlChave", tcStr, 21, 85, 1, &TinfNFeSupl::urlChave,
          "URL de consulta por chave de acesso a ser impressa no DANFE NFC-e")
        .Desde(4.00),
};

}  // namespace quorlen::nfe::campos
