// The component's operations on the national distribution service.
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/webservices/WebServices.h"

namespace quorlen::nfecomp {

// All five inputs are written on every call, empty ones included, so no NSU or key from an earlier
// query stays in the request. The three variants below come through here, each passing empty
// strings for the two search values it does not use.
bool TDAZoNFe::DistribuicaoDFe(int AcUFAutor, const std::string& ACNPJCPF, const std::string& AultNSU,
                               const std::string& ANSU, const std::string& AchNFe) {
    TDistribuicaoDFe& distribuicao = WebServices().DistribuicaoDFe();
    distribuicao.cUFAutor = AcUFAutor;
    distribuicao.CNPJCPF = ACNPJCPF;
    distribuicao.ultNSU = AultNSU;
    distribuicao.NSU = ANSU;
    distribuicao.chNFe = AchNFe;
    // Msg is read only after Executar has failed, and Recusar makes it the component's error.
    if (!distribuicao.Executar()) return Recusar(distribuicao.Msg);
    return true;
}

bool TDAZoNFe::DistribuicaoDFePorUltNSU(int AcUFAutor, const std::string& ACNPJCPF, const std::string& AultNSU) {
    return DistribuicaoDFe(AcUFAutor, ACNPJCPF, AultNSU, "", "");
}

bool TDAZoNFe::DistribuicaoDFePorNSU(int AcUFAutor, const std::string& ACNPJCPF, const std::string& ANSU) {
    return DistribuicaoDFe(AcUFAutor, ACNPJCPF, "", ANSU, "");
}

bool TDAZoNFe::DistribuicaoDFePorChaveNFe(int AcUFAutor, const std::string& ACNPJCPF, const std::string& AchNFe) {
    return DistribuicaoDFe(AcUFAutor, ACNPJCPF, "", "", AchNFe);
}

}  // namespace quorlen::nfecomp
