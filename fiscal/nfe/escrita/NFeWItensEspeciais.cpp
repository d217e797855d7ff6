// The special groups of prod for a new vehicle, medicines and fire arms; the
// medicines and the arms are the rows of their tables (campos/CamposItens.h).
#include "fiscal/nfe/campos/CamposItens.h"
#include "fiscal/nfe/escrita/NFeWCampos.h"
#include "fiscal/nfe/escrita/NFeWItens.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using common::TpcnTipoCampo;

namespace {

// Besides "ISENTO", only codes of 7 to 13 characters pass: a 6-character code
// is the form the authority refuses.
bool CodigoAnvisaValido(const std::string& codigo) { return !(platform::LengthCP(codigo) == 6 && codigo != "ISENTO"); }

// The layouts before 4.00 took many medicines in an item.
constexpr int kMedicamentosAntes4 = 500;

}  // namespace

void TNFeWItens::EscreveVeicProd(const TveicProd& veic) {
    if (platform::Trim(veic.chassi).empty()) return;
    const bool versao200 = FVersao >= 2.00;
    Gerador.wGrupo("veicProd", "J01");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "J02", "tpOp", 1, 1, 1, TipoOperacaoParaTexto(veic.tpOP), "Tipo da operação");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "J03", "chassi", 17, 17, 1, veic.chassi, "Número do chassi");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "J04", "cCor", 1, 4, 1, veic.cCor, "Cor do Veículo");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "J05", "xCor", 1, 40, 1, veic.xCor, "Descrição da Cor");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "J06", "pot", 1, 4, 1, veic.pot, "Potência Motor");
    if (versao200) Gerador.wCampo(TpcnTipoCampo::tcStr, "J07", "cilin", 1, 4, 1, veic.Cilin, "Cilindradas");
    else Gerador.wCampo(TpcnTipoCampo::tcStr, "J07", "CM3", 4, 4, 1, veic.Cilin, "Cilindradas");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "J08", "pesoL", 0, 9, 1, veic.pesoL, "Peso Líquido (em kg)");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "J09", "pesoB", 0, 9, 1, veic.pesoB, "Peso Bruto (em kg)");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "J10", "nSerie", 0, 9, 1, veic.nSerie, "Número de série");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "J11", "tpComb", 1, 2, 1, veic.tpComb, "Tipo de combustível");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "J12", "nMotor", 0, 21, 1, veic.nMotor, "Número de Motor");
    if (versao200) Gerador.wCampo(TpcnTipoCampo::tcStr, "J13", "CMT", 1, 9, 1, veic.CMT, "Capacidade Máxima de Tração");
    else Gerador.wCampo(TpcnTipoCampo::tcStr, "J13", "CMKG", 9, 9, 1, veic.CMT, "Capacidade Máxima de Tração");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "J14", "dist", 0, 4, 1, veic.dist, "Distância entre os eixos");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "J16", "anoMod", 0, 4, 1, veic.anoMod, "Ano do Modelo de Fabricação");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "J17", "anoFab", 0, 4, 1, veic.anoFab, "Ano de Fabricação");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "J18", "tpPint", 0, 1, 1, veic.tpPint, "Tipo de Pintura");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "J19", "tpVeic", 0, 2, 1, veic.tpVeic, "Tipo de Veículo");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "J20", "espVeic", 0, 1, 1, veic.espVeic, "Espécie de veículo");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "J21", "VIN", 0, 1, 1, veic.VIN, "Condição do VIN");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "J22", "condVeic", 0, 1, 1, CondicaoVeiculoParaTexto(veic.condVeic),
                   "Condições do Veículo");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "J23", "cMod", 0, 6, 1, veic.cMod, "Modelo do Veículo");
    if (versao200) {
        Gerador.wCampo(TpcnTipoCampo::tcStr, "J24", "cCorDENATRAN", 0, 2, 1, veic.cCorDENATRAN,
                       "Código da Cor DENATRAN");
        Gerador.wCampo(TpcnTipoCampo::tcInt, "J25", "lota", 1, 3, 1, veic.lota, "Indicador de lotação");
        Gerador.wCampo(TpcnTipoCampo::tcInt, "J26", "tpRest", 1, 1, 1, veic.tpRest, "Restrição");
    }
    Gerador.wGrupo("/veicProd");
}

void TNFeWItens::EscreveMed(const TmedCollection& med) {
    static constexpr escrita::Especial<TNFeWItens, TmedCollectionItem> kEspeciais[] = {
        {"cProdANVISA", &TNFeWItens::EscreveCodigoAnvisa},
    };
    const campos::Campo<TProd>& lista = campos::kProdMed;
    for (int i = 0; i < med.Count(); ++i) Tabelas().Grupo(lista, med.Items(i), campos::kMed, kEspeciais);
    wAlertaOcorrencias(med.Count(), FVersao >= 4.00 ? lista.Maximo() : kMedicamentosAntes4, std::string(lista.ID),
                       std::string(lista.tag));
}

void TNFeWItens::EscreveCodigoAnvisa(const campos::Campo<TmedCollectionItem>& linha, const TmedCollectionItem& med) {
    escrita::EscreverCampo(Gerador, linha, med);
    if (!CodigoAnvisaValido(med.cProdANVISA)) Gerador.wAlerta(linha.ID, linha.tag, linha.descricao, "Valor inválido.");
}

void TNFeWItens::EscreveArma(const TarmaCollection& arma) {
    const campos::Campo<TProd>& lista = campos::kProdArma;
    for (int i = 0; i < arma.Count(); ++i) Tabelas().Grupo(lista, arma.Items(i), campos::kArma);
    wAlertaOcorrencias(arma.Count(), lista);
}

}  // namespace quorlen::nfe
