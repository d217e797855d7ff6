#pragma once
// TCFeW: writes a TCFe as CF-e XML text through its own field writer, either
// as the full coupon the device returns or, with ApenasTagsAplicacao, as the
// sale data the application sends to the device (infCFe with versaoDadosEnt
// alone, and in each group only the fields the application supplies). Every
// group is a field table (campos/) walked as the NF-e writer walks its own
// (fiscal/nfe/escrita/NFeWCampos.h), in the layout of versaoDadosEnt; what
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
#include "fiscal/nfe/campos/Campo.h"
#include "fiscal/nfe/escrita/NFeWCampos.h"
#include "fiscal/nfe/escrita/NFeWComum.h"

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

class TCFeW : private nfe::escrita::EspeciaisComuns {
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
    template <typename T>
    using Linha = nfe::campos::Campo<T>;

    // The walk of the tables in the sale data's layout.
    nfe::escrita::EscritaDeTabelas<TCFeW> Tabelas();
    // The full table, or its copy for the sale data, with the specials.
    template <const auto& Completo, const auto& Venda, const auto& Especiais = nfe::escrita::kNenhumEspecial>
    auto Tabela() const {
        return ApenasTagsAplicacao ? nfe::escrita::kTabela<Venda, Especiais>
                                   : nfe::escrita::kTabela<Completo, Especiais>;
    }
    // The sale data's layout is at least versao.
    bool Desde(Currency versao) const { return CFe.infCFe.versaoDadosEnt >= versao; }

    void EscreveInfCFe();
    void EscreveIde();
    void EscreveEmit();
    void EscreveDest();
    void EscreveEntrega();
    void EscreveDet();
    void EscreveTotal();
    void EscrevePgto();
    void EscreveInfAdic();
    void EscreveObsFisco();
    void EscreveAssinatura();

    // ---- the specials of the tables, by the row they write ----
    void EscreveNumeroCFe(const Linha<Tide>& linha, const Tide& ide);
    void EscreveEmissao(const Linha<Tide>& linha, const Tide& ide);
    void EscreveEnderEmit(const Linha<TEmit>& linha, const TEmit& emit);
    void EscreveIE(const Linha<TEmit>& linha, const TEmit& emit);
    template <bool (*Informado)(const TEmit&)>
    void EscreveNaVendaSe(const Linha<TEmit>& linha, const TEmit& emit);
    template <typename T>
    void EscreveNumero(const Linha<T>& linha, const T& endereco);
    void EscreveProd(const Linha<TDetCollectionItem>& linha, const TDetCollectionItem& item);
    void EscreveCodigoDeBarras(const Linha<TProd>& linha, const TProd& prod);
    void EscreveNCM(const Linha<TProd>& linha, const TProd& prod);
    void EscreveValorUnitario(const Linha<TProd>& linha, const TProd& prod);
    void EscreveObsFiscoDet(const Linha<TProd>& linha, const TProd& prod);
    void EscreveImposto(const Linha<TDetCollectionItem>& linha, const TDetCollectionItem& item);
    void EscreveICMS(const Linha<TImposto>& linha, const TImposto& imposto);
    void EscreveISSQN(const Linha<TImposto>& linha, const TImposto& imposto);
    void EscrevePIS(const Linha<TImposto>& linha, const TImposto& imposto);
    void EscrevePISST(const Linha<TImposto>& linha, const TImposto& imposto);
    void EscreveCOFINS(const Linha<TImposto>& linha, const TImposto& imposto);
    void EscreveCOFINSST(const Linha<TImposto>& linha, const TImposto& imposto);
    void EscreveListaServicos(const Linha<TISSQN>& linha, const TISSQN& issqn);
    void EscreveICMSTot(const Linha<TTotal>& linha, const TTotal& total);
    void EscreveISSQNtot(const Linha<TTotal>& linha, const TTotal& total);
    void EscreveDescAcrEntr(const Linha<TTotal>& linha, const TTotal& total);
    void EscreveMP(const Linha<TMPCollection>& linha, const TMPCollection& pagto);
    void EscreveInfCpl(const Linha<TInfAdic>& linha, const TInfAdic& adic);
    void EscreveObsFiscoInfAdic(const Linha<TInfAdic>& linha, const TInfAdic& adic);
};

}  // namespace quorlen::sat
