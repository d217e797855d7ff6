// The ICMS group of an item. Every form of the tax (one per situation code of
// the normal regime, one per Simples Nacional group, the monophasic fuels) is a
// list of field blocks; a block is a list of rows with the condition under
// which the block is written, and a row may carry a layout range and a
// condition of its own. The writer only walks the tables.
#include <array>
#include <initializer_list>
#include <span>

#include "fiscal/nfe/escrita/NFeWItens.h"

namespace quorlen::nfe {

using common::TpcnCSOSNIcms;
using common::TpcnCSTIcms;
using common::TpcnTipoCampo;

namespace {

struct TContextoICMS {
    const TICMS& icms;
    double versao;
    TpcnTipoCampo formatoPercentual;
    int16_t maximoPercentual;
    bool forcar938;
    bool forcar906;
    bool origemObrigatoria;
};

using TCondicao = bool (*)(const TContextoICMS&);

// Layout bounds of a row: from kSempre on, below kNunca.
constexpr double kSempre = 0;
constexpr double kNunca = 99;
using TTextoICMS = std::string (*)(const TICMS&);

// Percentual: FormatoValor4ou2 within MaximoPercentual characters.
enum class TFormato { Texto, Moeda, Quantidade, Percentual };

// Forcada938: required when the 938 option applies, optional otherwise.
// Origem: required or optional by the Simples Nacional group.
enum class TOcorrencia { Obrigatoria, Opcional, Forcada938, Origem };

struct TCampoICMS {
    const char* ID;
    const char* Tag;
    TFormato formato;
    int16_t min;
    int16_t max;
    TOcorrencia ocorrencia;
    Currency TICMS::*valor;
    TTextoICMS texto;
    const char* Descricao;
    double versaoMinima = kSempre;
    double versaoAbaixoDe = kNunca;
    TCondicao quando = nullptr;
};

struct TBlocoICMS {
    std::span<const TCampoICMS> campos;
    TCondicao quando = nullptr;
    // Every row optional, whatever the rows say.
    bool opcional = false;
};

bool AlgumPositivo(std::initializer_list<Currency> valores) { return TNFeWItens::AlgumPositivo(valores); }

// ---- texts ----

std::string TextoOrigem(const TICMS& i) { return common::OrigemMercadoriaParaTexto(i.orig); }
std::string TextoCST(const TICMS& i) { return common::CSTIcmsParaTexto(i.CST); }
std::string TextoCSOSN(const TICMS& i) { return common::CSOSNIcmsParaTexto(i.CSOSN); }
std::string TextoModBC(const TICMS& i) { return DeterminacaoBaseIcmsParaTexto(i.modBC); }
std::string TextoModBCST(const TICMS& i) { return DeterminacaoBaseIcmsSTParaTexto(i.modBCST); }
std::string TextoMotDesICMS(const TICMS& i) { return MotivoDesoneracaoICMSParaTexto(i.motDesICMS); }
std::string TextoMotDesICMSST(const TICMS& i) { return MotivoDesoneracaoICMSParaTexto(i.motDesICMSST); }
std::string TextoIndDeduzDeson(const TICMS& i) { return common::IndicadorExParaTexto(i.indDeduzDeson); }
std::string TextoUFST(const TICMS& i) { return i.UFST; }
std::string TextoCBenefRBC(const TICMS& i) { return i.cBenefRBC; }
std::string TextoMotRedAdRem(const TICMS& i) { return motRedAdRemParaTexto(i.motRedAdRem); }

// ---- row shorthands ----

using F = TFormato;
using O = TOcorrencia;

constexpr TCampoICMS Texto(const char* id, const char* tag, int16_t min, int16_t max, O o, TTextoICMS t,
                           const char* d) {
    return {id, tag, F::Texto, min, max, o, nullptr, t, d};
}
constexpr TCampoICMS Moeda(const char* id, const char* tag, O o, Currency TICMS::*v, const char* d) {
    return {id, tag, F::Moeda, 1, 15, o, v, nullptr, d};
}
constexpr TCampoICMS Percentual(const char* id, const char* tag, O o, Currency TICMS::*v, const char* d) {
    return {id, tag, F::Percentual, 1, 7, o, v, nullptr, d};
}
constexpr TCampoICMS Quantidade(const char* id, const char* tag, int16_t max, O o, Currency TICMS::*v, const char* d) {
    return {id, tag, F::Quantidade, 1, max, o, v, nullptr, d};
}
constexpr TCampoICMS Versao(TCampoICMS c, double minima, double abaixoDe = kNunca) {
    c.versaoMinima = minima;
    c.versaoAbaixoDe = abaixoDe;
    return c;
}
constexpr TCampoICMS Quando(TCampoICMS c, TCondicao quando) {
    c.quando = quando;
    return c;
}

// ---- descriptions used by several rows ----

constexpr const char* kDescModBC = "Modalidade de determinação da BC do ICMS";
constexpr const char* kDescVBC = "Valor da BC do ICMS";
constexpr const char* kDescPICMS = "Alíquota do imposto";
constexpr const char* kDescVICMS = "Valor do ICMS";
constexpr const char* kDescPRedBC = "Percentual da Redução de BC";
constexpr const char* kDescVBCFCP = "Valor da Base de Cálculo do FCP";
constexpr const char* kDescPFCP = "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)";
constexpr const char* kDescVFCP = "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)";
constexpr const char* kDescVBCFCPST = "Valor da Base de Cálculo do FCP por Substituição Tributária";
constexpr const char* kDescVFCPST = "Valor do FCP retido por Substituição Tributária";
constexpr const char* kDescPFCPST = "Percentual do FCP retido por Substituição Tributária";
constexpr const char* kDescVBCST = "Valor da BC do ICMS ST";
constexpr const char* kDescVICMSST = "Valor do ICMS Substituição Tributaria";
constexpr const char* kDescMotDes = "Motivo da desoneração do ICMS";
constexpr const char* kDescVICMSDeson = "Valor do ICMS Desoneração";
constexpr const char* kDescPST = "Alíquota suportada pelo Consumidor Final";
constexpr const char* kDescVICMSSubstituto = "Valor do ICMS Substituto";
constexpr const char* kDescVICMSSTRet = "Valor do ICMS Substituição Tributaria Retido";
constexpr const char* kDescPFCPSTRet = "Percentual do FCP retido anteriormente por Substituição Tributária";
constexpr const char* kDescQBCMono = "Quantidade tributada";
constexpr const char* kDescAdRemICMS = "Alíquota ad rem do imposto";
constexpr const char* kDescVICMSMono = "Valor do ICMS próprio";

// ---- blocks ----

constexpr TCampoICMS kCabecalho[] = {
    Texto("N11", "orig", 1, 1, O::Obrigatoria, TextoOrigem, "Origem da mercadoria"),
    Texto("N12", "CST", 2, 2, O::Obrigatoria, TextoCST, "Código da situação tributária"),
};

constexpr TCampoICMS kCabecalhoSN[] = {
    Texto("N11", "orig", 1, 1, O::Origem, TextoOrigem, "Origem da mercadoria"),
    Texto("N12a", "CSOSN", 3, 3, O::Obrigatoria, TextoCSOSN, "Código de Situação da Operação – Simples Nacional"),
};

constexpr TCampoICMS kProprio[] = {
    Texto("N13", "modBC", 1, 1, O::Obrigatoria, TextoModBC, kDescModBC),
    Moeda("N15", "vBC", O::Obrigatoria, &TICMS::vBC, kDescVBC),
    Percentual("N16", "pICMS", O::Obrigatoria, &TICMS::pICMS, kDescPICMS),
    Moeda("N17", "vICMS", O::Obrigatoria, &TICMS::vICMS, kDescVICMS),
};

constexpr TCampoICMS kProprioReducao[] = {
    Texto("N13", "modBC", 1, 1, O::Obrigatoria, TextoModBC, kDescModBC),
    Percentual("N14", "pRedBC", O::Obrigatoria, &TICMS::pRedBC, kDescPRedBC),
    Moeda("N15", "vBC", O::Obrigatoria, &TICMS::vBC, kDescVBC),
    Percentual("N16", "pICMS", O::Obrigatoria, &TICMS::pICMS, kDescPICMS),
    Moeda("N17", "vICMS", O::Obrigatoria, &TICMS::vICMS, kDescVICMS),
};

// The partilha of CST 10 keeps its base reduction with two decimals at every layout.
constexpr TCampoICMS kProprioPart10[] = {
    Texto("N13", "modBC", 1, 1, O::Obrigatoria, TextoModBC, kDescModBC),
    Moeda("N15", "vBC", O::Obrigatoria, &TICMS::vBC, kDescVBC),
    {"N14", "pRedBC", F::Moeda, 1, 5, O::Opcional, &TICMS::pRedBC, nullptr, kDescPRedBC},
    Percentual("N16", "pICMS", O::Obrigatoria, &TICMS::pICMS, kDescPICMS),
    Moeda("N17", "vICMS", O::Obrigatoria, &TICMS::vICMS, kDescVICMS),
};

constexpr TCampoICMS kProprioOpcional[] = {
    Texto("N13", "modBC", 1, 1, O::Obrigatoria, TextoModBC, kDescModBC),
    Moeda("N15", "vBC", O::Obrigatoria, &TICMS::vBC, kDescVBC),
    Percentual("N14", "pRedBC", O::Opcional, &TICMS::pRedBC, kDescPRedBC),
    Percentual("N16", "pICMS", O::Obrigatoria, &TICMS::pICMS, kDescPICMS),
    Moeda("N17", "vICMS", O::Obrigatoria, &TICMS::vICMS, kDescVICMS),
};

constexpr TCampoICMS kFCP[] = {
    Moeda("N17a", "vBCFCP", O::Obrigatoria, &TICMS::vBCFCP, kDescVBCFCP),
    Percentual("N17b", "pFCP", O::Obrigatoria, &TICMS::pFCP, kDescPFCP),
    Moeda("N17c", "vFCP", O::Obrigatoria, &TICMS::vFCP, kDescVFCP),
};

constexpr TCampoICMS kFCPAliquota[] = {
    Percentual("N17b", "pFCP", O::Obrigatoria, &TICMS::pFCP, kDescPFCP),
    Moeda("N17c", "vFCP", O::Obrigatoria, &TICMS::vFCP, kDescVFCP),
};

constexpr TCampoICMS kFCP70[] = {
    Moeda("N23a", "vBCFCP", O::Obrigatoria, &TICMS::vBCFCP, kDescVBCFCP),
    Percentual("N23b", "pFCP", O::Obrigatoria, &TICMS::pFCP, kDescPFCP),
    Moeda("N23d", "vFCP", O::Obrigatoria, &TICMS::vFCP, kDescVFCP),
};

constexpr TCampoICMS kSubst[] = {
    Texto("N18", "modBCST", 1, 1, O::Obrigatoria, TextoModBCST, "Modalidade de determinação da BC do ICMS ST"),
    Percentual("N19", "pMVAST", O::Opcional, &TICMS::pMVAST, "Percentual da margem de valor Adicionado do ICMS ST"),
    Percentual("N20", "pRedBCST", O::Opcional, &TICMS::pRedBCST, "Percentual da Redução de BC do ICMS ST"),
    Moeda("N21", "vBCST", O::Obrigatoria, &TICMS::vBCST, kDescVBCST),
    Percentual("N22", "pICMSST", O::Obrigatoria, &TICMS::pICMSST, "Alíquota do imposto do ICMS ST"),
    Moeda("N23", "vICMSST", O::Obrigatoria, &TICMS::vICMSST, kDescVICMSST),
};

// ICMS 90 and the partilha of CST 90 keep the added-value margin with two decimals at every layout.
constexpr TCampoICMS kSubst90[] = {
    Texto("N18", "modBCST", 1, 1, O::Obrigatoria, TextoModBCST, "Modalidade de determinação da BC do ICMS ST"),
    {"N19", "pMVAST", F::Moeda, 1, 5, O::Opcional, &TICMS::pMVAST, nullptr,
     "Percentual da margem de valor Adicionado do ICMS ST"},
    Percentual("N20", "pRedBCST", O::Opcional, &TICMS::pRedBCST, "Percentual da Redução de BC do ICMS ST"),
    Moeda("N21", "vBCST", O::Obrigatoria, &TICMS::vBCST, kDescVBCST),
    Percentual("N22", "pICMSST", O::Obrigatoria, &TICMS::pICMSST, "Alíquota do imposto do ICMS ST"),
    Moeda("N23", "vICMSST", O::Obrigatoria, &TICMS::vICMSST, kDescVICMSST),
};

constexpr TCampoICMS kFCPST[] = {
    Moeda("N23a", "vBCFCPST", O::Obrigatoria, &TICMS::vBCFCPST, kDescVBCFCPST),
    Percentual("N23b", "pFCPST", O::Obrigatoria, &TICMS::pFCPST, kDescPFCPST),
    Moeda("N23d", "vFCPST", O::Obrigatoria, &TICMS::vFCPST, kDescVFCPST),
};

constexpr TCampoICMS kDeson[] = {
    Moeda("N27a", "vICMSDeson", O::Obrigatoria, &TICMS::vICMSDeson, kDescVICMSDeson),
    Texto("N28", "motDesICMS", 1, 2, O::Obrigatoria, TextoMotDesICMS, kDescMotDes),
    Versao(Texto("N28b", "indDeduzDeson", 1, 1, O::Opcional, TextoIndDeduzDeson, ""), 4.00),
};

constexpr TCampoICMS kSTDeson[] = {
    Moeda("N33a", "vICMSSTDeson", O::Obrigatoria, &TICMS::vICMSSTDeson, "Valor do ICMS- ST desonerado"),
    Texto("N33b", "motDesICMSST", 1, 2, O::Obrigatoria, TextoMotDesICMSST, "Motivo da desoneração do ICMS- ST"),
};

constexpr TCampoICMS kPartUF[] = {
    Percentual("N25", "pBCOp", O::Obrigatoria, &TICMS::pBCOp, "Percentual da BC operação própria"),
    Texto("N24", "UFST", 2, 2, O::Obrigatoria, TextoUFST, "UF para qual é devido o ICMS ST"),
};

constexpr TCampoICMS kICMS40[] = {
    Versao(Moeda("N17", "vICMS", O::Opcional, &TICMS::vICMS, kDescVICMS), kSempre, 3.10),
    Quando(Versao(Texto("N28", "motDesICMS", 1, 1, O::Opcional, TextoMotDesICMS, kDescMotDes), kSempre, 3.10),
           [](const TContextoICMS& c) { return c.icms.vICMS > Currency(); }),
    Quando(Versao(Moeda("N13a", "vICMSDeson", O::Obrigatoria, &TICMS::vICMSDeson, kDescVICMSDeson), 3.10),
           [](const TContextoICMS& c) { return c.icms.vICMSDeson > Currency(); }),
    Quando(Versao(Texto("N13b", "motDesICMS", 1, 2, O::Obrigatoria, TextoMotDesICMS, kDescMotDes), 3.10),
           [](const TContextoICMS& c) { return c.icms.vICMSDeson > Currency(); }),
    Quando(Versao(Texto("N13c", "indDeduzDeson", 1, 1, O::Opcional, TextoIndDeduzDeson, ""), 4.00),
           [](const TContextoICMS& c) { return c.icms.vICMSDeson > Currency(); }),
};

constexpr TCampoICMS kICMS51[] = {
    Quando(Texto("N13", "modBC", 1, 1, O::Obrigatoria, TextoModBC, kDescModBC),
           [](const TContextoICMS& c) { return c.icms.modBC != TpcnDeterminacaoBaseIcms::dbiNenhum; }),
    Percentual("N14", "pRedBC", O::Obrigatoria, &TICMS::pRedBC, kDescPRedBC),
    Texto("N14a", "cBenefRBC", 8, 10, O::Opcional, TextoCBenefRBC,
          "Código de Benefício Fiscal na UF aplicado ao item quando houver RBC."),
    Moeda("N15", "vBC", O::Obrigatoria, &TICMS::vBC, kDescVBC),
    Percentual("N16", "pICMS", O::Obrigatoria, &TICMS::pICMS, kDescPICMS),
    Moeda("N16a", "vICMSOp", O::Obrigatoria, &TICMS::vICMSOp, kDescVICMS),
    Percentual("N16b", "pDif", O::Obrigatoria, &TICMS::pDif, "Percentual do diferimento"),
    Moeda("N16c", "vICMSDif", O::Obrigatoria, &TICMS::vICMSDif, kDescVICMS),
    Moeda("N17", "vICMS", O::Obrigatoria, &TICMS::vICMS, kDescVICMS),
};

constexpr TCampoICMS kFCPDiferido[] = {
    Percentual("N17d", "pFCPDif", O::Obrigatoria, &TICMS::pFCPDif,
               "Percentual do diferimento do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"),
    Moeda("N17e", "vFCPDif", O::Obrigatoria, &TICMS::vFCPDif,
          "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP) diferido"),
    Moeda("N17f", "vFCPEfet", O::Opcional, &TICMS::vFCPEfet,
          "Valor efetivo do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"),
};

constexpr TCampoICMS kRetido[] = {
    Moeda("N26", "vBCSTRet", O::Obrigatoria, &TICMS::vBCSTRet, "Valor da BC do ICMS ST Retido"),
    Versao(Percentual("N26a", "pST", O::Obrigatoria, &TICMS::pST, kDescPST), 4.00),
    Versao(Moeda("N26b", "vICMSSubstituto", O::Forcada938, &TICMS::vICMSSubstituto, kDescVICMSSubstituto), 4.00),
    Moeda("N27", "vICMSSTRet", O::Obrigatoria, &TICMS::vICMSSTRet, kDescVICMSSTRet),
};

constexpr TCampoICMS kRetidoSN500[] = {
    Moeda("N26", "vBCSTRet", O::Obrigatoria, &TICMS::vBCSTRet, "Valor da BC do ICMS ST Retido"),
    Versao(Percentual("N26.1", "pST", O::Obrigatoria, &TICMS::pST, kDescPST), 4.00),
    Versao(Moeda("N26b", "vICMSSubstituto", O::Forcada938, &TICMS::vICMSSubstituto, kDescVICMSSubstituto), 4.00),
    Moeda("N27", "vICMSSTRet", O::Obrigatoria, &TICMS::vICMSSTRet, kDescVICMSSTRet),
};

constexpr TCampoICMS kRetido60Antigo[] = {
    Moeda("N21", "vBCST", O::Obrigatoria, &TICMS::vBCST, kDescVBCST),
    Moeda("N23", "vICMSST", O::Obrigatoria, &TICMS::vICMSST, kDescVICMSST),
};

constexpr TCampoICMS kRetidoST[] = {
    Moeda("N26", "vBCSTRet", O::Obrigatoria, &TICMS::vBCSTRet, "BC do ICMS ST retido"),
    Versao(Percentual("N26a", "pST", O::Forcada938, &TICMS::pST, kDescPST), 4.00),
    Versao(Moeda("N26b", "vICMSSubstituto", O::Forcada938, &TICMS::vICMSSubstituto, kDescVICMSSubstituto), 4.00),
    Moeda("N27", "vICMSSTRet", O::Obrigatoria, &TICMS::vICMSSTRet, kDescVICMSSTRet),
};

constexpr TCampoICMS kFCPSTRetido[] = {
    Moeda("N23a", "vBCFCPSTRet", O::Obrigatoria, &TICMS::vBCFCPSTRet, kDescVBCFCPST),
    Percentual("N27b", "pFCPSTRet", O::Obrigatoria, &TICMS::pFCPSTRet, kDescPFCPSTRet),
    Moeda("N27d", "vFCPSTRet", O::Obrigatoria, &TICMS::vFCPSTRet, kDescVFCPST),
};

constexpr TCampoICMS kFCPSTRetidoSN500[] = {
    Moeda("N27a", "vBCFCPSTRet", O::Obrigatoria, &TICMS::vBCFCPSTRet, kDescVBCFCPST),
    Percentual("N27b", "pFCPSTRet", O::Obrigatoria, &TICMS::pFCPSTRet, kDescPFCPSTRet),
    Moeda("N27d", "vFCPSTRet", O::Obrigatoria, &TICMS::vFCPSTRet, kDescVFCPST),
};

constexpr TCampoICMS kFCPSTRetidoST[] = {
    Moeda("N27a", "vBCFCPSTRet", O::Opcional, &TICMS::vBCFCPSTRet, kDescVBCFCP),
    Percentual("N27b", "pFCPSTRet", O::Opcional, &TICMS::pFCPSTRet, kDescPFCP),
    Moeda("N27c", "vFCPSTRet", O::Opcional, &TICMS::vFCPSTRet, kDescVFCP),
};

constexpr TCampoICMS kDestinoST[] = {
    Moeda("N31", "vBCSTDest", O::Obrigatoria, &TICMS::vBCSTDest, "BC do ICMS ST da UF de destino"),
    Moeda("N32", "vICMSSTDest", O::Obrigatoria, &TICMS::vICMSSTDest, "BC do ICMS ST da UF de destino"),
};

constexpr TCampoICMS kEfetivo[] = {
    Percentual("N34", "pRedBCEfet", O::Obrigatoria, &TICMS::pRedBCEfet,
               "Percentual de redução da base de cálculo efetiva"),
    Moeda("N35", "vBCEfet", O::Obrigatoria, &TICMS::vBCEfet, "Valor da base de cálculo efetiva"),
    Percentual("N36", "pICMSEfet", O::Obrigatoria, &TICMS::pICMSEfet, "Alíquota do ICMS efetiva"),
    Moeda("N37", "vICMSEfet", O::Obrigatoria, &TICMS::vICMSEfet, "Valor do ICMS efetivo"),
};

constexpr TCampoICMS kCreditoSN[] = {
    Percentual("N29", "pCredSN", O::Obrigatoria, &TICMS::pCredSN,
               "Alíquota aplicável de cálculo do crédito (Simples Nacional)."),
    Moeda("N30", "vCredICMSSN", O::Obrigatoria, &TICMS::vCredICMSSN,
          "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples Nacional)"),
};

constexpr TCampoICMS kMono02[] = {
    Quantidade("N15", "qBCMono", 15, O::Obrigatoria, &TICMS::qBCMono, kDescQBCMono),
    Quantidade("N15", "adRemICMS", 5, O::Obrigatoria, &TICMS::adRemICMS, kDescAdRemICMS),
    Moeda("N17", "vICMSMono", O::Obrigatoria, &TICMS::vICMSMono, kDescVICMSMono),
};

constexpr TCampoICMS kMono15[] = {
    Quantidade("N15", "qBCMono", 15, O::Obrigatoria, &TICMS::qBCMono, kDescQBCMono),
    Quantidade("N15", "adRemICMS", 5, O::Obrigatoria, &TICMS::adRemICMS, kDescAdRemICMS),
    Moeda("N17", "vICMSMono", O::Obrigatoria, &TICMS::vICMSMono, kDescVICMSMono),
    Quantidade("N15", "qBCMonoReten", 15, O::Obrigatoria, &TICMS::qBCMonoReten,
               "Quantidade tributada sujeita a retenção"),
    Quantidade("N15", "adRemICMSReten", 5, O::Obrigatoria, &TICMS::adRemICMSReten,
               "Alíquota ad rem do imposto com retenção"),
    Moeda("N17", "vICMSMonoReten", O::Obrigatoria, &TICMS::vICMSMonoReten, "Valor do ICMS com retenção"),
};

constexpr TCampoICMS kReducaoAdRem[] = {
    {"N17", "pRedAdRem", F::Moeda, 1, 5, O::Obrigatoria, &TICMS::pRedAdRem, nullptr,
     "Percentual de redução do valor da alíquota adrem do ICMS"},
    Texto("N33b", "motRedAdRem", 1, 1, O::Obrigatoria, TextoMotRedAdRem, "Motivo da redução do adrem"),
};

constexpr TCampoICMS kMono53[] = {
    Quantidade("N15", "qBCMono", 15, O::Obrigatoria, &TICMS::qBCMono, kDescQBCMono),
    Quantidade("N15", "adRemICMS", 5, O::Opcional, &TICMS::adRemICMS, kDescAdRemICMS),
    Moeda("N17", "vICMSMonoOp", O::Opcional, &TICMS::vICMSMonoOp, "Valor do ICMS da operação"),
    Quantidade("N17", "pDif", 15, O::Opcional, &TICMS::pDif, "Percentual do diferimento"),
    Moeda("N17", "vICMSMonoDif", O::Opcional, &TICMS::vICMSMonoDif, "Valor do ICMS diferido"),
    Moeda("N17", "vICMSMono", O::Opcional, &TICMS::vICMSMono, kDescVICMSMono),
};

constexpr TCampoICMS kMono61[] = {
    Quantidade("N15", "qBCMonoRet", 15, O::Obrigatoria, &TICMS::qBCMonoRet,
               "Quantidade tributada retida anteriormente"),
    Quantidade("N15", "adRemICMSRet", 5, O::Obrigatoria, &TICMS::adRemICMSRet,
               "Alíquota ad rem do imposto retido anteriormente"),
    Moeda("N17", "vICMSMonoRet", O::Obrigatoria, &TICMS::vICMSMonoRet, "Valor do ICMS retido anteriormente"),
};

// ---- block conditions ----

bool Versao400(const TContextoICMS& c) { return c.versao >= 4.00; }

constexpr TCondicao kQuandoFCP = [](const TContextoICMS& c) {
    return Versao400(c) && AlgumPositivo({c.icms.vBCFCP, c.icms.pFCP, c.icms.vFCP});
};
constexpr TCondicao kQuandoFCPAliquota = [](const TContextoICMS& c) {
    return Versao400(c) && AlgumPositivo({c.icms.pFCP, c.icms.vFCP});
};
constexpr TCondicao kQuandoFCPST = [](const TContextoICMS& c) {
    return Versao400(c) && AlgumPositivo({c.icms.vBCFCPST, c.icms.pFCPST, c.icms.vFCPST});
};
constexpr TCondicao kQuandoProprio = [](const TContextoICMS& c) { return AlgumPositivo({c.icms.vBC, c.icms.vICMS}); };
constexpr TCondicao kQuandoSubst = [](const TContextoICMS& c) { return AlgumPositivo({c.icms.vBCST, c.icms.vICMSST}); };
constexpr TCondicao kQuandoDeson = [](const TContextoICMS& c) {
    return c.versao >= 3.10 && c.icms.vICMSDeson > Currency();
};
constexpr TCondicao kQuandoDeson70 = [](const TContextoICMS& c) {
    return c.versao >= 3.00 && c.icms.vICMSDeson > Currency();
};
constexpr TCondicao kQuandoSTDeson = [](const TContextoICMS& c) {
    return Versao400(c) && c.icms.vICMSSTDeson > Currency();
};
constexpr TCondicao kQuandoPartUF = [](const TContextoICMS& c) {
    return !c.icms.UFST.empty() || c.icms.pBCOp != Currency();
};
constexpr TCondicao kQuandoFCPDiferido = [](const TContextoICMS& c) {
    return Versao400(c) && AlgumPositivo({c.icms.pFCPDif, c.icms.vFCPDif, c.icms.vFCPEfet});
};
bool TemRetido(const TContextoICMS& c) {
    return c.forcar938 || AlgumPositivo({c.icms.vBCSTRet, c.icms.pST, c.icms.vICMSSubstituto, c.icms.vICMSSTRet});
}
constexpr TCondicao kQuandoRetido60 = [](const TContextoICMS& c) { return c.versao >= 2.00 && TemRetido(c); };
constexpr TCondicao kQuandoRetido60Antigo = [](const TContextoICMS& c) { return c.versao < 2.00; };
bool TemFCPSTRetido(const TContextoICMS& c) {
    return AlgumPositivo({c.icms.vBCFCPSTRet, c.icms.pFCPSTRet, c.icms.vFCPSTRet});
}
constexpr TCondicao kQuandoFCPSTRetido400 = [](const TContextoICMS& c) { return Versao400(c) && TemFCPSTRetido(c); };
bool TemEfetivo(const TContextoICMS& c) {
    return c.forcar906 || AlgumPositivo({c.icms.pRedBCEfet, c.icms.vBCEfet, c.icms.pICMSEfet, c.icms.vICMSEfet});
}
constexpr TCondicao kQuandoEfetivo400 = [](const TContextoICMS& c) { return Versao400(c) && TemEfetivo(c); };
constexpr TCondicao kQuandoReducaoAdRem = [](const TContextoICMS& c) { return c.icms.pRedAdRem != Currency(); };
constexpr TCondicao kQuandoCreditoSN = [](const TContextoICMS& c) { return c.icms.pCredSN > Currency(); };

constexpr TBlocoICMS kBlocoCabecalho{kCabecalho};
constexpr TBlocoICMS kBlocoCabecalhoSN{kCabecalhoSN};
constexpr TBlocoICMS kBlocoProprio{kProprio};
constexpr TBlocoICMS kBlocoProprioReducao{kProprioReducao};
constexpr TBlocoICMS kBlocoProprioPart10{kProprioPart10};
constexpr TBlocoICMS kBlocoProprioOpcional{kProprioOpcional, kQuandoProprio};
constexpr TBlocoICMS kBlocoFCP{kFCP, kQuandoFCP};
constexpr TBlocoICMS kBlocoFCPAliquota{kFCPAliquota, kQuandoFCPAliquota};
constexpr TBlocoICMS kBlocoFCP70{kFCP70, kQuandoFCP};
constexpr TBlocoICMS kBlocoFCPOpcional{kFCP, kQuandoFCP, true};
constexpr TBlocoICMS kBlocoSubst{kSubst};
constexpr TBlocoICMS kBlocoSubstOpcional{kSubst, kQuandoSubst};
constexpr TBlocoICMS kBlocoSubst90{kSubst90, kQuandoSubst};
constexpr TBlocoICMS kBlocoFCPST{kFCPST, kQuandoFCPST};
constexpr TBlocoICMS kBlocoFCPSTOpcional{kFCPST, kQuandoFCPST, true};
constexpr TBlocoICMS kBlocoDeson{kDeson, kQuandoDeson};
constexpr TBlocoICMS kBlocoDeson70{kDeson, kQuandoDeson70};
constexpr TBlocoICMS kBlocoSTDeson{kSTDeson, kQuandoSTDeson};
constexpr TBlocoICMS kBlocoPartUF{kPartUF, kQuandoPartUF};
constexpr TBlocoICMS kBlocoICMS40{kICMS40};
constexpr TBlocoICMS kBlocoICMS51{kICMS51};
constexpr TBlocoICMS kBlocoFCPDiferido{kFCPDiferido, kQuandoFCPDiferido};
constexpr TBlocoICMS kBlocoRetido60{kRetido, kQuandoRetido60};
constexpr TBlocoICMS kBlocoRetido60Antigo{kRetido60Antigo, kQuandoRetido60Antigo};
constexpr TBlocoICMS kBlocoFCPSTRetido60{kFCPSTRetido, kQuandoFCPSTRetido400};
constexpr TBlocoICMS kBlocoEfetivo400{kEfetivo, kQuandoEfetivo400};
constexpr TBlocoICMS kBlocoRetidoST{kRetidoST};
constexpr TBlocoICMS kBlocoFCPSTRetidoST{kFCPSTRetidoST, TemFCPSTRetido};
constexpr TBlocoICMS kBlocoDestinoST{kDestinoST};
constexpr TBlocoICMS kBlocoEfetivo{kEfetivo, TemEfetivo};
constexpr TBlocoICMS kBlocoRetidoSN500{kRetidoSN500, TemRetido};
constexpr TBlocoICMS kBlocoFCPSTRetidoSN500{kFCPSTRetidoSN500, kQuandoFCPSTRetido400};
constexpr TBlocoICMS kBlocoCreditoSN{kCreditoSN};
constexpr TBlocoICMS kBlocoCreditoSN900{kCreditoSN, kQuandoCreditoSN};
constexpr TBlocoICMS kBlocoMono02{kMono02};
constexpr TBlocoICMS kBlocoMono15{kMono15};
constexpr TBlocoICMS kBlocoReducaoAdRem{kReducaoAdRem, kQuandoReducaoAdRem};
constexpr TBlocoICMS kBlocoMono53{kMono53};
constexpr TBlocoICMS kBlocoMono61{kMono61};

// ---- forms ----

// At most seven blocks a form; the unused places stay null.
using TBlocos = std::array<const TBlocoICMS*, 7>;

struct TFormaCST {
    TpcnCSTIcms CST;
    const char* sufixo;
    TBlocos blocos;
};

// A CST without a row writes a nested ICMS group with the head block only.
// clang-format off
constexpr TFormaCST kFormasCST[] = {
    {TpcnCSTIcms::cst00, "00", {&kBlocoCabecalho, &kBlocoProprio, &kBlocoFCPAliquota}},
    {TpcnCSTIcms::cst10, "10",
     {&kBlocoCabecalho, &kBlocoProprio, &kBlocoFCP, &kBlocoSubst, &kBlocoFCPST, &kBlocoSTDeson}},
    {TpcnCSTIcms::cst20, "20", {&kBlocoCabecalho, &kBlocoProprioReducao, &kBlocoFCP, &kBlocoDeson}},
    {TpcnCSTIcms::cst30, "30", {&kBlocoCabecalho, &kBlocoSubst, &kBlocoFCPST, &kBlocoDeson}},
    {TpcnCSTIcms::cst40, "40", {&kBlocoCabecalho, &kBlocoICMS40}},
    {TpcnCSTIcms::cst41, "40", {&kBlocoCabecalho, &kBlocoICMS40}},
    {TpcnCSTIcms::cst50, "40", {&kBlocoCabecalho, &kBlocoICMS40}},
    {TpcnCSTIcms::cst51, "51", {&kBlocoCabecalho, &kBlocoICMS51, &kBlocoFCP, &kBlocoFCPDiferido}},
    {TpcnCSTIcms::cst60, "60",
     {&kBlocoCabecalho, &kBlocoRetido60, &kBlocoRetido60Antigo, &kBlocoFCPSTRetido60, &kBlocoEfetivo400}},
    {TpcnCSTIcms::cst70, "70",
     {&kBlocoCabecalho, &kBlocoProprioReducao, &kBlocoFCP70, &kBlocoSubst, &kBlocoFCPST, &kBlocoDeson70,
      &kBlocoSTDeson}},
    {TpcnCSTIcms::cst80, "80", {&kBlocoCabecalho}},
    {TpcnCSTIcms::cst81, "81", {&kBlocoCabecalho}},
    {TpcnCSTIcms::cst90, "90",
     {&kBlocoCabecalho, &kBlocoProprioOpcional, &kBlocoFCPOpcional, &kBlocoSubst90, &kBlocoFCPSTOpcional,
      &kBlocoDeson, &kBlocoSTDeson}},
    {TpcnCSTIcms::cstPart10, "Part",
     {&kBlocoCabecalho, &kBlocoProprioPart10, &kBlocoSubst, &kBlocoFCPST, &kBlocoPartUF}},
    {TpcnCSTIcms::cstPart90, "Part",
     {&kBlocoCabecalho, &kBlocoProprioOpcional, &kBlocoSubst90, &kBlocoFCPSTOpcional, &kBlocoPartUF}},
    {TpcnCSTIcms::cstRep41, "ST",
     {&kBlocoCabecalho, &kBlocoRetidoST, &kBlocoFCPSTRetidoST, &kBlocoDestinoST, &kBlocoEfetivo}},
    // Below layout 4.00 the repass of CST 60 goes out under the name ICMS60.
    {TpcnCSTIcms::cstRep60, "ST",
     {&kBlocoCabecalho, &kBlocoRetidoST, &kBlocoFCPSTRetidoST, &kBlocoDestinoST, &kBlocoEfetivo}},
    {TpcnCSTIcms::cst02, "02", {&kBlocoCabecalho, &kBlocoMono02}},
    {TpcnCSTIcms::cst15, "15", {&kBlocoCabecalho, &kBlocoMono15, &kBlocoReducaoAdRem}},
    {TpcnCSTIcms::cst53, "53", {&kBlocoCabecalho, &kBlocoMono53}},
    {TpcnCSTIcms::cst61, "61", {&kBlocoCabecalho, &kBlocoMono61}},
};
// clang-format on

constexpr TFormaCST kFormaCSTSemGrupo{TpcnCSTIcms::cstVazio, "", {&kBlocoCabecalho}};

struct TFormaCSOSN {
    TpcnCSOSNIcms CSOSN;
    bool origemObrigatoria;
    TBlocos blocos;
};

// clang-format off
constexpr TFormaCSOSN kFormasCSOSN[] = {
    {TpcnCSOSNIcms::csosnVazio, true, {&kBlocoCabecalhoSN}},
    {TpcnCSOSNIcms::csosn101, true, {&kBlocoCabecalhoSN, &kBlocoCreditoSN}},
    {TpcnCSOSNIcms::csosn102, false, {&kBlocoCabecalhoSN}},
    {TpcnCSOSNIcms::csosn103, false, {&kBlocoCabecalhoSN}},
    {TpcnCSOSNIcms::csosn201, true, {&kBlocoCabecalhoSN, &kBlocoSubst, &kBlocoFCPST, &kBlocoCreditoSN}},
    {TpcnCSOSNIcms::csosn202, true, {&kBlocoCabecalhoSN, &kBlocoSubst, &kBlocoFCPST}},
    {TpcnCSOSNIcms::csosn203, true, {&kBlocoCabecalhoSN, &kBlocoSubst, &kBlocoFCPST}},
    {TpcnCSOSNIcms::csosn300, false, {&kBlocoCabecalhoSN}},
    {TpcnCSOSNIcms::csosn400, false, {&kBlocoCabecalhoSN}},
    {TpcnCSOSNIcms::csosn500, true,
     {&kBlocoCabecalhoSN, &kBlocoRetidoSN500, &kBlocoFCPSTRetidoSN500, &kBlocoEfetivo400}},
    {TpcnCSOSNIcms::csosn900, false,
     {&kBlocoCabecalhoSN, &kBlocoProprioOpcional, &kBlocoSubstOpcional, &kBlocoFCPST, &kBlocoCreditoSN900}},
};
// clang-format on

const TFormaCST& FormaDoCST(TpcnCSTIcms cst) {
    for (const TFormaCST& forma : kFormasCST)
        if (forma.CST == cst) return forma;
    return kFormaCSTSemGrupo;
}

const TFormaCSOSN& FormaDoCSOSN(TpcnCSOSNIcms csosn) {
    for (const TFormaCSOSN& forma : kFormasCSOSN)
        if (forma.CSOSN == csosn) return forma;
    return kFormasCSOSN[0];
}

// The suffix of the inner group's tag; empty for a CST without a group of its own.
std::string SufixoGrupoICMS(TpcnCSTIcms cst, double versao) {
    if (cst == TpcnCSTIcms::cstRep60 && versao < 4.00) return "60";
    return FormaDoCST(cst).sufixo;
}

bool ForcarTag(TForcarGeracaoTag opcao, common::TpcnTipoAmbiente tpAmb) {
    switch (opcao) {
        case TForcarGeracaoTag::fgtSempre:
            return true;
        case TForcarGeracaoTag::fgtSomenteProducao:
            return tpAmb == common::TpcnTipoAmbiente::taProducao;
        case TForcarGeracaoTag::fgtSomenteHomologacao:
            return tpAmb == common::TpcnTipoAmbiente::taHomologacao;
        case TForcarGeracaoTag::fgtNunca:
            break;
    }
    return false;
}

bool MonofasicoCST(TpcnCSTIcms cst) {
    return cst == TpcnCSTIcms::cst02 || cst == TpcnCSTIcms::cst15 || cst == TpcnCSTIcms::cst53 ||
           cst == TpcnCSTIcms::cst61;
}

void EscreverCampo(common::TGerador& gerador, const TCampoICMS& campo, bool opcional, const TContextoICMS& c) {
    if (c.versao < campo.versaoMinima || c.versao >= campo.versaoAbaixoDe) return;
    if (campo.quando != nullptr && !campo.quando(c)) return;
    bool obrigatorio = true;
    switch (campo.ocorrencia) {
        case O::Obrigatoria:
            break;
        case O::Opcional:
            obrigatorio = false;
            break;
        case O::Forcada938:
            obrigatorio = c.forcar938;
            break;
        case O::Origem:
            obrigatorio = c.origemObrigatoria;
            break;
    }
    const int16_t ocorrencias = obrigatorio && !opcional ? 1 : 0;
    switch (campo.formato) {
        case F::Texto:
            gerador.wCampo(TpcnTipoCampo::tcStr, campo.ID, campo.Tag, campo.min, campo.max, ocorrencias,
                           campo.texto(c.icms), campo.Descricao);
            break;
        case F::Moeda:
            gerador.wCampo(TpcnTipoCampo::tcDe2, campo.ID, campo.Tag, campo.min, campo.max, ocorrencias,
                           c.icms.*campo.valor, campo.Descricao);
            break;
        case F::Quantidade:
            gerador.wCampo(TpcnTipoCampo::tcDe4, campo.ID, campo.Tag, campo.min, campo.max, ocorrencias,
                           c.icms.*campo.valor, campo.Descricao);
            break;
        case F::Percentual:
            gerador.wCampo(c.formatoPercentual, campo.ID, campo.Tag, 1, c.maximoPercentual, ocorrencias,
                           c.icms.*campo.valor, campo.Descricao);
            break;
    }
}

void EscreverBlocos(common::TGerador& gerador, const TBlocos& blocos, const TContextoICMS& c) {
    for (const TBlocoICMS* bloco : blocos) {
        if (bloco == nullptr) break;
        if (bloco->quando != nullptr && !bloco->quando(c)) continue;
        for (const TCampoICMS& campo : bloco->campos) EscreverCampo(gerador, campo, bloco->opcional, c);
    }
}

}  // namespace

void TNFeWItens::EscreveICMS(int Index) {
    const TICMS& icms = NFe.Det.Items(Index).Imposto.ICMS;
    const common::TpcnTipoAmbiente tpAmb = NFe.Ide.tpAmb;
    TContextoICMS contexto{icms,
                           FVersao,
                           W.FormatoValor4ou2,
                           W.MaximoPercentual,
                           ForcarTag(Opcoes.ForcarGerarTagRejeicao938, tpAmb),
                           NFe.Ide.indFinal == TpcnConsumidorFinal::cfConsumidorFinal &&
                               ForcarTag(Opcoes.ForcarGerarTagRejeicao906, tpAmb),
                           true};

    Gerador.wGrupo("ICMS", "N01");
    const bool regimeNormal =
        NFe.Emit.CRT == TpcnCRT::crtSimplesExcessoReceita || NFe.Emit.CRT == TpcnCRT::crtRegimeNormal;
    if (MonofasicoCST(icms.CST) || regimeNormal) {
        const std::string tag = "ICMS" + SufixoGrupoICMS(icms.CST, FVersao);
        Gerador.wGrupo(tag, "N" + common::CSTIcmsParaIdCampo(icms.CST));
        EscreverBlocos(Gerador, FormaDoCST(icms.CST).blocos, contexto);
        Gerador.wGrupo("/" + tag);
    } else {
        const TFormaCSOSN& forma = FormaDoCSOSN(icms.CSOSN);
        contexto.origemObrigatoria = forma.origemObrigatoria;
        const std::string tag = "ICMSSN" + common::CSOSNParaGrupoICMSSN(icms.CSOSN);
        Gerador.wGrupo(tag, "N" + common::CSOSNParaIdCampoICMSSN(icms.CSOSN));
        EscreverBlocos(Gerador, forma.blocos, contexto);
        Gerador.wGrupo("/" + tag);
    }
    Gerador.wGrupo("/ICMS");
}

}  // namespace quorlen::nfe
