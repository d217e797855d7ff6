#pragma once
// cryWinCrypt: the certificate store of the system, which on this platform is
// the set of tokens and smart cards (A3) that PKCS#11 shows. PFX sources load
// as with cryOpenSSL. StoreName "My" looks on every token, another name is a
// token's label; StoreLocation is kept but means nothing here. Senha is the
// token's PIN. The key never leaves the token: signatures and the TLS
// handshake run on it.
#include "fiscal/nfe_component/ssl/DFeOpenSSL.h"

namespace quorlen::nfecomp {

class TDFeWinCrypt : public TDFeOpenSSL {
public:
    using TDFeOpenSSL::TDFeOpenSSL;

    std::string ClassName() const override { return "TDFeWinCrypt"; }
    // Serial numbers compare as numbers: the leading "00" some tools show
    // matches the certificate's own serial.
    void CarregarCertificadoDeNumeroSerie() override;
    // The certificates of the store that have a key.
    void LerCertificadosStore() override;
    // Asks the facade's OnSelecionarCertificado to choose among the store's
    // certificates and makes the choice the facade's NumeroSerie; without a
    // chooser, refused as in the base class.
    std::string SelecionarCertificado() override;
};

}  // namespace quorlen::nfecomp
