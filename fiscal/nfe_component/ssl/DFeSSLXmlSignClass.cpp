#include "fiscal/nfe_component/ssl/DFeSSLXmlSignClass.h"

#include "fiscal/common/DFeException.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {
namespace {

using common::EDAZoDFeException;

constexpr std::string_view kNamespaces[] = {
    "http://www.w3.org/2000/09/xmldsig#",
    "http://www.w3.org/2001/04/xmldsig-more#",
};

struct Algoritmo {
    std::string_view nome;
    TSSLDgst digest;
};

constexpr Algoritmo kAlgoritmos[] = {
    {"rsa-sha1", TSSLDgst::dgstSHA1},
    {"rsa-sha256", TSSLDgst::dgstSHA256},
    {"rsa-sha512", TSSLDgst::dgstSHA512},
};

}  // namespace

void TDFeSSLXmlSignClass::AssinarEm(std::string&, const std::string&, const std::string&, const std::string&,
                                    const std::string&, const std::string&, const std::string&, const std::string&,
                                    const std::string&) {
    throw EDAZoDFeException(ClassName() + ".Assinar, não implementado");
}

bool TDFeSSLXmlSignClass::Validar(const std::string&, const std::string&, std::string& MsgErro) {
    MsgErro.clear();
    throw EDAZoDFeException("\"Validar\" não suportado em: " + ClassName());
}

bool TDFeSSLXmlSignClass::VerificarAssinatura(const std::string&, std::string& MsgErro, const std::string&,
                                              const std::string&, const std::string&, const std::string&,
                                              const std::string&) {
    MsgErro.clear();
    throw EDAZoDFeException("\"ValidarAssinatura\" não suportado em: " + ClassName());
}

TSSLDgst TDFeSSLXmlSignClass::AlgoritmoDeAssinatura(const std::string& xml) const {
    std::string resto;
    for (std::string_view ns : kNamespaces) {
        const std::string marca = "SignatureMethod Algorithm=\"" + std::string(ns);
        const int inicio = platform::Pos(marca, xml);
        if (inicio == 0) continue;
        const int valor = inicio + static_cast<int>(marca.size());
        const int fim = platform::Pos("\"", xml, valor);
        resto = platform::LowerCaseAscii(
            platform::Copy(xml, valor, (fim == 0 ? static_cast<int>(xml.size()) + 1 : fim) - valor));
        break;
    }
    if (resto.empty()) throw EDAZoDFeException("Não foi possivel recuperar o \"Digest Algorithm\" do XML");
    for (const auto& algoritmo : kAlgoritmos)
        if (algoritmo.nome == resto) return algoritmo.digest;
    throw EDAZoDFeException("Digest Algorithm, \"" + resto + "\" não suportado");
}

}  // namespace quorlen::nfecomp
