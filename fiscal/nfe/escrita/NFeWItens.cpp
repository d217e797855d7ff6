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

// Each item is its table (campos::kDet) walked: its number in its start tag,
// its product and taxes by their specials, its returned tax and observations
// by the walk.
void TNFeWItens::EscreveDet() {
    static constexpr Especial<TNFeWItens, TDetCollectionItem> kEspeciais[] = {
        {"prod", &TNFeWItens::EscreveProd},
        {"imposto", &TNFeWItens::EscreveImposto},
        {"infAdProd", &TNFeWItens::EscreveInfAdProd},
    };
    for (int i = 0; i < NFe.Det.Count(); ++i) {
        TDetCollectionItem& det = NFe.Det.Items(i);
        CompletarItem(det);
        Tabelas().Grupo("det", "H01", det, kTabela<campos::kDet, kEspeciais>);
    }
    wAlertaOcorrencias(NFe.Det.Count(), kMaximoItens, "H02", "nItem");
}

// What the writer puts into the model before it writes the item.
void TNFeWItens::CompletarItem(TDetCollectionItem& det) {
    // From layout 4.00 a product without a barcode says so in the field itself.
    if (FVersao >= 4.00)
        for (std::string* gtin : {&det.Prod.cEAN, &det.Prod.cEANTrib})
            if (platform::TrimView(*gtin).empty()) *gtin = kSemGTIN;
    // "999" is the legal framing of an item without a specific one; the model
    // keeps it once the IPI is written.
    if (det.Imposto.IPI.cEnq.empty() && IPIEscrito(det.Imposto)) det.Imposto.IPI.cEnq = "999";
}

void TNFeWItens::EscreveProd(const Campo<TDetCollectionItem>& grupo, const TDetCollectionItem& det) {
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
    static constexpr Especial<TNFeWItens, TdetExportCollectionItem> kExportacao[] = {
        {"nDraw", &TNFeWItens::EscreveConferidoDescrito<TdetExportCollectionItem,
                                                        AtoDrawbackDadoValido<TdetExportCollectionItem>>},
    };
    static constexpr Especial<TNFeWItens, TdetExportCollectionItem> kExportacaoIndireta[] = {
        {"nRE", &TNFeWItens::EscreveConferidoDescrito<TdetExportCollectionItem, NREValido>},
        {"chNFe", &TNFeWItens::EscreveChaveExportada},
    };
    static constexpr FilhoDaEscrita<TNFeWItens> kListas[] = {
        kFilho<campos::kDI, kDeclaracao>,
        kFilho<campos::kAdi, kAdicao>,
        kFilho<campos::kDetExport, kExportacao>,
        kFilho<campos::kExportInd, kExportacaoIndireta>,
    };
    Tabelas().Grupo(grupo, det.Prod, kTabela<campos::kProd, kEspeciais, kListas>);
}

// The item's fields after its groups go into its own record of the text form
// again.
void TNFeWItens::EscreveInfAdProd(const Campo<TDetCollectionItem>& linha, const TDetCollectionItem& det) {
    Gerador.DefinirIDNivel("H01");
    EscreverCampo(Gerador, linha, det);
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
