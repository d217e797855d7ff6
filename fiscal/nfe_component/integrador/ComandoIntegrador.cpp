/*
 * Hands one command to the fiscal integrator as a file and polls for the file that answers it.
 * EnviaComando drives the exchange: it clears the last result, puts the command in the input
 * folder, looks at the output folder between sleeps, then withdraws a command still waiting and
 * reads the reply. The session number ties command and reply together. The search for the reply
 * and the extraction of its content share FLeitor, so each loads its own text first. A command
 * that cannot be written or a wait that runs out ends in an exception.
 */
#include "fiscal/nfe_component/integrador/ComandoIntegrador.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "fiscal/nfe_component/integrador/Integrador.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Sleep.h"
#include "platform/Text.h"
#include "platform/XmlEncoding.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace quorlen::nfecomp {

namespace {

using common::TpcnTipoCampo;

// The floor of the wait: a shorter time-out, from the call or from Timeout, is raised to this.
constexpr long long kEsperaMinimaSegundos = 25;
constexpr long long kReenvioMs = 5000;
constexpr auto kIntervaloConsulta = 100ms;
constexpr auto kPausaAposListar = 50ms;
// Counts the retries after the first attempt: 5 give 6 attempts and 5 pauses of 500 ms, so one
// file that cannot be opened holds up a look for about 2.5 s.
constexpr int kNovasLeituras = 5;
constexpr auto kPausaLeitura = 500ms;
// Added to a command being withdrawn: the integrator takes ".xml" files only.
constexpr const char* kSufixoRetirado = ".retirado";

// An empty path stays empty; adding the separator would turn it into the root folder. A path that
// already ends in one is unchanged, so applying this twice does no harm. EnviaComando relies on
// the result, as it joins folder and file name by plain concatenation.
std::string ComSeparadorFinal(const std::string& pasta) {
    std::string caminho = platform::Trim(pasta);
    const char separador = static_cast<char>(fs::path::preferred_separator);
    if (!caminho.empty() && caminho.back() != separador) caminho += separador;
    return caminho;
}

// Closing before the test flushes the buffer, so a write that fails only then, on a full disk for
// example, still gives false. Binary mode keeps the line ends as they are in the text.
bool GravarTexto(const fs::path& arquivo, const std::string& texto) {
    std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
    saida << texto;
    saida.close();
    return !saida.fail();
}

bool LerBytes(const fs::path& arquivo, std::string& bytes) {
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) return false;
    bytes.assign(std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>());
    return !entrada.bad();
}

// The characters of a reply file, decoded once, as its mark or its
// declaration says: what reads the reply afterwards takes UTF-8 that declares
// UTF-8. A file that cannot be read (the integrator may still hold it) is
// tried again a few times before it counts as empty; one in an encoding the
// program does not read raises platform::XmlEncodingRefused, naming it.
std::string LerArquivoResposta(const fs::path& arquivo) {
    // An empty file that opens counts as read and is not retried here; the caller skips an empty
    // text, and the file is looked at again on the next poll.
    for (int tentativa = 0;; ++tentativa) {
        std::string bytes;
        if (LerBytes(arquivo, bytes)) return platform::DecodeXml(std::move(bytes));
        if (tentativa == kNovasLeituras) return {};
        platform::Sleep(kPausaLeitura);
    }
}

// The ".xml" files of the folder, in the order the file system gives them.
std::vector<fs::path> ListarRespostas(const std::string& pasta) {
    std::vector<fs::path> arquivos;
    std::error_code erro;
    // With the error code, a folder that is missing or cannot be opened gives an empty list
    // instead of an exception, so the wait simply continues.
    for (const auto& entrada : fs::directory_iterator(ComSeparadorFinal(pasta), erro)) {
        if (entrada.is_directory(erro)) continue;
        if (platform::SameText(entrada.path().extension().string(), ".xml")) arquivos.push_back(entrada.path());
    }
    return arquivos;
}

}  // namespace

