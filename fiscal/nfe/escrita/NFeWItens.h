#pragma once
// Internal to fiscal/nfe/escrita: callers write documents through TNFeW
// (NFeW.h); tests reach single item groups here.
//
// TNFeWItens: the item part of the NF-e writer. For each item of the document
// it writes det with its product (and the product's lists and special groups),
// the item's taxes, the returned tax, infAdProd and the item observations,
// through the field writer of the TNFeW it is made over, with that writer's
// options and the layout state of the current generation. TNFeW::GerarDet
// makes one for each generation; the group writers keep no state between items.
//
// Content problems never raise: they become alerts of the field writer. The
// model changes in exactly two ways: from layout 4.00 a blank cEAN or cEANTrib
// becomes "SEM GTIN", and an empty IPI cEnq becomes "999" when an IPI group is
// written.
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/common/tabelas/Campo.h"
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe/modelo/NFe.h"

namespace quorlen::nfe {

// The specials every owner of the field tables shares are its base
// (fiscal/common/tabelas/EspeciaisComuns.h).
class TNFeWItens : private common::tabelas::escrita::EspeciaisComuns {
public:
    // Reads W's layout state, so it is made after GerarXml has set it.
    explicit TNFeWItens(TNFeW& W);

    // Every item of NFe.Det in list order, then the alert for more than 990 items.
    void EscreveDet();

    // The ICMS of one item (index into NFe.Det), public so that it can be
    // written on its own.
    void EscreveICMS(int Index);

private:
    // What the writer completes in the model before writing the item (see
    // above), and the rows of the item's table it writes its own way.
    void CompletarItem(TDetCollectionItem& det);
    void EscreveProd(const common::tabelas::Campo<TDetCollectionItem>& grupo, const TDetCollectionItem& det);
    void EscreveImposto(const common::tabelas::Campo<TDetCollectionItem>& grupo, const TDetCollectionItem& det);
    void EscreveInfAdProd(const common::tabelas::Campo<TDetCollectionItem>& linha, const TDetCollectionItem& det);

    // prod's fields and lists, the rows of prod's table written the writer's
    // own way.
    void EscreveGTIN(const common::tabelas::Campo<TProd>& linha, const TProd& prod);
    void EscreveXProd(const common::tabelas::Campo<TProd>& linha, const TProd& prod);
    void EscreveNCM(const common::tabelas::Campo<TProd>& linha, const TProd& prod);
    void EscreveNVE(const common::tabelas::Campo<TProd>& lista, const TProd& prod);
    void EscreveCEST(const common::tabelas::Campo<TProd>& linha, const TProd& prod);
    void EscreveValorUnitario(const common::tabelas::Campo<TProd>& linha, const TProd& prod);

    // The special product groups written by hand.
    void EscreveMed(const common::tabelas::Campo<TProd>& lista, const TProd& prod);
    void EscreveComb(const common::tabelas::Campo<TProd>& grupo, const TProd& prod);

    // The taxes of the rows of kImposto this writer writes its own way, each
    // by its special; the ICMS, the IPI and the import tax of goods, the
    // service tax of a service (Servico).
    bool Servico(const TImposto& imposto) const;
    bool IPIEscrito(const TImposto& imposto) const;
    void EscreveICMS(const TICMS& icms);
    void EscreveICMSMercadoria(const common::tabelas::Campo<TImposto>& grupo, const TImposto& imposto);
    void EscreveIPI(const common::tabelas::Campo<TImposto>& grupo, const TImposto& imposto);
    void EscreveII(const common::tabelas::Campo<TImposto>& grupo, const TImposto& imposto);
    void EscreveISSQN(const common::tabelas::Campo<TImposto>& grupo, const TImposto& imposto);
    void EscrevePIS(const common::tabelas::Campo<TImposto>& grupo, const TImposto& imposto);
    void EscrevePISST(const common::tabelas::Campo<TImposto>& grupo, const TImposto& imposto);
    void EscreveCOFINS(const common::tabelas::Campo<TImposto>& grupo, const TImposto& imposto);
    void EscreveCOFINSST(const common::tabelas::Campo<TImposto>& grupo, const TImposto& imposto);

