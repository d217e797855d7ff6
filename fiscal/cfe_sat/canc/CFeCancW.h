#pragma once
// TCFeCancW: writes a TCFeCanc as the "CFeCanc" XML text through its own field
// writer, either in full or in the reduced form that the application sends to
// the SAT device (only the fields the application fills). Content problems
// never raise: they are alert lines of Gerador.ListaDeAlertas, and a
// generation succeeds when there is none.
//
// The one change the writer makes to the document is the signature's URI,
// set to the digits of infCFe.ID when the signature is written.
#include <functional>
#include <string>

#include "fiscal/cfe_sat/canc/CFeCanc.h"
#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/escrita/Gerador.h"

namespace quorlen::sat {

namespace canc {

// The cancellation writer's options (not the field writer's TGeradorOpcoes,
// which live in TGerador::Opcoes).
struct TGeradorOpcoes {
    // Street numbers of one or two digits are written with three.
    bool AjustarTagNro = true;
    common::TpcnTagAssinatura GerarTagAssinatura = common::TpcnTagAssinatura::taSomenteSeAssinada;
};

}  // namespace canc

class TCFeCancW {
public:
    // Binds the writer to the document; the document is not owned.
    explicit TCFeCancW(TCFeCanc& AOwner);
    TCFeCancW(const TCFeCancW&) = delete;
    TCFeCancW& operator=(const TCFeCancW&) = delete;

    common::TGerador Gerador;
    TCFeCanc& CFeCanc;
    canc::TGeradorOpcoes Opcoes;

    // Writes the document into Gerador.ArquivoFormatoXML, starting afresh
    // (output, alerts, group path; the settings of Gerador stay), after the
    // UTF-8 declaration. True when no alert was raised.
    bool GerarXml(bool ApenasTagsAplicacao);
    // The digits of infCFe.ID followed by "-can-cfe.xml".
    std::string ObterNomeArquivo() const;

private:
    // infCFe, holding what `grupos` writes.
    void EscreveInfCFe(const std::function<void()>& grupos);
    void EscreveIde();
    void EscreveEmit();
    void EscreveEnderEmit();
    void EscreveDest();
    void EscreveTotal();
    void EscreveInfAdic();
    void EscreveAssinatura();

    // The run writes the reduced form.
    bool FApenasTagsAplicacao = false;
};

}  // namespace quorlen::sat
