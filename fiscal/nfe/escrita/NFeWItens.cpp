#include "fiscal/nfe/escrita/NFeWItens.h"

#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/common/tabelas/EspeciaisComuns.h"
#include "fiscal/common/validacao/Validador.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "fiscal/nfe/campos/CamposItens.h"
#include "fiscal/nfe/escrita/NFeWItensConferencias.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

namespace {

constexpr int kMaximoItens = 990;
constexpr const char* kSemGTIN = "SEM GTIN";
constexpr const char* kXProdHomologacao = "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
constexpr std::string_view kIDCESTAntes4 = "I05w";

// A RECOPI number is checked only when given.
bool RECOPIDadoValido(const TProd& prod) {
    return platform::Trim(prod.nRECOPI).empty() || common::NumeroRECOPIValido(prod.nRECOPI);
}

}  // namespace

void TNFeW::GerarDet() { TNFeWItens(*this).EscreveDet(); }

TNFeWItens::TNFeWItens(TNFeW& W)
    : EspeciaisComuns(W.Gerador),
      W(W),
      Gerador(W.Gerador),
      NFe(W.NFe),
      Opcoes(W.Opcoes),
      FVersao(W.NFe.infNFe.Versao) {}

void TNFeWItens::wAlertaOcorrencias(int quantidade, int maximo, std::string_view ID, std::string_view TAG) {
    W.AlertaOcorrencias(quantidade, maximo, ID, TAG, "Numero do item");
}

EscritaDeTabelas<TNFeWItens> TNFeWItens::Tabelas() {
    return {*this, Gerador, FVersao, {W.FormatoValor4ou2, W.MaximoPercentual}};
}

void TNFeWItens::EscreveDet() {
    for (int i = 0; i < NFe.Det.Count(); ++i) {
        const TDetCollectionItem& det = NFe.Det.Items(i);
        EscreverGrupo(Gerador, "det", "H01", {{"nItem", std::to_string(det.Prod.nItem)}}, [&] {
            EscreveProd(i);
            EscreveImposto(i);
            if (det.pDevol > Currency()) EscreveImpostoDevol(i);
            Gerador.DefinirIDNivel("H01");
            static constexpr auto kInfAdProd = Trecho(campos::kDet, "infAdProd", "infAdProd");
            Tabelas().Campos(det, kTabela<kInfAdProd>);
            EscreveObsItem(i);
        });
    }
    wAlertaOcorrencias(NFe.Det.Count(), kMaximoItens, "H02", "nItem");
}

void TNFeWItens::EscreveProd(int Index) {
    static constexpr Especial<TNFeWItens, TProd> kEspeciais[] = {
        {"cEAN", &TNFeWItens::EscreveGTIN},
        {"xProd", &TNFeWItens::EscreveXProd},
        {"NCM", &TNFeWItens::EscreveNCM},
        {"NVE", &TNFeWItens::EscreveNVE},
        {"CEST", &TNFeWItens::EscreveCEST},
        {"CFOP", &TNFeWItens::EscreveSoDigitos<TProd>},
        {"vUnCom", &TNFeWItens::EscreveValorUnitario},
        {"cEANTrib", &TNFeWItens::EscreveGTIN},
        {"vUnTrib", &TNFeWItens::EscreveValorUnitario},
        {"detExport", &TNFeWItens::EscreveDetExport},
        {"nItemPed", &TNFeWItens::EscreveSoDigitos<TProd>},
        {"med", &TNFeWItens::EscreveMed},
        {"comb", &TNFeWItens::EscreveComb},
        {"nRECOPI", &TNFeWItens::EscreveConferidoDescrito<TProd, RECOPIDadoValido>},
    };
    static constexpr Especial<TNFeWItens, TDICollectionItem> kDeclaracao[] = {
        {"UFDesemb", &TNFeWItens::EscreveConferidoDescrito<TDICollectionItem, UFDesembaracoValida>},
        {"vAFRMM", &TNFeWItens::EscreveAFRMM},
        {"UFTerceiro", &TNFeWItens::EscreveConferidoDescrito<TDICollectionItem, UFTerceiroDadaValida>},
    };
    static constexpr Especial<TNFeWItens, TAdiCollectionItem> kAdicao[] = {
        {"nDraw", &TNFeWItens::EscreveConferidoDescrito<TAdiCollectionItem, AtoDrawbackDadoValido<TAdiCollectionItem>>},
    };
    static constexpr FilhoDaEscrita<TNFeWItens> kListas[] = {
        kFilho<campos::kDI, kDeclaracao>,
        kFilho<campos::kAdi, kAdicao>,
    };
    TProd& prod = NFe.Det.Items(Index).Prod;
    // From layout 4.00 a product without a barcode says so in the field itself.
    if (FVersao >= 4.00)
        for (std::string* gtin : {&prod.cEAN, &prod.cEANTrib})
            if (platform::TrimView(*gtin).empty()) *gtin = kSemGTIN;
    static constexpr const Campo<TDetCollectionItem>& kGrupo = LinhaDaTag(campos::kDet, "prod");
    Tabelas().Grupo(kGrupo, prod, kTabela<campos::kProd, kEspeciais, kListas>);
}

void TNFeWItens::EscreveGTIN(const Campo<TProd>& linha, const TProd& prod) {
    EscreverCampo(Gerador, linha, prod);
    const std::string& gtin = TextoDe(linha, prod);
    if (gtin != kSemGTIN && !gtin.empty())
        Gerador.wAlerta(linha.ID, linha.tag, linha.descricao, common::MensagemErroGTIN(gtin));
}

// The first item of an NFC-e in the test environment bears the name the
// authority requires there.
void TNFeWItens::EscreveXProd(const Campo<TProd>& linha, const TProd& prod) {
    const bool homologacaoNFCe =
        prod.nItem == 1 && NFe.Ide.tpAmb == common::TpcnTipoAmbiente::taHomologacao && NFe.Ide.modelo == 65;
    if (homologacaoNFCe) EscreverValor(Gerador, linha, std::string(kXProdHomologacao));
    else EscreverCampo(Gerador, linha, prod);
}

// Required from layout 2.00; a code of other than 2 or 8 digits is reported.
void TNFeWItens::EscreveNCM(const Campo<TProd>& linha, const TProd& prod) {
    Campo<TProd> ncm = linha;
    ncm.ocorrencias = FVersao >= 2.00 ? 1 : 0;
    EscreverCampo(Gerador, ncm, prod);
    const size_t digitos = platform::OnlyNumber(prod.NCM).size();
    AlertaInvalido(digitos == 2 || digitos == 8, linha.ID, linha.tag, linha.descricao);
}

// Written as its digits: from 4.00 only when given, and then required; before
// 4.00 optional, under the ID the field had then.
void TNFeWItens::EscreveCEST(const Campo<TProd>& linha, const TProd& prod) {
    const std::string cest = platform::OnlyNumber(prod.CEST);
    Campo<TProd> campo = linha;
    if (FVersao >= 4.00) {
        if (cest.empty()) return;
        campo.ocorrencias = 1;
    } else {
        campo.ID = kIDCESTAntes4;
    }
    EscreverValor(Gerador, campo, cest);
}

// The unit values take the kind the document's options give them.
void TNFeWItens::EscreveValorUnitario(const Campo<TProd>& linha, const TProd& prod) {
    Campo<TProd> valor = linha;
    valor.tipo = W.FormatoValor10ou4;
    EscreverCampo(Gerador, valor, prod);
}

}  // namespace quorlen::nfe
