#pragma once
// The certification authorities every exchange with a tax authority and
// every signature check trusts: ICP-Brasil's, built into the program from
// resources/ICPBrasil.pem (Debian's bundle holds none of them), plus the CA
// file the facade names.
#include <memory>
#include <string>

#include "platform/crypto/CertificateChain.h"

namespace quorlen::nfecomp {

// ICP-Brasil's roots and intermediates, read from the program once.
std::shared_ptr<const platform::crypto::CertificateBundle> AutoridadesICPBrasil();

// ICP-Brasil's and those of arquivoCA (none when it is ""); raises
// platform::Exception when the file cannot be read.
platform::crypto::TrustedBundles AutoridadesConfiaveis(const std::string& arquivoCA);

}  // namespace quorlen::nfecomp
