#include "fiscal/nfe/escrita/NFeWItens.h"

#include "fiscal/common/Validador.h"
#include "fiscal/common/ValidadoresCampos.h"
#include "fiscal/nfe/escrita/NFeWCampos.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using common::TpcnTipoCampo;

namespace {

constexpr int kMaximoItens = 990;
constexpr const char* kSemGTIN = "SEM GTIN";
constexpr const char* kXProdHomologacao = "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

}  // namespace

void TNFeW::GerarDet() { TNFeWItens(*this).EscreveDet(); }

TNFeWItens::TNFeWItens(TNFeW& W)
    : W(W), Gerador(W.Gerador), NFe(W.NFe), Opcoes(W.Opcoes), FVersao(W.NFe.infNFe.Versao) {}

bool TNFeWItens::AlgumPositivo(std::initializer_list<Currency> valores) {
    for (const Currency v : valores)
        if (v > Currency()) return true;
    return false;
}

void TNFeWItens::wPercentual(const std::string& ID, const std::string& TAG, int16_t ocorrencias,
                             const common::TValorCampo& valor, const std::string& Descricao) {
    Gerador.wCampo(W.FormatoValor4ou2, ID, TAG, 1, W.MaximoPercentual, ocorrencias, valor, Descricao);
}

escrita::EscritaDeTabelas<TNFeWItens> TNFeWItens::Tabelas() {
    return {*this, Gerador, FVersao, {W.FormatoValor4ou2, W.MaximoPercentual}};
}

void TNFeWItens::wAlertaOcorrencias(int quantidade, int maximo, const std::string& ID, const std::string& TAG) {
    W.AlertaOcorrencias(quantidade, maximo, ID, TAG, "Numero do item");
}

void TNFeWItens::EscreveDet() {
    for (int i = 0; i < NFe.Det.Count(); ++i) {
        const TDetCollectionItem& det = NFe.Det.Items(i);
        Gerador.wGrupo("det nItem=\"" + std::to_string(det.Prod.nItem) + "\"", "H01");
        EscreveProd(i);
        EscreveImposto(i);
        if (det.pDevol > Currency()) EscreveImpostoDevol(i);
        W.DefinirIDNivel("H01");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "V01", "infAdProd", 1, 500, 0, det.infAdProd,
                       "Informações adicionais do Produto");
        EscreveObsItem(i);
        Gerador.wGrupo("/det");
    }
    wAlertaOcorrencias(NFe.Det.Count(), kMaximoItens, "H02", "nItem");
}

// From layout 4.00 a product without a barcode says so in the field itself.
void TNFeWItens::EscreveGTIN(std::string& gtin, const std::string& ID, const std::string& TAG,
                             const std::string& Descricao) {
    if (FVersao >= 4.00 && platform::Trim(gtin).empty()) gtin = kSemGTIN;
    Gerador.wCampo(TpcnTipoCampo::tcStr, ID, TAG, 0, 14, 1, gtin, Descricao);
    if (gtin != kSemGTIN && !gtin.empty()) Gerador.wAlerta(ID, TAG, Descricao, common::MensagemErroGTIN(gtin));
}

