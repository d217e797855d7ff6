/*
 * Serves the ICP-Brasil certificates embedded in the program as one shared bundle, alone or
 * followed by the bundle of a CA file.
 */
#include "fiscal/nfe_component/ssl/AutoridadesConfiaveis.h"

#include "platform/Resources.h"

namespace quorlen::nfecomp {
namespace {

constexpr const char* kRecursoICPBrasil = "ICPBrasil";

}  // namespace

std::shared_ptr<const platform::crypto::CertificateBundle> AutoridadesICPBrasil() {
    // Parsed on the first call and shared afterwards; a parse that raises is tried again on the
    // next call.
    static const auto autoridades =
        platform::crypto::CertificateBundle::FromPem(platform::ReadResource(kRecursoICPBrasil), kRecursoICPBrasil);
    return autoridades;
}

platform::crypto::TrustedBundles AutoridadesConfiaveis(const std::string& arquivoCA) {
    platform::crypto::TrustedBundles autoridades{AutoridadesICPBrasil()};
    if (!arquivoCA.empty()) autoridades.push_back(platform::crypto::CertificateBundle::FromPemFile(arquivoCA));
    return autoridades;
}

}  // namespace quorlen::nfecomp