void TComandoIntegrador::SetPastaInput(const std::string& Pasta) {
    if (Pasta != FPastaInput) FPastaInput = ComSeparadorFinal(Pasta);
}

void TComandoIntegrador::SetPastaOutput(const std::string& Pasta) {
    if (Pasta != FPastaOutput) FPastaOutput = ComSeparadorFinal(Pasta);
}

// Runs at the start of an exchange, so that a failure leaves no error text or reply of the
// previous one behind. The folders, Timeout and PastaBackup are settings and keep their values.
void TComandoIntegrador::Clear() {
    FErro.clear();
    FErroTimeout = false;
    FResposta.clear();
    FIntegradorResposta.Clear();
}

void TComandoIntegrador::GerarErro(const std::string& mensagem) {
    FOwner.DoLog("EComandoIntegradorException: " + mensagem);
    throw EComandoIntegradorException(mensagem);
}

fs::path TComandoIntegrador::CriarArquivoComando(const std::string& base, const std::string& Comando) {
    const std::string temporario = base + ".tmp";
    FOwner.DoLog("Criando arquivo: " + temporario);
    if (!GravarTexto(temporario, Comando) || !fs::exists(temporario))
        GerarErro("Erro ao criar o arquivo: " + temporario);
    // The copy is made from the text in memory, and SalvarBackup swaps the extension: "x-123.tmp"
    // is kept as "x-123.xml".
    SalvarBackup(temporario, Comando);
    const std::string final = base + ".xml";
    FOwner.DoLog("Renomeando arquivo: " + temporario + " para: " + final);
    std::error_code erro;
    fs::rename(temporario, final, erro);
    if (erro) GerarErro("Erro ao renomear o arquivo: " + temporario + " para: " + final);
    return final;
}

// The rename decides who holds the command, and only its failure gives false. Once it has
// succeeded the integrator no longer sees the file, so an error in the removal after it does not
// change the result.
bool TComandoIntegrador::RetirarComando(const fs::path& arquivo, const std::string& log) {
    fs::path retirado = arquivo;
    retirado += kSufixoRetirado;
    std::error_code erro;
    fs::rename(arquivo, retirado, erro);
    if (erro) return false;
    FOwner.DoLog(log + arquivo.string());
    fs::remove(retirado, erro);
    return true;
}

std::string TComandoIntegrador::EnviaComando(int32_t numeroSessao, const std::string& Nome, int32_t TimeOutComando,
                                             const std::string& Comando) {
    Clear();
    const std::string sessao = std::to_string(numeroSessao);
    const std::string base = FPastaInput + platform::LowerCaseAscii(Nome) + "-" + sessao;
    fs::path arquivo = CriarArquivoComando(base, Comando);

    const platform::TDateTime inicio = platform::Now();
    // In milliseconds: TimeOutComando 0 with Timeout 30 gives 30000, TimeOutComando 10 gives
    // 25000. The long long arithmetic keeps the product from overflowing 32 bits.
    const long long espera = std::max<long long>(TimeOutComando > 0 ? TimeOutComando : Timeout,
                                                 kEsperaMinimaSegundos) * 1000;
    long long proximaVerificacao = kReenvioMs;
    std::string resposta = AguardaArqResposta(numeroSessao);
    long long decorrido = platform::MilliSecondsBetween(platform::Now(), inicio);
    while (resposta.empty() && decorrido < espera) {
        platform::Sleep(kIntervaloConsulta);
        resposta = AguardaArqResposta(numeroSessao);
        decorrido = platform::MilliSecondsBetween(platform::Now(), inicio);
        // Once a reply is in, the command is never sent again.
        if (resposta.empty() && decorrido > proximaVerificacao) {
            // The next check counts from this look, not from a fixed grid: one made at 5120 ms
            // sets the next to 10120 ms. It moves on even when the withdrawal fails.
            proximaVerificacao = decorrido + kReenvioMs;
            if (RetirarComando(arquivo, "Apagando arquivo não processado: "))
                arquivo = CriarArquivoComando(base + "-" + platform::FormatDateTime("hhnnss", platform::Now()),
                                              Comando);
        }
    }
    // Comes before the time-out is raised, so that a command whose caller has been told of a
    // failure is not picked up later.
    RetirarComando(arquivo, "Apagando arquivo: ");

    if (resposta.empty()) {
        // Set first, because GerarErro does not return.
        FErroTimeout = true;
        GerarErro("Sem Resposta do Integrador");
    }
    SalvarBackup(Nome + "-resposta-" + sessao + ".xml", resposta);
    FOwner.DoLog("RespostaIntegrador: " + resposta);
    // Kept before any parsing: EnviarVFPe reads the raw reply from here through UltimaResposta,
    // not from the returned value.
    FResposta = resposta;
    FIntegradorResposta.LerResposta(resposta);
    if (FIntegradorResposta.Codigo == "EE") return resposta;
    return ExtrairRetorno(resposta);
}