void TNFeWItens::EscreveProd(int Index) {
    TProd& prod = NFe.Det.Items(Index).Prod;
    const bool versao400 = FVersao >= 4.00;
    const std::string cest = platform::OnlyNumber(prod.CEST);

    Gerador.wGrupo("prod", "I01");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "I02", "cProd", 1, 60, 1, prod.cProd, "Código do produto ou serviço");
    EscreveGTIN(prod.cEAN, "I03", "cEAN", "Código de Barra do Item");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "I03a", "cBarra", 3, 30, 0, prod.cBarra,
                   "Código de Barras próprio ou de terceiros");
    const bool homologacaoNFCe =
        prod.nItem == 1 && NFe.Ide.tpAmb == common::TpcnTipoAmbiente::taHomologacao && NFe.Ide.modelo == 65;
    Gerador.wCampo(TpcnTipoCampo::tcStr, "I04", "xProd", 1, 120, 1,
                   homologacaoNFCe ? std::string(kXProdHomologacao) : prod.xProd, "Descrição do Produto ou Serviço");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "I05", "NCM", 2, 8, FVersao >= 2.00 ? 1 : 0, prod.NCM, "Código NCM");
    const size_t digitosNCM = platform::OnlyNumber(prod.NCM).size();
    W.AlertaInvalido(digitosNCM == 2 || digitosNCM == 8, "I05", "NCM", "Código NCM");
    EscreveNVE(prod);
    if (versao400) {
        if (!cest.empty()) {
            Gerador.wCampo(TpcnTipoCampo::tcStr, "I05c", "CEST", 7, 7, 1, cest,
                           "Código Identificador da Substitução Tributária");
            Gerador.wCampo(TpcnTipoCampo::tcStr, "I05d", "indEscala", 1, 1, 0, IndEscalaParaTexto(prod.indEscala),
                           "Indicador de Escala de Produção");
            Gerador.wCampo(TpcnTipoCampo::tcStr, "I05e", "CNPJFab", 14, 14, 0, prod.CNPJFab,
                           "CNPJ do Fabricante da Mercadoria");
        }
        Gerador.wCampo(TpcnTipoCampo::tcStr, "I05f", "cBenef", 8, 10, 0, prod.cBenef,
                       "Código de Benefício Fiscal na UF aplicado ao item");
        EscreveCredPresumido(prod);
    } else {
        Gerador.wCampo(TpcnTipoCampo::tcStr, "I05w", "CEST", 7, 7, 0, cest,
                       "Código Identificador da Substitução Tributária");
    }
    Gerador.wCampo(TpcnTipoCampo::tcStr, "I06", "EXTIPI", 2, 3, 0, prod.EXTIPI, "EX_TIPI");
    Gerador.wCampo(TpcnTipoCampo::tcEsp, "I08", "CFOP", 4, 4, 1, platform::OnlyNumber(prod.CFOP), "CFOP");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "I09", "uCom", 1, 6, 1, prod.uCom, "Unidade Comercial");
    Gerador.wCampo(TpcnTipoCampo::tcDe4, "I10", "qCom", 0, 15, 1, prod.qCom, "Quantidade Comercial");
    Gerador.wCampo(W.FormatoValor10ou4, "I10a", "vUnCom", 0, 21, 1, prod.vUnCom, "Valor Unitário de Comercialização");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "I11", "vProd", 0, 15, 1, prod.vProd,
                   "Valor Total Bruto dos Produtos ou Serviços");
    EscreveGTIN(prod.cEANTrib, "I12", "cEANTrib", "Código de Barra do Item Tributação");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "I12a", "cBarraTrib", 3, 30, 0, prod.cBarraTrib,
                   "Código de Barras próprio ou de terceiros (Tributação)");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "I13", "uTrib", 1, 6, 1, prod.uTrib, "Unidade Tributável");
    Gerador.wCampo(TpcnTipoCampo::tcDe4, "I14", "qTrib", 0, 15, 1, prod.qTrib, "Quantidade Tributável");
    Gerador.wCampo(W.FormatoValor10ou4, "I14a", "vUnTrib", 0, 21, 1, prod.vUnTrib, "Valor unitário de Tributação");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "I15", "vFrete", 0, 15, 0, prod.vFrete, "Valor Total do Frete");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "I16", "vSeg", 0, 15, 0, prod.vSeg, "Valor Total do Seguro");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "I17", "vDesc", 0, 15, 0, prod.vDesc, "Valor do desconto");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "I17a", "vOutro", 0, 15, 0, prod.vOutro, "Outras Despesas Acessórias");
    if (FVersao >= 2.00)
        Gerador.wCampo(TpcnTipoCampo::tcStr, "I17b", "indTot", 1, 1, 1, IndicadorTotalParaTexto(prod.IndTot),
                       "Indicador de soma no total da NFe");
    EscreveDI(prod);
    EscreveDetExport(prod);
    Gerador.wCampo(TpcnTipoCampo::tcStr, "I30", "xPed", 1, 15, 0, prod.xPed, "Pedido");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "I31", "nItemPed", 1, 6, 0, platform::OnlyNumber(prod.nItemPed),
                   "Item do Pedido de Compra da DI – adição");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "I70", "nFCI", 36, 36, 0, prod.nFCI, "Número de Controle da FCI");
    if (versao400) EscreveRastro(prod);
    EscreveVeicProd(prod.veicProd);
    EscreveMed(prod.med);
    EscreveArma(prod.arma);
    EscreveComb(prod.comb);
    Gerador.wCampo(TpcnTipoCampo::tcStr, "L109", "nRECOPI", 20, 20, 0, prod.nRECOPI, "Número do RECOPI");
    if (!platform::Trim(prod.nRECOPI).empty())
        W.AlertaInvalido(common::NumeroRECOPIValido(prod.nRECOPI), "L109", "nRECOPI", "Número do RECOPI");
    Gerador.wGrupo("/prod");
}

}  // namespace quorlen::nfe
