#pragma once
// cryWinCrypt: the certificate store of the system, which on this platform is
// what the desktop keeps client certificates in: the user's NSS database
// (the A1 files imported into it, kept with their keys) and every token or
// smart card (A3) that PKCS#11 shows. PFX sources load as with cryOpenSSL.
// StoreName "My" is the whole store, another name a token's label (the
// database's own token is "NSS Certificate DB"); StoreLocation is kept but
// means nothing here. A key never leaves its store: signatures and the TLS
// handshake run there. The store's password (a token's PIN, the database's
// password) is Senha, or is asked through OnPedirSenha, and only when the
// chosen certificate's store needs one; a wrong database password is asked
// for again, three tries in all.
#include "fiscal/nfe_component/ssl/DFeOpenSSL.h"

namespace quorlen::nfecomp {

class TDFeWinCrypt : public TDFeOpenSSL {
public:
    using TDFeOpenSSL::TDFeOpenSSL;

    std::string ClassName() const override { return "TDFeWinCrypt"; }
    // Serial numbers compare as numbers: the leading "00" some tools show
    // matches the certificate's own serial.
    void CarregarCertificadoDeNumeroSerie() override;
    // The certificates of the store that have a key, each once: Tipo tpcA1 for
    // the user's database, tpcA3 for a token. Asks for no password.
    void LerCertificadosStore() override;
    // Asks the facade's OnSelecionarCertificado to choose among the store's
    // certificates and makes the choice the facade's NumeroSerie; without a
    // chooser, refused as in the base class.
    std::string SelecionarCertificado() override;
};

}  // namespace quorlen::nfecomp
