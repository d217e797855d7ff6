#pragma once
// Helpers of the batch and receipt tests: a component that signs with the
// test A1, trusts the test CA, keeps its files in a folder of its own and
// finds São Paulo's authorisation, receipt and status services (3.10 and
// 4.00, NF-e and NFC-e, both environments) at one address; and the replies
// the loopback authority gives, written by hand from the public layouts.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "tests/nfe_component/webservices/AutoridadeTeste.h"
#include "tests/support/LoopbackHttpsServer.h"

namespace quorlen::test {

inline constexpr const char* kWsdl = "http://www.portalfiscal.inf.br/nfe/wsdl/";

class ComponenteLote {
public:
    explicit ComponenteLote(const std::string& url);
    ~ComponenteLote();
    ComponenteLote(const ComponenteLote&) = delete;
    ComponenteLote& operator=(const ComponenteLote&) = delete;

    // Adds n documents of the fixture, numbered from 1, issued under the test
    // A1's CNPJ in the configured environment; ajuste changes each further.
    void AdicionarNotas(int n, const std::string& fixture = "NFe-55-v400-valida.xml",
                        const std::function<void(nfecomp::NotaFiscal&)>& ajuste = {});

    std::filesystem::path pasta;
    nfecomp::TDAZoNFe nfe;
    std::vector<std::string> Log;
    // Errors are flagged as handled: GerarException returns.
    bool TratarErros = false;
};

// retEnviNFe: of an asynchronous batch with the receipt when given, of a
// synchronous one with the protocol when given.
std::string RetEnviNFe(int cStat, const std::string& nRec, const std::string& protocolo = "");
// retConsReciNFe for the receipt with the protocols given.
std::string RetConsReciNFe(int cStat, const std::string& nRec, const std::string& protocolos = "");
// The document's protocol: 100 carries a number and the document's digest.
std::string ProtNFe(const nfecomp::NotaFiscal& nota, int cStat);
// The body element's content of a recorded request.
std::string DadosDoPedido(const RecordedRequest& pedido);

}  // namespace quorlen::test
