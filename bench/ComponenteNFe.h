#pragma once
// The NF-e component as the document-set benchmarks use it: signing with the
// test A1, validating against the official package, saving nothing; and the
// benchmark note as it loads, its emitter the certificate's CNPJ and its
// protocol of the key that CNPJ gives it.
#include <string>

#include "bench/DocumentosNFe.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TestSupport.h"

namespace quorlen::bench {

class ComponenteNFe {
public:
    ComponenteNFe() {
        nfecomp::TDFeSSL& ssl = nfe.SSL();
        ssl.SetSSLCryptLib(nfecomp::TSSLCryptLib::cryOpenSSL);
        ssl.SetSSLXmlSignLib(nfecomp::TSSLXmlSignLib::xsLibXml2);
        ssl.SetDadosPFX(Pfx());
        ssl.SetSenha(kSenha);
        nfe.Configuracoes().Arquivos().SetPathSchemas(test::SchemaPath("nfe_PL_009_V4").string());
        nfe.Configuracoes().Arquivos().Salvar = false;
    }
    nfecomp::TDAZoNFe nfe;
};

inline std::string TextoDoComponente(int itens) {
    nfe::TNFe nfe;
    DocumentoNFe(nfe, itens);
    nfe.Emit.CNPJCPF = test::kCnpjA1;
    nfe.procNFe.chNFe = nfe::ChaveDaNFe(nfe);
    return WrittenText(nfe);
}

}  // namespace quorlen::bench
