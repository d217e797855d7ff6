// The window's side of the store database: the connect button, the label that
// tells whether the store is connected (and turns back when the session is
// lost), and the look-ups on oSQL.
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "app/janela/TfrNfeUtil.h"
#include "app/loja/ConexaoBanco.h"
#include "app/loja/ConsultasBanco.h"
#include "app/loja/MensagemErroBanco.h"
#include "platform/Text.h"
#include "platform/db/DbError.h"

namespace quorlen::app {

// The window's host, database name and password go into a local copy for the connection routine,
// and whatever that copy holds afterwards becomes the window's own. The label is updated here too,
// so callers only need the result: true means connected.
bool TfrNfeUtil::ConectarBanco() {
    TLocalBanco local{HostBanco, NomeBanco, SenhaBanco};
    const TEstadoConexao estado = app::ConectarBanco(cncDV, PastaExe, local, dialogs_);
    // With no configuration the three fields and the label keep what they had.
    if (estado == TEstadoConexao::SemConfiguracao) return false;
    HostBanco = local.HostBanco;
    NomeBanco = local.NomeBanco;
    SenhaBanco = local.SenhaBanco;
    const bool conectado = estado == TEstadoConexao::Conectado;
    MostrarConexao(conectado);
    return conectado;
}

void TfrNfeUtil::MostrarConexao(bool conectado) {
    lbBancoConectado->setText(conectado ? QStringLiteral("Banco de dados conectado")
                                        : QStringLiteral("Banco de dados não conectado"));
    CorDoTexto(*lbBancoConectado, conectado ? clGreen : clRed);
}

std::string TfrNfeUtil::MensagemFalha(const std::exception& erro) {
    // The label turns red only when both hold: the error is a lost connection and cncDV no longer
    // reports itself connected. Any other error leaves the label alone, and the message is built
    // in either case.
    if (dynamic_cast<const platform::EConnectionLost*>(&erro) != nullptr && !cncDV.Connected()) MostrarConexao(false);
    return MensagemErro(erro);
}

void TfrNfeUtil::btConectaBDClick() {
    if (!ConectarBanco()) return;
    // Read after a successful connection, since LerValorConfig queries through oSQL. The fields
    // keep the values as stored; only the copies shown in the edits are trimmed. CFINCGCTR has no
    // edit here but feeds the key simulation.
    CFIESTCTR = LerValorConfig("CFIESTCFG");
    CFINCGCTR = LerValorConfig("CFINCGCFG");
    CFINCDCTR = LerValorConfig("CFINCDCFG");
    CFINITCTR = LerValorConfig("CFINITCFG");
    CFINCTCTR = LerValorConfig("CFINCTCFG");
    auto mostrar = [](QLineEdit* edit, const std::string& valor) {
        edit->setText(QString::fromStdString(platform::Trim(valor)));
    };
    mostrar(edCertificadoNumero, CFINCDCTR);
    mostrar(edUFWebService, CFIESTCTR);
    mostrar(edIDToken, CFINITCTR);
    mostrar(edChaveToken, CFINCTCTR);
}

std::string TfrNfeUtil::LerValorConfig(const std::string& chave) { return app::LerValorConfig(oSQL, chave); }

bool TfrNfeUtil::RegistroExiste(const std::string& tabela, const TCampos& condicao) {
    return app::RegistroExiste(oSQL, tabela, condicao);
}

}  // namespace quorlen::app
