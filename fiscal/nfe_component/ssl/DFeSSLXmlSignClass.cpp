/*
 * Gives each operation of the signature interface a default that raises EDAZoDFeException, so a
 * back end needs to override only what it supports. The messages take the name from the virtual
 * ClassName and therefore show the back end in use.
 */
#include "fiscal/nfe_component/ssl/DFeSSLXmlSignClass.h"

#include "fiscal/common/DFeException.h"

namespace quorlen::nfecomp {
namespace {

using common::EDAZoDFeException;

}  // namespace

void TDFeSSLXmlSignClass::AssinarEm(std::string&, const std::string&, const std::string&, const std::string&,
                                    const std::string&, const std::string&, const std::string&, const std::string&,
                                    const std::string&, std::string*) {
    throw EDAZoDFeException(ClassName() + ".Assinar, não implementado");
}

bool TDFeSSLXmlSignClass::Validar(const std::string&, const std::string&, std::string& MsgErro) {
    // Emptied before the throw, so that a caller reusing the variable does not find the message of
    // an earlier call.
    MsgErro.clear();
    throw EDAZoDFeException("\"Validar\" não suportado em: " + ClassName());
}

bool TDFeSSLXmlSignClass::VerificarAssinatura(const std::string&, std::string& MsgErro, const std::string&,
                                              const std::string&, const std::string&, const std::string&,
                                              const std::string&) {
    MsgErro.clear();
    throw EDAZoDFeException("\"ValidarAssinatura\" não suportado em: " + ClassName());
}

}  // namespace quorlen::nfecomp
