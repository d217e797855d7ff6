#pragma once
// TComandoIntegrador: the file exchange with the fiscal integrator, a program
// of its own on the same computer that takes command files from its input
// folder and writes reply files into its output folder.
// - A command goes in as "<name in lower case>-<session>.tmp" and is renamed
//   to ".xml" once complete, so the integrator never takes half a command.
// - The reply is the ".xml" file of the output folder whose Identificador/Valor
//   is the session number; it is deleted once read, and replies of other
//   sessions stay where they are. The output folder is looked at every 100 ms
//   (a listing, a 50 ms pause, then each file read) until the wait ends: the
//   command's own time-out or Timeout, never less than 25 s.
// - A reply file is decoded once, as its byte-order mark or its declaration
//   says (platform::DecodeXml): the reply kept, returned and read is UTF-8
//   and declares UTF-8, so that a reader that decodes it again reads the
//   same characters. A file no reader takes (an encoding the program does
//   not read, a DOCTYPE) cannot tell its session: it is passed by, as a
//   reply of another session is, with a log line that says why.
// - A command still lying in the input folder after 5 s is withdrawn and
//   written again under its name with "-hhnnss" added; when the wait ends the
//   command, if still there, is withdrawn.
// Withdrawing is a rename to a name the integrator never takes: it either wins
// over the integrator taking the command, or fails because the integrator has
// it already, and only a command held back that way is written again. A
// command is never in the integrator's hands twice.
// Default folders: /var/spool/integrador/input/ and /var/spool/integrador/output/.
// The waits sleep through platform/Sleep.h and read the time through
// platform/Clock.h.
#include <cstdint>
#include <filesystem>
#include <string>

#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/nfe_component/integrador/IntegradorResposta.h"
#include "platform/Exception.h"

namespace quorlen::nfecomp {

class TDAZoIntegrador;

class EComandoIntegradorException : public platform::Exception {
public:
    using Exception::Exception;
};

inline constexpr const char* kPastaInputPadrao = "/var/spool/integrador/input/";
inline constexpr const char* kPastaOutputPadrao = "/var/spool/integrador/output/";

class TComandoIntegrador {
public:
    // The owner receives the log lines of the exchange.
    explicit TComandoIntegrador(TDAZoIntegrador& AOwner) : FOwner(AOwner) {}
    TComandoIntegrador(const TComandoIntegrador&) = delete;
    TComandoIntegrador& operator=(const TComandoIntegrador&) = delete;

    const std::string& PastaInput() const { return FPastaInput; }
    // Stores the path trimmed, with a trailing separator.
    void SetPastaInput(const std::string& Pasta);
    const std::string& PastaOutput() const { return FPastaOutput; }
    void SetPastaOutput(const std::string& Pasta);
    // Folder of the dated copies of commands and replies; none when empty.
    std::string PastaBackup;
    // Seconds to wait for a reply (25 at least).
    int32_t Timeout = 30;

    // The error element of the last reply, as extracted.
    const std::string& Erro() const { return FErro; }
    // True after an exchange that got no reply.
    bool ErroTimeout() const { return FErroTimeout; }
    // The last raw reply.
    const std::string& Resposta() const { return FResposta; }
    const TIntegradorResposta& IntegradorResposta() const { return FIntegradorResposta; }

    void Clear();

    // Writes the command, waits for its reply and returns it: the whole reply
    // when the integrator answers with its error code "EE", else the content
    // of retorno, or of Resposta; the whole reply when it has neither and no
    // Erro. TimeOutComando (seconds) overrides Timeout when above 0. Raises
    // EComandoIntegradorException when the command cannot be written or no
    // reply comes.
    std::string EnviaComando(int32_t numeroSessao, const std::string& Nome, int32_t TimeOutComando,
                             const std::string& Comando);
    // One look at the output folder: the trimmed text of the reply of the
    // session (its file deleted), or "" when there is none yet.
    std::string AguardaArqResposta(int32_t numeroSessao);
    // Copies the text into PastaBackup/yyyymmdd/ under Nome's file name with
    // the extension ".xml"; nothing when PastaBackup is empty. A copy that
    // cannot be written is skipped: it never stops an exchange.
    void SalvarBackup(const std::string& Nome, const std::string& Texto);

private:
    // Writes base.tmp, copies it to the backup and renames it to base.xml.
    std::filesystem::path CriarArquivoComando(const std::string& base, const std::string& Comando);
    // Takes the command back from the input folder; false when it was no longer there.
    bool RetirarComando(const std::filesystem::path& arquivo, const std::string& log);
    std::string ExtrairRetorno(const std::string& resposta);
    [[noreturn]] void GerarErro(const std::string& mensagem);

    TDAZoIntegrador& FOwner;
    common::TLeitor FLeitor;
    std::string FPastaInput = kPastaInputPadrao;
    std::string FPastaOutput = kPastaOutputPadrao;
    std::string FErro;
    bool FErroTimeout = false;
    std::string FResposta;
    TIntegradorResposta FIntegradorResposta;
};

}  // namespace quorlen::nfecomp
