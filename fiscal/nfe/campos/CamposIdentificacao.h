#pragma once
// Internal to fiscal/nfe, fiscal/nfe_component: the tables of the
// identification group (ide) and of its referenced documents (NFref, with
// refNF, refNFP and refECF).
#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/campos/CamposNFe.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeIdentificacao.h"

namespace quorlen::nfe::campos {

// The header of ide for the writer, which writes the group in its own code:
// the row it is opened with, of the group's own class (its row in
// campos::kInfNFe is the note's).
inline constexpr Campo<TIde> kGrupoIde = Grupo{"B01", "ide", 1};

// Leaving date and time are written on model 55 alone, when given; the
// contingency's moment and reason when either is given.
inline bool SaidaNaNFe(const TIde& ide) { return ide.modelo == 55 && ide.dSaiEnt != 0; }
inline bool ComHoraDeSaida(const TIde& ide) { return ide.dSaiEnt > 0; }
inline bool EmContingencia(const TIde& ide) { return ide.dhCont > 0 || !ide.xJust.empty(); }

inline constexpr std::string_view kDescCodigoUF = "Código IBGE da UF";
inline constexpr std::string_view kDescModeloDocumento = "Modelo do Documento Fiscal";
inline constexpr std::string_view kDescSerieDocumento = "Série do Documento Fiscal";
inline constexpr std::string_view kDescNumeroDocumento = "Numero do Documento Fiscal";
inline constexpr std::string_view kDescDataEmissao = "Data de emissão";
inline constexpr std::string_view kDescDataSaida = "Data de saída ou entrada da mercadoria/produto";
inline constexpr std::string_view kDescReferencias = "Quantidade de Documento Fiscal";

// The date-times are read as moments (their offsets apart) and written with
// their offsets, a text of 25. Before 3.00 the layout had a date and a time
// instead, and the references after cMunFG, where from 3.00 they close the
// group. In the INI form the key order is the form's own.
inline constexpr Campo<TIde> kIde[] = {
    Valor("B02", "cUF", tcInt, 2, 2, 1, &TIde::cUF, kDescCodigoUF),
    Valor("B03", "cNF", tcInt, 8, 8, 1, &TIde::cNF, "Código do Documento Fiscal").Alias("Codigo"),
    Valor("B04", "natOp", tcStr, 1, 60, 1, &TIde::natOp, "Descrição da Natureza da Operação").Alias("NaturezaOperacao"),
    Codigo<&TIde::indPag, TextoParaIndicadorPagamento, IndicadorPagamentoParaTexto>("B05", "indPag", tcStr, 1, 1, 1,
                                                                                    "Indicador da forma de pagamento")
        .Ate(4.00)
        .Alias("FormaPag"),
    Valor("B06", "mod", tcInt, 2, 2, 1, &TIde::modelo, kDescModeloDocumento).Alias("Modelo").IniEscrita("Modelo"),
    Valor("B07", "serie", tcInt, 1, 3, 1, &TIde::serie, kDescSerieDocumento).Ini("Serie"),
    Valor("B08", "nNF", tcInt, 1, 9, 1, &TIde::nNF, kDescNumeroDocumento).Alias("Numero"),
    Valor("B09", "dhEmi", tcDatHor, 25, 25, 1, &TIde::dEmi, kDescDataEmissao)
        .Desde(3.00)
        .LidoDesde(3)
        .Alias("dEmi", "Emissao"),
    Valor("B10", "dhSaiEnt", tcDatHor, 25, 25, 0, &TIde::dSaiEnt, kDescDataSaida)
        .Desde(3.00)
        .LidoDesde(3)
        .Quando(SaidaNaNFe)
        .Alias("dSaiEnt", "Saida"),
    Valor("B09", "dEmi", tcDat, 10, 10, 1, &TIde::dEmi, kDescDataEmissao).Ate(3.00).LidoAte(3),
    Valor("B10", "dSaiEnt", tcDat, 10, 10, 0, &TIde::dSaiEnt, kDescDataSaida).Ate(3.00).LidoAte(3),
    Valor("B10a", "hSaiEnt", tcHor, 8, 8, 0, &TIde::hSaiEnt, "Hora de saída ou entrada da mercadoria/produto")
        .Ate(3.00)
        .LidoAte(3)
        .Quando(ComHoraDeSaida),
    Codigo<&TIde::tpNF, common::TextoParaTipoNFe, common::TipoNFeParaTexto>("B11", "tpNF", tcStr, 1, 1, 1,
                                                                            "Tipo do Documento Fiscal")
        .Alias("Tipo"),
    Codigo<&TIde::idDest, TextoParaDestinoOperacao, DestinoOperacaoParaTexto>("B11a", "idDest", tcStr, 1, 1, 1,
                                                                              "Destino da Operação")
        .Desde(3.00)
        .LidoDesde(3),
    Valor("B12", "cMunFG", tcInt, 7, 7, 1, &TIde::cMunFG, "Código do Município FG"),
    // Each reference's group is chosen by what it holds (NFref).
    Campo<TIde>(Grupo{"B12a", "NFref", 0, 999, kDescReferencias}).Ate(3.00),
    Codigo<&TIde::tpImp, common::TextoParaTipoImpressao, common::TipoImpressaoParaTexto>(
        "B21", "tpImp", tcStr, 1, 1, 1, "Formato de Impressão do Documento Auxiliar"),
    Codigo<&TIde::tpEmis, common::TextoParaTipoEmissao, common::TipoEmissaoParaTexto>("B22", "tpEmis", tcStr, 1, 1, 1,
                                                                                      "Tipo de Emissão")
        .IniEscrita("tpemis"),
    Valor("B23", "cDV", tcInt, 1, 1, 1, &TIde::cDV, "Digito Verificador"),
    Codigo<&TIde::tpAmb, common::TextoParaTipoAmbiente, common::TipoAmbienteParaTexto>("B24", "tpAmb", tcStr, 1, 1, 1,
                                                                                       "Identificação do Ambiente"),
    Codigo<&TIde::finNFe, TextoParaFinalidadeNFe, FinalidadeNFeParaTexto>("B25", "finNFe", tcStr, 1, 1, 1,
                                                                          "Finalidade de emissão da NFe")
        .Alias("Finalidade"),
    Codigo<&TIde::indFinal, TextoParaConsumidorFinal, ConsumidorFinalParaTexto>(
        "B25a", "indFinal", tcStr, 1, 1, 1, "Indicador de Operação com Consumidor Final")
        .Desde(3.00)
        .LidoDesde(3),
    Codigo<&TIde::indPres, TextoParaPresencaComprador, PresencaCompradorParaTexto>(
        "B25b", "indPres", tcStr, 1, 1, 1, "Indicador de Presença do Consumidor Final")
        .Desde(3.00)
        .LidoDesde(3),
    Codigo<&TIde::indIntermed, TextoParaindIntermed, indIntermedParaTexto>("B25b", "indIntermed", tcStr, 1, 1, 0,
                                                                           "Indicador de Intermediador/marketplace")
        .Desde(4.00)
        .LidoDesde(4),
    Codigo<&TIde::procEmi, common::TextoParaProcessoEmissao, common::ProcessoEmissaoParaTexto>(
        "B26", "procEmi", tcStr, 1, 1, 1, "Processo de emissão do DF-e"),
    Valor("B27", "verProc", tcStr, 1, 20, 1, &TIde::verProc, "Versão do processo de emissão"),
    Valor("B28", "dhCont", tcDatHor, 25, 25, 1, &TIde::dhCont, "Data e Hora da entrada em contingência")
        .Quando(EmContingencia),
    Valor("B29", "xJust", tcStr, 1, 256, 1, &TIde::xJust, "Justificativa da entrada em contingência")
        .Quando(EmContingencia),
    // Each reference's group is chosen by what it holds (NFref).
    Campo<TIde>(Grupo{"B12a", "NFref", 0, 999, kDescReferencias}).Desde(3.00),
};

using TNFref = TNFrefCollectionItem;

// A reference is one of the kinds below. A key of NF-e is written as such
// when given, else the key of its signature; each group when the model holds
// its number (the coupon's COO).
inline bool ComChaveNFe(const TNFref& ref) { return !ref.refNFe.empty(); }
inline bool SoAssinatura(const TNFref& ref) { return ref.refNFe.empty() && !ref.refNFeSig.empty(); }
inline bool ComChaveCTe(const TNFref& ref) { return !ref.refCTe.empty(); }

inline constexpr std::string_view kDescChaveNFe = "Chave de acesso das NF-e referenciadas";

// The reader reads the keys as they stand; the writer writes their digits.
inline constexpr Campo<TNFref> kNFref[] = {
    Valor("B13", "refNFe", tcEsp, 44, 44, 1, &TNFref::refNFe, kDescChaveNFe).Quando(ComChaveNFe),
    Valor("B13", "refNFeSig", tcEsp, 44, 44, 1, &TNFref::refNFeSig, kDescChaveNFe).Quando(SoAssinatura),
    // Read only when it holds a value; written when its number is given.
    Grupo{"B14", "refNF", 0},
    // Read only when it holds a value; written when its number is given.
    Grupo{"B20a", "refNFP", 0},
    Valor("B20i", "refCTe", tcEsp, 44, 44, 1, &TNFref::refCTe, "Chave de acesso do CT-e referenciado")
        .Quando(ComChaveCTe),
    // Read from the whole reference; written when the coupon's number is given.
    Grupo{"B20j", "refECF", 0},
};

inline constexpr std::string_view kDescAnoMes = "Ano e Mês";

// In the INI form the model is written under "Modelo", the series under
// "Serie".
inline constexpr Campo<TRefNF> kRefNF[] = {
    Valor("B15", "cUF", tcInt, 2, 2, 1, &TRefNF::cUF, kDescCodigoUF),
    Valor("B16", "AAMM", tcEsp, 4, 4, 1, &TRefNF::AAMM, kDescAnoMes),
    Valor("B17", "CNPJ", tcEsp, 14, 14, 1, &TRefNF::CNPJ, "CNPJ(MF)"),
    Valor("B18", "mod", tcInt, 2, 2, 1, &TRefNF::modelo, kDescModeloDocumento).Alias("Modelo").IniEscrita("Modelo"),
    Valor("B19", "serie", tcInt, 1, 3, 1, &TRefNF::serie, kDescSerieDocumento).Ini("Serie"),
    Valor("B20", "nNF", tcInt, 1, 9, 1, &TRefNF::nNF, kDescNumeroDocumento),
};

// The producer's registration is read as it stands and written as a text;
// its model is kept as text and read and written as a number.
inline constexpr Campo<TRefNFP> kRefNFP[] = {
    Valor("B20b", "cUF", tcInt, 2, 2, 1, &TRefNFP::cUF, kDescCodigoUF),
    Valor("B20c", "AAMM", tcEsp, 4, 4, 1, &TRefNFP::AAMM, kDescAnoMes),
    CNPJouCPF("B20d", "B20e", 1, &TRefNFP::CNPJCPF).Ini("CNPJ", "CPF", "CNPJCPF"),
    Valor("B20f", "IE", tcEsp, 1, 14, 1, &TRefNFP::IE, "Inscrição Estadual"),
    Valor("B20f", "mod", tcInt, 2, 2, 1, &TRefNFP::modelo, kDescModeloDocumento).Alias("Modelo").IniEscrita("Modelo"),
    Valor("B20g", "serie", tcInt, 1, 3, 1, &TRefNFP::serie, kDescSerieDocumento).Ini("Serie"),
    Valor("B20h", "nNF", tcInt, 1, 9, 1, &TRefNFP::nNF, kDescNumeroDocumento),
};

// The coupon's numbers are read as texts and written as numbers. In the INI
// form the model is written under "modelo".
inline constexpr Campo<TRefECF> kRefECF[] = {
    Codigo<&TRefECF::modelo, TextoParaECFModRef, ECFModRefParaTexto>("B20k", "mod", tcStr, 2, 2, 1,
                                                                     kDescModeloDocumento)
        .Ini("mod", "ModECF", "modelo")
        .IniEscrita("modelo"),
    Valor("B20l", "nECF", tcStr, 3, 3, 1, &TRefECF::nECF, "Número de ordem seqüencial do ECF"),
    Valor("B20m", "nCOO", tcStr, 6, 6, 1, &TRefECF::nCOO, "Número do Contador de Ordem de Operação - COO"),
};

}  // namespace quorlen::nfe::campos
