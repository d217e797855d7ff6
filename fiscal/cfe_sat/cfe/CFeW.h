#pragma once
// TCFeW: writes a TCFe as CF-e XML text through its own field writer, either
// as the full coupon the device returns or, with ApenasTagsAplicacao, as the
// sale data the application sends to the device (infCFe with versaoDadosEnt
// alone, and in each group only the fields the application supplies). Every
// group is a table of fields with a sale-data column; the tax groups are
// chosen from tables by regime and situation code.
//
// Nothing is raised: every problem is an alert line in Gerador.ListaDeAlertas
// and the text is complete whatever the alerts say. The only changes made to
// the document are each item's indRegra (from EhCombustivel) and the
// signature's URI when the signature block is written.
#include <string>

#include "fiscal/cfe_sat/cfe/CFe.h"
#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/escrita/Gerador.h"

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

class TCFeW {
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
    void EscreveInfCFe();
    void EscreveIde();
    void EscreveEmit();
    void EscreveEnderEmit();
    void EscreveDest();
    void EscreveEntrega();
    void EscreveDet();
    void EscreveProd(TDetCollectionItem& item);
    void EscreveObsFiscoDet(const TProd& prod);
    void EscreveImposto(const TDetCollectionItem& item);
    void EscreveICMS(const TICMS& icms);
    void EscrevePIS(const TPIS& pis);
    void EscrevePISST(const TPISST& pisst);
    void EscreveCOFINS(const TCOFINS& cofins);
    void EscreveCOFINSST(const TCOFINSST& cofinsst);
    void EscreveISSQN(const TISSQN& issqn);
    void EscreveTotal();
    void EscreveICMSTot();
    void EscreveISSQNtot();
    void EscreveDescAcrEntr();
    void EscrevePgto();
    void EscreveInfAdic();
    void EscreveObsFiscoInfAdic();
    void EscreveObsFisco();
    void EscreveAssinatura();
};

}  // namespace quorlen::sat
