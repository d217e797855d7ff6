#include "fiscal/nfe_component/ssl/DFeWinCrypt.h"

#include <algorithm>

#include "fiscal/common/DFeException.h"
#include "fiscal/nfe_component/ssl/DFeSSL.h"
#include "platform/Text.h"
#include "platform/crypto/Certificate.h"
#include "platform/crypto/NssDatabase.h"
#include "platform/crypto/Pkcs11Key.h"
#include "platform/crypto/Pkcs11Token.h"

namespace quorlen::nfecomp {
namespace {

using common::EDAZoDFeException;
namespace crypto = platform::crypto;

// Tries at the database's password before the load gives up.
constexpr int kTentativasSenhaBanco = 3;

// One certificate of the store and where it is kept.
struct CertificadoDoRepositorio {
    crypto::TokenCertificate certificado;
    crypto::CertificateInfo info;
    TSSLTipoCertificado tipo;  // tpcA1 in the user's database, tpcA3 on a token
};

// What the store asks for, as the person reads it.
std::string SenhaPedida(const CertificadoDoRepositorio& c) {
    if (c.tipo == TSSLTipoCertificado::tpcA1) return "a senha do banco de certificados do usuário";
    return "o PIN do token \"" + c.certificado.tokenLabel + "\"";
}

// The user's database first, then the tokens; a certificate that both show
// (the database's module may be registered in the proxy too) is listed once.
// Nothing is logged in: a token tried with the database's password would
// count a wrong PIN towards its lock.
std::vector<CertificadoDoRepositorio> CertificadosDoRepositorio(const TDFeSSL& ssl) {
    const bool todos = platform::SameText(ssl.StoreName(), "My");
    std::vector<CertificadoDoRepositorio> lista;
    auto acrescentar = [&](std::vector<crypto::TokenCertificate> certificados, TSSLTipoCertificado tipo) {
        for (crypto::TokenCertificate& certificado : certificados) {
            if (!todos && certificado.tokenLabel != ssl.StoreName()) continue;
            const bool repetido = std::any_of(lista.begin(), lista.end(), [&](const CertificadoDoRepositorio& c) {
                return c.certificado.der == certificado.der;
            });
            if (repetido) continue;
            const crypto::X509Ptr x509 = crypto::ParseCertificateDer(certificado.der);
            lista.push_back({std::move(certificado), crypto::DescribeCertificate(x509.get()), tipo});
        }
    };
    try {
        acrescentar(crypto::ListNssCertificates(crypto::UserNssDatabaseFolder()), TSSLTipoCertificado::tpcA1);
        acrescentar(crypto::ListTokenCertificates(todos ? std::string() : ssl.StoreName(), ""),
                    TSSLTipoCertificado::tpcA3);
    } catch (const platform::Exception& e) {
        throw EDAZoDFeException(e.what());
    }
    return lista;
}

// The person's answer to OnPedirSenha; after a wrong try the question says so.
std::string SenhaPerguntada(const TDFeSSL& ssl, const CertificadoDoRepositorio& c, bool errada) {
    std::optional<std::string> resposta;
    const std::string pergunta = "Informe " + SenhaPedida(c) + ":";
    if (ssl.OnPedirSenha) resposta = ssl.OnPedirSenha(errada ? "Senha incorreta. " + pergunta : pergunta);
    if (!resposta)
        throw EDAZoDFeException("É necessário informar " + SenhaPedida(c) + " para carregar o certificado " +
                                c.info.serialHex);
    return *resposta;
}

EDAZoDFeException ErroAoCarregar(const std::exception& e) {
    return EDAZoDFeException(std::string("Erro ao Carregar Certificado: ") + e.what());
}

std::shared_ptr<const crypto::Credential> CarregarDoRepositorio(const CertificadoDoRepositorio& c,
                                                                const std::string& senha) {
    if (c.tipo == TSSLTipoCertificado::tpcA1)
        return crypto::LoadNssCredential(crypto::UserNssDatabaseFolder(), c.certificado, senha);
    // A wrong PIN is told by a login of its own before the engine, whose
    // failure does not say why.
    if (!senha.empty()) crypto::ListTokenCertificates(c.certificado.tokenLabel, senha);
    return crypto::LoadTokenCredential(c.certificado, senha);
}

}  // namespace

void TDFeWinCrypt::CarregarCertificadoDeNumeroSerie() {
    const std::string numero = FpDFeSSL.NumeroSerie();
    const auto lista = CertificadosDoRepositorio(FpDFeSSL);
    const auto escolhido = std::find_if(lista.begin(), lista.end(), [&](const CertificadoDoRepositorio& c) {
        return crypto::SameSerial(c.info.serialHex, numero);
    });
    if (escolhido == lista.end())
        throw EDAZoDFeException("Certificado " + numero + " não encontrado no repositório \"" + FpDFeSSL.StoreName() +
                                "\"");
    if (!escolhido->certificado.hasKey) {
        const std::string onde = escolhido->tipo == TSSLTipoCertificado::tpcA1
                                     ? std::string("no banco de certificados do usuário")
                                     : "no token \"" + escolhido->certificado.tokenLabel + "\"";
        throw common::EDAZoDFeExceptionNoPrivateKey("Certificado " + numero + " não possui chave privada " + onde);
    }
    // A mistyped database password is asked for again, so that the choice of
    // certificate is not lost; a token's PIN is asked once, as every wrong try
    // brings the token nearer to locking itself.
    const bool comSenha = escolhido->certificado.loginRequired;
    const bool perguntar = comSenha && FpDFeSSL.Senha().empty();
    const int tentativas = perguntar && escolhido->tipo == TSSLTipoCertificado::tpcA1 ? kTentativasSenhaBanco : 1;
    for (int tentativa = 1;; ++tentativa) {
        const std::string senha = !comSenha   ? std::string()
                                  : perguntar ? SenhaPerguntada(FpDFeSSL, *escolhido, tentativa > 1)
                                              : FpDFeSSL.Senha();
        try {
            FpCredencial = CarregarDoRepositorio(*escolhido, senha);
            return;
        } catch (const crypto::NssWrongPassword& e) {
            if (tentativa == tentativas) throw ErroAoCarregar(e);
        } catch (const platform::Exception& e) {
            throw ErroAoCarregar(e);
        }
    }
}

void TDFeWinCrypt::LerCertificadosStore() {
    FpListaCertificados.Clear();
    for (const CertificadoDoRepositorio& c : CertificadosDoRepositorio(FpDFeSSL)) {
        if (!c.certificado.hasKey) continue;
        TDadosCertificado& dados = FpListaCertificados.New();
        PreencherDados(dados, c.info);
        dados.Tipo = c.tipo;
    }
}

std::string TDFeWinCrypt::SelecionarCertificado() {
    if (!FpDFeSSL.OnSelecionarCertificado) return TDFeSSLCryptClass::SelecionarCertificado();
    LerCertificadosStore();
    const std::string numero = FpDFeSSL.OnSelecionarCertificado(FpListaCertificados);
    if (!numero.empty()) FpDFeSSL.SetNumeroSerie(numero);
    return numero;
}

}  // namespace quorlen::nfecomp
