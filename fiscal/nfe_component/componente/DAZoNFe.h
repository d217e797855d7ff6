#pragma once
// TDAZoNFe: the NF-e and NFC-e component. On the component base it builds the
// NF-e configuration, the document set it loads, generates, signs, checks and
// saves, the correction letter and the event batch, and the rules of the
// NF-e: what a status code means, which schema checks what, the contingency
// key and the QR code of an NFC-e.
//
//   TDAZoNFe nfe;
//   nfe.Configuracoes().Geral().SetModeloDF(nfe::TpcnModeloDF::moNFCe);
//   nfe.NotasFiscais().LoadFromFile("nota.xml");
//   nfe.NotasFiscais().Items(0).Assinar();
#include <memory>
#include <string>

#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/eventos/EventoNFe.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "fiscal/nfe_component/componente/CartaCorrecao.h"
#include "fiscal/nfe_component/componente/DAZoDFe.h"
#include "fiscal/nfe_component/componente/NotasFiscais.h"
#include "fiscal/nfe_component/configuracao/ConfiguracoesNFe.h"

namespace quorlen::nfecomp {

class TDAZoNFe : public TDAZoDFe {
public:
    explicit TDAZoNFe(platform::TDAZoComponent* AOwner = nullptr);
    ~TDAZoNFe() override;

    TConfiguracoesNFe& Configuracoes() const { return static_cast<TConfiguracoesNFe&>(TDAZoDFe::Configuracoes()); }
    TNotasFiscais& NotasFiscais() { return FNotasFiscais; }
    TCartaCorrecao& CartaCorrecao() { return FCartaCorrecao; }
    // The event batch that the event service sends.
    nfe::TEventoNFe& EventoNFe() { return FEventoNFe; }

    // "NFe" or "NFCe", after Geral.ModeloDF.
    std::string GetNomeModeloDFe() const override;
    // The NF-e namespace of the national standard.
    std::string GetNameSpaceURI() const override;

    // Authorised: 100 and 150 (authorised out of time).
    static bool CstatConfirmada(int AValue);
    static bool CstatProcessado(int AValue);
    // Cancelled: 101, 151 and the event codes 135 and 155.
    static bool CstatCancelada(int AValue);
    // Layouts 3.10 and 4.00 go through the authorisation service, older ones
    // through the reception service; so does an NFC-e of 3.10 in state 13.
    static bool EhAutorizacao(nfe::TpcnVersaoDF AVersao, nfe::TpcnModeloDF AModelo, int AUFCodigo);
    // The schema of a document text by its marker: infNFe, infCanc, infInut,
    // or infEvento by its tpEvento; schNfe when it holds none of them.
    static nfe::TSchemaNFe IdentificaSchema(const std::string& AXML);
    // Arquivos.PathSchemas + "e<event code>" (+ the model's name for EPEC) +
    // "_v" + the version "0.00" + ".xsd"; "" for version 0.
    std::string GerarNomeArqSchemaEvento(nfe::TSchemaNFe ASchemaEventoNFe, double VersaoServico) const;

    // Layout 4.00 has QR code 1.00 at least; older layouts have version 0.
    static nfe::TpcnVersaoQrCode AjustarVersaoQRCode(nfe::TpcnVersaoQrCode AVersaoQRCode,
                                                     nfe::TpcnVersaoDF AVersaoXML);
    // The 36-digit key of a note printed in contingency.
    static std::string GerarChaveContingencia(const nfe::TNFe& FNFe);

protected:
    std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override;

private:
    TNotasFiscais FNotasFiscais{*this};
    TCartaCorrecao FCartaCorrecao;
    nfe::TEventoNFe FEventoNFe;
};

}  // namespace quorlen::nfecomp
