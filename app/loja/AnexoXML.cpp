/*
 * Carries an attach from building its statements to telling its outcome. The caller's montar
 * returns the statements, Anexar runs them as one script, and ExecutarAnexo shows a message only
 * after Anexar has returned and its transaction has ended. Refused checks travel as
 * platform::Exception, so they reach mensagem by the same path as other failures of that type. The
 * remaining functions help the builders with documents, text values and the choice between UPDATE
 * and INSERT.
 */
#include "app/loja/AnexoXML.h"

#include <algorithm>
#include <array>

#include "app/loja/ConsultasBanco.h"
#include "app/loja/MensagemErroBanco.h"
#include "app/loja/TorLibXE_Fiscal.h"
#include "platform/Exception.h"
#include "platform/ScopeExit.h"
#include "platform/Text.h"

namespace quorlen::app {

namespace {

constexpr std::array kStatusDenegados = {110, 205, 301, 302, 303};

// The attach up to its outcome, told to no one yet: true once the script has
// committed, else false with the reason in mensagem, its transaction rolled
// back and answered whatever stopped it, so that another workstation's attach
// of the same row goes on while the outcome is shown.
bool Anexar(const std::function<std::vector<platform::DbStatement>()>& montar, TContextoAnexo& contexto,
            std::string& mensagem, std::string& script) {
    // Declared outside the try, this runs on each way out, after the catch has made its message.
    // On success it follows the script's COMMIT and so undoes nothing of it.
    const platform::ScopeExit soltar([&] { contexto.oSQL.Connection().Rollback(); });
    try {
        const std::vector<platform::DbStatement> comandos = montar();
        // Set before execution, so a script that fails can still be read by the caller; a refused
        // check leaves it empty.
        script = TextoScript(comandos);
        contexto.MostrarScript(script);
        contexto.oUpdate.Close();
        contexto.oUpdate.ExecScript(comandos, contexto.EnquantoExecuta);
        return true;
    } catch (const platform::Exception& erro) {
        mensagem = contexto.MensagemFalha ? contexto.MensagemFalha(erro) : MensagemErro(erro);
    }
    return false;
}

}  // namespace

// The pointers lead into the component, so they hold only while its documents stay loaded. Bytes
// stays null, which makes TextoArmazenadoDoArquivo read the file unless the caller sets it.
TDocumentosAnexo DocumentosDoComponente(nfecomp::TDAZoNFe& componente) {
    TDocumentosAnexo documentos;
    nfecomp::TNotasFiscais& notas = componente.NotasFiscais();
    if (notas.Count() > 0) {
        documentos.NFe = &notas.Items(0).NFe();
        documentos.XMLOriginal = notas.Items(0).XMLOriginal();
    }
    nfe::TEventoNFe& evento = componente.EventoNFe();
    if (evento.Evento.Count() > 0) documentos.Evento = &evento.Evento.Items(0);
    return documentos;
}

platform::AnsiString TextoArmazenadoDoArquivo(const TDocumentosAnexo& documentos, const std::string& arquivo) {
    return documentos.Bytes != nullptr ? TextoArmazenado(*documentos.Bytes) : LerArquivoTexto(arquivo);
}

bool UsoDenegado(int cStat) {
    return std::find(kStatusDenegados.begin(), kStatusDenegados.end(), cStat) != kStatusDenegados.end();
}

// For reading only: ExecScript receives the statements themselves. An empty list gives "BEGIN;"
// and "COMMIT" on two lines.
std::string TextoScript(const std::vector<platform::DbStatement>& comandos) {
    std::string texto = "BEGIN;";
    for (const platform::DbStatement& comando : comandos) {
        texto += "\r\n";
        texto += comando.Text();
        texto += ';';
    }
    return texto + "\r\nCOMMIT";
}

platform::DbValue TextoAnexo(const std::string& texto) { return SqlTexto(platform::CrLfLineBreaks(texto)); }
platform::DbValue XMLAnexo(const std::string& texto) { return SqlTextoBarras(platform::CrLfLineBreaks(texto)); }

void RecusarAnexo(const char* texto) { throw platform::Exception(texto); }

platform::DbStatement GravarRegistro(platform::DbQuery& oSQL, const std::string& tabela, const TCampos& condicao,
                                     const TCampos& chave, const TCampos& colunas) {
    // The choice is made while building, before the script runs, so the caller should already hold
    // the row that other attaches wait for.
    return GravarRegistro(RegistroExiste(oSQL, tabela, condicao), tabela, condicao, chave, colunas);
}

platform::DbStatement GravarRegistro(bool existe, const std::string& tabela, const TCampos& condicao,
                                     const TCampos& chave, const TCampos& colunas) {
    // The UPDATE leaves the key columns alone; chave is used only by the INSERT.
    if (existe) return MontarSQLCampos("U", tabela, colunas, condicao);
    return MontarInsercao(tabela, chave, colunas);
}

bool ExecutarAnexo(const std::function<std::vector<platform::DbStatement>()>& montar, TContextoAnexo& contexto,
                   std::string& mensagem, std::string& script, bool interativo) {
    mensagem.clear();
    script.clear();
    const bool anexado = Anexar(montar, contexto, mensagem, script);
    if (!interativo) return anexado;
    // A failure with a blank message opens no box, but the result is still false.
    if (anexado) contexto.dialogs.ShowMessage(kAnexoSucesso);
    else if (!platform::Trim(mensagem).empty()) contexto.dialogs.ShowMessage(mensagem);
    return anexado;
}

}  // namespace quorlen::app
