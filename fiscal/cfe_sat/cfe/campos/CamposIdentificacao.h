/*
 * Describes these groups as constexpr rows that tie a layout ID and tag to a member, a type, a
 * width range and an occurrence count; no reading or writing happens here. The table of infCFe's
 * children hangs kIde, kEmit, kDest and kEntrega on the coupon through its Subgrupo rows, and
 * kEmit hangs kEnderEmit one level lower, so a table has to be declared before the one that names
 * it. A walk goes down from infCFe and takes each value through its row. In the sale data it keeps
 * the rows marked NaVenda, so that mark decides what the device is sent.
 */
#pragma once
// Internal to fiscal/cfe_sat/cfe, fiscal/cfe_sat/ini: the CF-e's
// identification and parties: ide, emit with enderEmit, dest and entrega.
#include <string>
#include <string_view>

#include "fiscal/cfe_sat/cfe/CFeIdentificacao.h"
#include "fiscal/cfe_sat/cfe/CFeParticipantes.h"
#include "fiscal/cfe_sat/cfe/campos/CamposCFe.h"
#include "platform/DateTime.h"
#include "platform/Numbers.h"

namespace quorlen::sat::campos {

// The two halves of the emission moment in the layout's texts: the date as
// yyyymmdd, the time as hhnnss. The reader and the writer take them as
// date-times; the texts are the halves' values for a walk that sees texts.
template <bool Data>
constexpr common::tabelas::MembroCodigo<Tide> MetadeDaEmissao() {
    // The pair is ordered: the first function takes text into the ide, the second gives the text
    // back. Data is fixed at compile time, so each instantiation touches one half of the emission
    // moment and leaves the other as it was.
    return {[](Tide& ide, std::string_view texto) {
                // A text of any other length is refused before the ide is changed. The test also
                // keeps the substr calls below in range, since substr throws when its start lies
                // past the end and the furthest start used is 6.
                if (texto.size() != 8 && texto.size() != 6) return false;
                const auto parte = [&](std::size_t de, std::size_t n) {
                    // A piece that is not a number counts as 0, so bad digits do not make the
                    // conversion return false.
                    return platform::StrToIntDef(std::string(texto.substr(de, n)), 0);
                };
                // "20240315" splits into 2024, 3 and 15 for the date; "140509" splits into 14, 5
                // and 9 for the time.
                if (Data) ide.SetdEmi(platform::EncodeDate(parte(0, 4), parte(4, 2), parte(6, 2)));
                else ide.SethEmi(platform::EncodeTime(parte(0, 2), parte(2, 2), parte(4, 2)));
                return true;
            },
            [](const Tide& ide) {
                // The patterns must keep the offsets cut above, so that a written text reads back
                // to the same half. Minutes are nn because mm means the month: 14:05:09 gives
                // "140509".
                return Data ? platform::FormatDateTime("yyyymmdd", ide.dEmi())
                            : platform::FormatDateTime("hhnnss", ide.hEmi());
            }};
}

// Only the CNPJ, signAC and numeroCaixa go into the sale data. The build check looks at group rows
// alone, so a value row added here without NaVenda is left out of the sale data with no error.
inline constexpr Campo<Tide> kIde[] = {
    Valor<Tide, int32_t>("B02", "cUF", tcInt, 2, 2, 0, &Tide::cUF, "Código IBGE da UF"),
    Valor<Tide, int32_t>("B03", "cNF", tcInt, 6, 6, 0, &Tide::cNF, "Código do Documento Fiscal").Alias("Codigo"),
    Valor<Tide, int32_t>("B04", "mod", tcInt, 2, 2, 0, &Tide::modelo, "Modelo do Documento Fiscal").Alias("Modelo"),
    Valor<Tide, int32_t>("B05", "nserieSAT", tcInt, 9, 9, 0, &Tide::nserieSAT, "Série do Documento Fiscal"),
    Valor<Tide, int32_t>("B06", "nCFe", tcInt, 6, 6, 0, &Tide::nCFe, "Número do Cupom Fiscal Eletronico").Alias("nNF"),
    {{"B07", "dEmi", tcDatCFe, 8, 8, 0, "Data de emissão"}, MetadeDaEmissao<true>()},
    {{"B08", "hEmi", tcHorCFe, 6, 6, 0, "Hora de emissão"}, MetadeDaEmissao<false>()},
    Valor<Tide, int32_t>("B09", "cDV", tcInt, 1, 1, 0, &Tide::cDV, "Digito Verificador"),
    Codigo<&Tide::tpAmb, common::TextoParaTipoAmbiente, common::TipoAmbienteParaTexto>("B10", "tpAmb", tcStr, 1, 1, 0,
                                                                                       "Identificação do Ambiente"),
    CNPJouCPF<Tide>("B11", "B11", 1, &Tide::CNPJ).NaVenda(),
    Valor<Tide, std::string>("B12", "signAC", tcStr, 1, 344, 1, &Tide::signAC, "Assinatura do Aplicativo Comercial")
        .NaVenda(),
    Valor<Tide, std::string>("B13", "assinaturaQRCODE", tcStr, 344, 344, 0, &Tide::assinaturaQRCODE,
                             "Assinatura Digital para uso em QRCODE"),
    Valor<Tide, int32_t>("B14", "numeroCaixa", tcInt, 3, 3, 1, &Tide::numeroCaixa,
                         "Número do Caixa ao qual o SAT está conectado")
        .NaVenda(),
};

// No row here says NaVenda because the group's own row in kEmit is ForaDaVenda, which keeps the
// whole address out. Bringing the group into the sale data would mean marking these rows too.
inline constexpr Campo<TenderEmit> kEnderEmit[] = {
    Valor("C06", "xLgr", tcStr, 2, 60, 0, &TenderEmit::xLgr, "Logradouro").Alias("Logradouro"),
    Valor("C07", "nro", tcStr, 1, 60, 0, &TenderEmit::nro, "Número do Logradouro").Alias("Numero"),
    Valor("C08", "xCpl", tcStr, 1, 60, 0, &TenderEmit::xCpl, "Complemento").Alias("Complemento"),
    Valor("C09", "xBairro", tcStr, 2, 60, 0, &TenderEmit::xBairro, "Bairro").Alias("Bairro"),
    Valor("C10", "xMun", tcStr, 2, 60, 0, &TenderEmit::xMun, "Nome do município").Alias("Cidade"),
    Valor("C11", "CEP", tcInt, 8, 8, 0, &TenderEmit::CEP, "CEP"),
};

// IE is written as text of its own (tcStrOrig) and read as text.
inline constexpr Campo<TEmit> kEmit[] = {
    CNPJouCPF<TEmit>("C02", "C02", 1, &TEmit::CNPJ).Alias("CNPJCPF").NaVenda(),
    Valor("C03", "xNome", tcStr, 1, 60, 0, &TEmit::xNome, "Razão social ou Nome").Alias("Razao"),
    // The same description as xNome.
    Valor("C04", "xFant", tcStr, 1, 60, 0, &TEmit::xFant, "Razão social ou Nome").Alias("Fantasia"),
    Subgrupo<&TEmit::EnderEmit, kEnderEmit>("C05", "enderEmit", 1).ForaDaVenda(),
    Valor("C12", "IE", tcStrOrig, 2, 14, 1, &TEmit::IE, "Inscrição Estadual").LidoComo(tcStr).NaVenda(),
    Valor("C13", "IM", tcStr, 1, 15, 1, &TEmit::IM, "Inscrição Municipal").NaVenda(),
    Codigo<&TEmit::cRegTrib, common::TextoParaRegTrib, common::RegTribParaTexto>("C14", "cRegTrib", tcInt, 1, 1, 1,
                                                                                 "Código de Regime Tributário")
        .LidoComo(tcStr),
    Codigo<&TEmit::cRegTribISSQN, common::TextoParaRegTribISSQN, common::RegTribISSQNParaTexto>(
        "C15", "cRegTribISSQN", tcInt, 1, 1, 1, "Regime Especial de Tributação do ISSQN")
        .LidoComo(tcStr)
        .NaVenda(),
    Codigo<&TEmit::indRatISSQN, common::TextoParaIndRatISSQN, common::IndRatISSQNParaTexto>(
        "C16", "indRatISSQN", tcStr, 1, 1, 1,
        "Indicador de rateio do Desconto sobre subtotal entre itens sujeitos à tributação pelo ISSQN.")
        .NaVenda(),
};

// Both rows are optional (occurrence 0) although infCFe requires the dest group itself, so a
// consumer may go unidentified. The document takes ID E02 or E03 by its kind. The INI form accepts
// three key names for it but writes just CNPJCPF.
inline constexpr Campo<TDest> kDest[] = {
    CNPJouCPF("E02", "E03", 0, &TDest::CNPJCPF).Ini("CNPJ", "CNPJCPF", "CPF").IniEscrita("CNPJCPF").NaVenda(),
    Valor("E04", "xNome", tcStr, 1, 60, 0, &TDest::xNome, "Razão social ou Nome").Alias("NomeRazao").NaVenda(),
};

// The delivery place goes whole into the sale data.
inline constexpr Campo<TEntrega> kEntrega[] = {
    Valor("G02", "xLgr", tcStr, 2, 60, 1, &TEntrega::xLgr, "Logradouro").NaVenda(),
    Valor("G03", "nro", tcStr, 1, 60, 1, &TEntrega::nro, "Número do Logradouro").NaVenda(),
    Valor("G04", "xCpl", tcStr, 1, 60, 0, &TEntrega::xCpl, "Complemento").NaVenda(),
    Valor("G05", "xBairro", tcStr, 1, 60, 1, &TEntrega::xBairro, "Bairro").NaVenda(),
    Valor("G06", "xMun", tcStr, 2, 60, 1, &TEntrega::xMun, "Nome do município").NaVenda(),
    Valor("G07", "UF", tcStr, 2, 2, 1, &TEntrega::UF, "Sigla da UF").NaVenda(),
};

}  // namespace quorlen::sat::campos