    // The occurrence alert of the item lists, after a list of more than `maximo` items.
    void wAlertaOcorrencias(int quantidade, int maximo, std::string_view ID, std::string_view TAG);

    // ---- the groups written from their field tables (campos/CamposItens.h,
    // campos/CamposTributos.h) ----
    common::tabelas::escrita::EscritaDeTabelas<TNFeWItens> Tabelas();
    void EscreveParcelaGLP(const common::tabelas::Campo<TComb>& linha, const TComb& comb);
    template <typename T>
    void EscreveUFConsumo(const common::tabelas::Campo<T>& linha, const T& objeto);
    void EscreveAFRMM(const common::tabelas::Campo<TDICollectionItem>& linha, const TDICollectionItem& di);
    void EscreveChaveExportada(const common::tabelas::Campo<TdetExportCollectionItem>& linha,
                               const TdetExportCollectionItem& exportacao);
    void EscreveCodigoAnvisa(const common::tabelas::Campo<TmedCollectionItem>& linha, const TmedCollectionItem& med);
    // The rows and child groups of the taxes other than ICMS that this writer
    // writes its own way.
    void EscreveListaServicos(const common::tabelas::Campo<TISSQN>& linha, const TISSQN& issqn);
    void EscreveIPITrib(const common::tabelas::Campo<TIPI>& grupo, const TIPI& ipi);
    void EscreveIPINT(const common::tabelas::Campo<TIPI>& grupo, const TIPI& ipi);
    // PIS or COFINS: the group (its row of kImposto), then the form of the situation code among
    // formas (group rows) and tabelas (their tables, in the same order).
    template <typename T>
    void EscreveContribuicao(const T& objeto, common::TpcnCstPis cst, const common::tabelas::Campo<TImposto>& grupo,
                             std::span<const common::tabelas::Campo<T>> formas,
                             std::span<const common::tabelas::escrita::TabelaSemEspeciais<T>> tabelas);
    // PISST or COFINSST: linhas are the rate base, the quantity base (two rows
    // each), then the value and the sum indicator.
    template <typename T, const auto& Linhas>
    void EscreveSubstituicao(const T& objeto, const common::tabelas::Campo<TImposto>& grupo);

    TNFeW& W;
    common::TGerador& Gerador;
    TNFe& NFe;
    const nfew::TGeradorOpcoes& Opcoes;
    // The layout as a number (infNFe.Versao).
    const double FVersao;
    // The item whose taxes are being written (EscreveImposto): the import tax
    // goes out for an import, which the item's CFOP tells.
    const TDetCollectionItem* FItemDosImpostos = nullptr;
};

// Two bases of one tax as four rows: the rate base and the rate, the quantity
// base and the value per unit. A base is given when its two amounts add up to
// more than zero; the layout lets a group have only one of them.
template <typename T>
bool BaseDada(const T& objeto, std::span<const common::tabelas::Campo<T>> base) {
    Currency soma;
    for (const common::tabelas::Campo<T>& linha : base) soma = soma + objeto.*std::get<Currency T::*>(linha.membro);
    return soma > Currency();
}
template <typename T>
bool AmbasAsBases(const T& objeto, std::span<const common::tabelas::Campo<T>> bases) {
    return BaseDada(objeto, bases.first(2)) && BaseDada(objeto, bases.last(2));
}
// The alert of a group given both bases.
template <typename T>
std::string AlertaDasBases(std::span<const common::tabelas::Campo<T>> bases) {
    return "As TAG <" + std::string(bases[0].tag) + "> e <" + std::string(bases[1].tag) +
           "> não podem ser informadas em conjunto com as TAG <" + std::string(bases[2].tag) + "> e <" +
           std::string(bases[3].tag) + ">";
}

}  // namespace quorlen::nfe
