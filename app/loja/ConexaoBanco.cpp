/*
 * Reads the store's address and brings the connection up with it, reporting trouble through
 * dialogs. The settings must be in place before Connect, and they are left alone when the
 * connection is already up.
 */
#include "app/loja/ConexaoBanco.h"

#include "app/loja/MensagemErroBanco.h"
#include "app/loja/ParametrosBanco.h"
#include "platform/Exception.h"

namespace quorlen::app {

TEstadoConexao ConectarBanco(platform::DbConnection& cncDV, const std::string& pastaExe, TLocalBanco& local,
                             Dialogs& dialogs) {
    std::string mensagem;
    const auto lido = LerConfiguracao(pastaExe, mensagem);
    if (!lido) {
        dialogs.ShowMessage(mensagem);
        return TEstadoConexao::SemConfiguracao;
    }
    // Updated even when the connection is already up; after a failed read the caller's value stays
    // as it was.
    local = *lido;
    bool conectado = cncDV.Connected();
    if (!conectado) {
        try {
            platform::DbSettings& s = cncDV.Settings();
            s.host = local.HostBanco;
            s.database = local.NomeBanco;
            s.password = local.SenhaBanco;
            s.port = PortaBanco();
            s.user = kUsuarioBanco;
            s.clientEncoding = kCodificacaoBanco;
            cncDV.Connect();
            conectado = cncDV.Connected();
        } catch (const platform::Exception& e) {
            // The general message below follows this one, and stands alone when Connect returns
            // without connecting.
            dialogs.ShowMessage(MensagemErro(e));
            conectado = false;
        }
    }
    if (conectado) return TEstadoConexao::Conectado;
    dialogs.ShowMessage("Não foi possível conectar no banco de dados !");
    return TEstadoConexao::NaoConectado;
}

}  // namespace quorlen::app
