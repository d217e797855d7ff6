#pragma once
// Helpers of the tests of the NF-e services against the loopback authority:
// an NF-e component with the test A1 that trusts the test CA, saves into a
// folder of its own and whose service table sends the services it is given
// to one address, and readers of what the authority received.
#include <filesystem>
#include <string>
#include <vector>

#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "tests/support/LoopbackHttpsServer.h"

namespace quorlen::test {

class ComponenteAutoridade : public nfecomp::TDAZoNFe {
public:
    // Chaves are service table keys ("NfeInutilizacao_4.00"); each goes to
    // url in the homologation sections of SP, MT and BA, for NF-e and NFC-e.
    ComponenteAutoridade(const std::string& url, const std::vector<std::string>& Chaves);
    ~ComponenteAutoridade() override;

    const std::filesystem::path& Pasta() const { return FPasta; }
    std::vector<std::string> Log;
    // Errors are flagged as handled: GerarException returns.
    bool TratarErros = false;

private:
    std::filesystem::path FPasta;
};

// A SOAP 1.2 reply whose body holds Resultado inside the element Elemento.
std::string RespostaSoap(const std::string& Elemento, const std::string& Resultado);
// The SOAP action of a request, from its Content-Type.
std::string AcaoDoPedido(const RecordedRequest& Pedido);
// The name of the first element inside the envelope's Body.
std::string ElementoDoCorpo(const RecordedRequest& Pedido);
// The envelope's Header; "" when it has none.
std::string CabecalhoDoPedido(const RecordedRequest& Pedido);

}  // namespace quorlen::test
