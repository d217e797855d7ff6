#pragma once
// TCFeW: writes a TCFe as CF-e XML text through its own field writer, either
// as the full coupon the device returns or, with ApenasTagsAplicacao, as the
// sale data the application sends to the device (infCFe with versaoDadosEnt
// alone, and in each group only the fields the application supplies). Every
// group is a field table (campos/) walked by the field tables' writer
// (fiscal/common/tabelas/Escrita.h), in the layout of versaoDadosEnt; what
// the coupon writes of a row in a way of its own is a special of this class.
// The tax groups are chosen by regime and situation code.
//
// Nothing is raised: every problem is an alert line in Gerador.ListaDeAlertas
// and the text is complete whatever the alerts say. The only changes made to
// the document are each item's indRegra (from EhCombustivel) and the
// signature's URI when the signature block is written.
#include <string>

#include "fiscal/cfe_sat/cfe/CFe.h"
#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/common/tabelas/Campo.h"
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/common/tabelas/EspeciaisComuns.h"

namespace quorlen::sat {

namespace cfew {

// The CF-e writer's options (the field writer's own are Gerador.Opcoes).
struct TGeradorOpcoes {
    // Street numbers of one or two digits are padded with zeros to three.
    bool AjustarTagNro = true;
    common::TpcnTagAssinatura GerarTagAssinatura = common::TpcnTagAssinatura::taSomenteSeAssinada;
    // Check cListServ against the service list.
    bool ValidarListaServicos = false;
};

}  // namespace cfew

class TCFeW : private common::tabelas::escrita::EspeciaisComuns {
public:
    // Binds the writer to the document; the document is not owned.
    explicit TCFeW(TCFe& AOwner);
    TCFeW(const TCFeW&) = delete;
    TCFeW& operator=(const TCFeW&) = delete;

    common::TGerador Gerador;
    TCFe& CFe;
    cfew::TGeradorOpcoes Opcoes;
    bool ApenasTagsAplicacao = false;

    // Writes the document into Gerador.ArquivoFormatoXML, without an XML
    // declaration; true when no alert was raised. Each run starts from an
    // empty text and alert list, keeping the settings of Gerador.
    bool GerarXml(bool ApenasTagsAplicacao);
    // The digits of infCFe.ID followed by "-cfe.xml".
    std::string ObterNomeArquivo() const;

private:
    // The walk of the tables in the sale data's layout, of the coupon's form
    // the flag asks for.
    common::tabelas::escrita::EscritaDeTabelas<TCFeW> Tabelas();
    // The sale data's layout is at least versao.
    bool Desde(Currency versao) const { return CFe.infCFe.versaoDadosEnt >= versao; }

    void EscreveInfCFe();
    void EscreveGruposInfCFe();
    void EscreveAssinatura();

    // ---- the specials of the tables, by the row they write ----
    void EscreveDet(const common::tabelas::Campo<TCFe>& linha, const TCFe& cfe);
    void EscrevePgto(const common::tabelas::Campo<TCFe>& linha, const TCFe& cfe);
    void EscreveNumeroCFe(const common::tabelas::Campo<Tide>& linha, const Tide& ide);
    void EscreveEmissao(const common::tabelas::Campo<Tide>& linha, const Tide& ide);
    void EscreveIE(const common::tabelas::Campo<TEmit>& linha, const TEmit& emit);
    template <bool (*Informado)(const TEmit&)>
    void EscreveNaVendaSe(const common::tabelas::Campo<TEmit>& linha, const TEmit& emit);
    template <typename T>
    void EscreveNumero(const common::tabelas::Campo<T>& linha, const T& endereco);
    void EscreveCodigoDeBarras(const common::tabelas::Campo<TProd>& linha, const TProd& prod);
    void EscreveNCM(const common::tabelas::Campo<TProd>& linha, const TProd& prod);
    void EscreveValorUnitario(const common::tabelas::Campo<TProd>& linha, const TProd& prod);
    void EscreveICMS(const common::tabelas::Campo<TImposto>& linha, const TImposto& imposto);
    void EscrevePIS(const common::tabelas::Campo<TImposto>& linha, const TImposto& imposto);
    template <bool (*DesdeUmDigito)(const TPIS&)>
    void EscreveDesdeUmDigito(const common::tabelas::Campo<TPIS>& linha, const TPIS& pis);
    void EscreveCOFINS(const common::tabelas::Campo<TImposto>& linha, const TImposto& imposto);
    void EscreveListaServicos(const common::tabelas::Campo<TISSQN>& linha, const TISSQN& issqn);
    void EscreveMP(const common::tabelas::Campo<TMPCollection>& linha, const TMPCollection& pagto);
    void EscreveInfCpl(const common::tabelas::Campo<TInfAdic>& linha, const TInfAdic& adic);
    void EscreveObsFiscoInfAdic(const common::tabelas::Campo<TInfAdic>& linha, const TInfAdic& adic);
};

}  // namespace quorlen::sat
