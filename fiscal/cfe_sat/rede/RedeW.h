#pragma once
// TRedeW: writes a TRede as the "config" document through its own field
// writer. Content problems (sizes) never raise: they are alert lines of
// Gerador.ListaDeAlertas, and a generation succeeds when there is none.
#include <string>

#include "fiscal/cfe_sat/rede/Rede.h"
#include "fiscal/common/escrita/Gerador.h"

namespace quorlen::sat {

namespace rede {
struct CampoRede;
}

class TRedeW {
public:
    // Binds the writer to the settings; they are not owned.
    explicit TRedeW(const TRede& AOwner) : Rede(AOwner) {}
    TRedeW(const TRedeW&) = delete;
    TRedeW& operator=(const TRedeW&) = delete;

    // Its options (indentation) are the caller's to set before GerarXml.
    common::TGerador Gerador;
    const TRede& Rede;

    // Writes the document into Gerador.ArquivoFormatoXML, starting afresh: the
    // UTF-8 declaration, then "config" with the fields the settings call for.
    // True when no alert was raised.
    bool GerarXml();

private:
    void Escrever(const rede::CampoRede& campo);
};

}  // namespace quorlen::sat