std::string TComandoIntegrador::AguardaArqResposta(int32_t numeroSessao) {
    FOwner.DoLog(platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", platform::Now()) +
                 " - AguardaArqResposta, sessao: " + std::to_string(numeroSessao));
    // The list is fixed before the pause, so a reply that arrives during it is found on the next
    // look.
    const std::vector<fs::path> arquivos = ListarRespostas(FPastaOutput);
    platform::Sleep(kPausaAposListar);
    for (const fs::path& arquivo : arquivos) {
        std::string texto;
        try {
            texto = LerArquivoResposta(arquivo);
            if (texto.empty()) continue;
            FLeitor.SetArquivo(texto);
        } catch (const platform::Exception& erro) {
            // Whose reply it is cannot be told: it is left where it lies, as
            // a reply of another session is, and the wait goes on.
            FOwner.DoLog("Arquivo de resposta não lido: " + arquivo.string() + " - " + erro.what());
            continue;
        }
        // Both tests leave the file in place. rExtrai selects the Identificador group from which
        // rCampo then reads Valor, so their order matters.
        if (FLeitor.rExtrai(1, "Identificador").empty()) continue;
        if (FLeitor.rCampo(TpcnTipoCampo::tcInt, "Valor").AsInteger() != numeroSessao) continue;
        std::error_code erro;
        fs::remove(arquivo, erro);
        return platform::Trim(texto);
    }
    return {};
}

// Prefers retorno to Resposta. When both are empty and Erro has content, the result is an empty
// string, which Enviar turns into an exception carrying that error.
std::string TComandoIntegrador::ExtrairRetorno(const std::string& resposta) {
    FLeitor.SetArquivo(resposta);
    std::string retorno;
    if (!FLeitor.rExtrai(1, "retorno").empty())
        retorno = FLeitor.rCampo(TpcnTipoCampo::tcStr, "retorno").AsString();
    else if (!FLeitor.rExtrai(1, "Resposta").empty())
        retorno = FLeitor.rCampo(TpcnTipoCampo::tcStr, "Resposta").AsString();
    // Read in addition to the content, so a reply with both retorno and Erro returns the first and
    // still fills FErro.
    const std::string erro = FLeitor.rExtrai(1, "Erro");
    if (!erro.empty()) FErro = erro;
    return retorno.empty() && FErro.empty() ? resposta : retorno;
}

// Only the file name of Nome counts, so a full path of the input folder and a bare name both land
// in the day's folder. The results of creating the folder and of writing are ignored on purpose: a
// copy is not worth losing an exchange.
void TComandoIntegrador::SalvarBackup(const std::string& Nome, const std::string& Texto) {
    if (PastaBackup.empty()) return;
    const fs::path pasta = fs::path(PastaBackup) / platform::FormatDateTime("yyyymmdd", platform::Date());
    std::error_code erro;
    fs::create_directories(pasta, erro);
    GravarTexto(pasta / fs::path(Nome).filename().replace_extension(".xml"), Texto);
}

}  // namespace quorlen::nfecomp
