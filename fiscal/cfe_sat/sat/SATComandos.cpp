/*
 * Runs the device commands of TDAZoSAT. A command checks and normalises its arguments, then passes
 * Executar a log text and a function that obtains the answer, from the driver in FSAT or, for some
 * commands, from an event first. Executar brackets that call with IniciaComando and
 * FinalizaComando, whatever the outcome. Several commands then decode the answer further, which
 * has to wait until Executar has returned, since they depend on FResposta or on the finished
 * command.
 */
#include <sstream>

#include "fiscal/cfe_sat/sat/SAT.h"
#include "fiscal/cfe_sat/sat/SATSegredos.h"
#include "fiscal/common/leitura/LeitorArquivo.h"
#include "fiscal/common/xml/XmlTextoDeclaracao.h"
#include "platform/Base64.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::sat {

namespace {

// The answer of a command that an event may give in the driver's place.
template <class Driver>
std::string DoEventoOuDriver(const TDAZoSATDadosRetorno& evento, const std::string& dados, Driver driver) {
    // Stays empty when no handler is set or when the handler leaves it alone, and the driver is
    // then called. A handler that fills it keeps the driver, and so the device, out of the command
    // altogether.
    std::string retorno;
    if (evento) evento(dados, retorno);
    return retorno.empty() ? driver() : retorno;
}

template <class Driver>
std::string DoEventoOuDriver(const TDAZoSATRetorno& evento, Driver driver) {
    std::string retorno;
    if (evento) evento(retorno);
    return retorno.empty() ? driver() : retorno;
}

// Text made only of blanks counts as missing. Callers use this before Executar, so a missing
// parameter raises without a command having been started.
void ExigirParametro(const std::string& valor, const char* nome) {
    if (platform::Trim(valor).empty())
        throw EDAZoSATErro(std::string("Parâmetro: \"") + nome + "\" não informado");
}

}  // namespace

// Common course of every command. The work is split in two because failures end differently: an
// exception in preparar only resets the waiting state, while one in obter still goes through
// FinalizaComando. Both are rethrown to the caller. What a command returns is the result of
// FinalizaComando, not the raw answer.
template <class Preparar, class Obter>
std::string TDAZoSAT::Executar(const std::string& Comando, const std::string& ComandoLog, Preparar preparar,
                               Obter obter) {
    FComandoLog = ComandoLog;
    IniciaComando();
    FComando = Comando;
    try {
        preparar();
    } catch (...) {
        // Nothing reached the device: the command simply ends.
        FComandoLog.clear();
        // Undoes the waiting state by hand, because FinalizaComando is not called on this path;
        // without it the component would go on waiting for an answer.
        MudarAguardandoResposta(false);
        throw;
    }
    std::string resposta;
    try {
        resposta = obter();
    } catch (...) {
        // The device may have been reached, so the command is closed as one with an empty answer
        // before the original exception goes on to the caller.
        FinalizaComando("");
        throw;
    }
    return FinalizaComando(resposta);
}

template <class Obter>
std::string TDAZoSAT::Executar(const std::string& Comando, const std::string& ComandoLog, Obter obter) {
    return Executar(Comando, ComandoLog, [] {}, obter);
}

// The log line comes before the write, so the file name is on record even if writing fails. An
// empty log label saves silently.
void TDAZoSAT::Salvar(const std::string& arquivo, const std::string& texto, const std::string& log) {
    if (!log.empty()) DoLog(log + arquivo);
    common::GravarArquivoTexto(arquivo, texto);
}

void TDAZoSAT::SalvarEnviado(const std::string& dados, const std::string& Sufixo, const std::string& log) {
    if (!FConfigArquivos.SalvarEnvio) return;
    // The time and the session number padded to six digits keep names apart: prefix "AD", 5 March
    // 2024 at 10:15:30 and session 123 give "AD20240305101530-000123", to which the suffix and
    // ".xml" are added.
    const std::string nome = FConfigArquivos.PrefixoArqCFe +
                             platform::FormatDateTime("yyyymmddhhnnss", platform::Now()) + "-" +
                             platform::IntToStrZero(FnumeroSessao, 6);
    Salvar(CalcCFeNomeArq(FConfigArquivos.PastaEnvio(), nome, Sufixo, ".xml"), dados, log);
}

std::string TDAZoSAT::AssociarAssinatura(const std::string& CNPJvalue, const std::string& assinaturaCNPJs) {
    // Punctuation is dropped before both logging and sending: "12.345.678/0001-95" becomes
    // "12345678000195".
    const std::string cnpj = platform::OnlyNumber(CNPJvalue);
    return Executar("AssociarAssinatura", "AssociarAssinatura( " + cnpj + ", " + assinaturaCNPJs + " )",
                    [&] { return FSAT->AssociarAssinatura(cnpj, assinaturaCNPJs); });
}

std::string TDAZoSAT::AtivarSAT(int32_t subComando, const std::string& CNPJ, int32_t cUF) {
    const std::string cnpj = platform::OnlyNumber(CNPJ);
    return Executar("AtivarSAT",
                    "AtivarSAT( " + std::to_string(subComando) + ", " + cnpj + ", " + std::to_string(cUF) + " )",
                    [&] { return FSAT->AtivarSAT(subComando, cnpj, cUF); });
}

std::string TDAZoSAT::AtualizarSoftwareSAT() {
    return Executar("AtualizarSoftwareSAT", "AtualizarSoftwareSAT", [&] { return FSAT->AtualizarSoftwareSAT(); });
}

std::string TDAZoSAT::BloquearSAT() {
    return Executar("BloquearSAT", "BloquearSAT", [&] { return FSAT->BloquearSAT(); });
}

std::string TDAZoSAT::DesbloquearSAT() {
    return Executar("DesbloquearSAT", "DesbloquearSAT", [&] { return FSAT->DesbloquearSAT(); });
}

std::string TDAZoSAT::CancelarUltimaVenda() {
    CFe2CFeCanc();
    const std::string dados = FCFeCanc.GerarXML(true);
    return CancelarUltimaVenda(FCFeCanc.infCFe.chCanc, dados);
}

// Both parameters are checked and the sent XML is saved before Executar, so a failed check or
// write raises with no command started. The same text, after DeclararUTF8, goes to the file, the
// log, the event and the driver. Unlike a sale, the saved file is named after the key instead of
// the time and session.
std::string TDAZoSAT::CancelarUltimaVenda(const std::string& chave, const std::string& dadosCancelamento) {
    ExigirParametro(chave, "chave");
    ExigirParametro(dadosCancelamento, "dadosCancelamento");
    const std::string dados = common::DeclararUTF8(dadosCancelamento);
    if (FConfigArquivos.SalvarEnvio)
        Salvar(NomeCFeCanc(FConfigArquivos.PastaEnvio(), "", "-env", ".xml", chave), dados,
               "  Gravando XML Cancelamento enviado: ");
    const std::string resultado =
        Executar("CancelarUltimaVenda", "CancelarUltimaVenda( " + chave + ", " + dados + " )", [&] {
            return DoEventoOuDriver(OnCancelarUltimaVenda, dados,
                                    [&] { return FSAT->CancelarUltimaVenda(chave, dados); });
        });
    // Reached only when Executar returned; an exception from the driver skips the decoding.
    DecodificaRetorno7000();
    return resultado;
}

std::string TDAZoSAT::ComunicarCertificadoICPBRASIL(const std::string& certificado) {
    return Executar("ComunicarCertificadoICPBRASIL", "ComunicarCertificadoICPBRASIL( " + certificado + " )",
                    [&] { return FSAT->ComunicarCertificadoICPBRASIL(certificado); });
}

std::string TDAZoSAT::ConfigurarInterfaceDeRede(const std::string& dadosConfiguracao) {
    // A given text updates FRede first, so the component's settings match what is sent, and text
    // that FRede rejects by raising never gets to the device. The device receives the caller's
    // text itself, not a rewritten form. An empty argument sends the current FRede instead.
    if (!dadosConfiguracao.empty()) FRede.SetXMLString(dadosConfiguracao);
    const std::string dados = dadosConfiguracao.empty() ? FRede.AsXMLString() : dadosConfiguracao;
    return Executar("ConfigurarInterfaceDeRede", "ConfigurarInterfaceDeRede( " + MascararRede(dados) + " )",
                    [&] { return FSAT->ConfigurarInterfaceDeRede(dados); });
}

std::string TDAZoSAT::ConsultarNumeroSessao(int32_t cNumeroDeSessao) {
    const std::string numero = std::to_string(cNumeroDeSessao);
    // The session asked about is stored in the preparation step, so it is in place before the
    // answer is obtained and FinalizaComando runs.
    const std::string resultado = Executar(
        "ConsultarNumeroSessao", "ConsultarNumeroSessao( " + numero + " )",
        [&] { FSessaoAVerificar = cNumeroDeSessao; },
        [&] {
            return DoEventoOuDriver(OnConsultarNumeroSessao, numero,
                                    [&] { return FSAT->ConsultarNumeroSessao(cNumeroDeSessao); });
        });
    DecodificaRetorno6000();
    DecodificaRetorno7000();
    return resultado;
}

std::string TDAZoSAT::ConsultarUltimaSessaoFiscal() {
    // No session number is given here, so -1 takes the place of the one that ConsultarNumeroSessao
    // stores.
    const std::string resultado = Executar(
        "ConsultarUltimaSessaoFiscal", "ConsultarUltimaSessaoFiscal", [&] { FSessaoAVerificar = -1; },
        [&] {
            return DoEventoOuDriver(OnConsultarUltimaSessaoFiscal, [&] { return FSAT->ConsultarUltimaSessaoFiscal(); });
        });
    DecodificaRetorno6000();
    DecodificaRetorno7000();
    return resultado;
}

std::string TDAZoSAT::ConsultarSAT() {
    return Executar("ConsultarSAT", "ConsultarSAT",
                    [&] { return DoEventoOuDriver(OnConsultarSAT, [&] { return FSAT->ConsultarSAT(); }); });
}

std::string TDAZoSAT::ConsultarStatusOperacional() {
    const std::string resultado = Executar("ConsultarStatusOperacional", "ConsultarStatusOperacional", [&] {
        return DoEventoOuDriver(OnConsultaStatusOperacional, [&] { return FSAT->ConsultarStatusOperacional(); });
    });
    // Only return code 10000 has its status decoded; with another code the status data is left
    // untouched, and the caller has to look at the return code.
    if (FResposta.codigoDeRetorno == 10000) DecodificaStatus();
    return resultado;
}

std::string TDAZoSAT::EnviarDadosVenda() { return EnviarDadosVenda(FCFe.GerarXML(true)); }

std::string TDAZoSAT::EnviarDadosVenda(const std::string& dadosVenda) {
    ExigirParametro(dadosVenda, "dadosVenda");
    // Blanks are trimmed first because an XML declaration is only valid at the very start of the
    // document.
    const std::string dados = common::DeclararUTF8(platform::Trim(dadosVenda));
    platform::TDateTime inicio = 0;
    const std::string resultado = Executar(
        "EnviarDadosVenda", "EnviarDadosVenda( " + dados + " )",
        [&] {
            // Saving belongs to the preparation step, so a failed write ends the command before
            // the device is asked. The clock starts after the save, which keeps file time out of
            // the measured duration.
            SalvarEnviado(dados, "-env", "  Gravando XML Venda enviado: ");
            DoLog("  Inicio do Envio");
            inicio = platform::Now();
        },
        [&] {
            std::string resposta =
                DoEventoOuDriver(OnEnviarDadosVenda, dados, [&] { return FSAT->EnviarDadosVenda(dados); });
            // Milliseconds become seconds with three decimals, so 1234 ms is logged as 1.234. Time
            // spent in the event handler counts too, and a driver that throws leaves no duration
            // in the log.
            const double segundos = static_cast<double>(platform::MilliSecondsBetween(platform::Now(), inicio)) / 1000;
            DoLog("  Tempo de Processamento: " + platform::FloatToStrFixed(segundos, 3) + " segundos");
            return resposta;
        });
    DecodificaRetorno6000();
    return resultado;
}

// The base of the three overloads: the file version calls the list version, which calls this one.
// Only code 15000 carries a log, in Base64 in field 5. With another code nothing is written and
// nothing is raised here, so callers must check FResposta.
void TDAZoSAT::ExtrairLogs(std::ostream& AStream) {
    Executar("ExtrairLogs", "ExtrairLogs",
             [&] { return DoEventoOuDriver(OnExtrairLogs, [&] { return FSAT->ExtrairLogs(); }); });
    if (FResposta.codigoDeRetorno == 15000) AStream << platform::DecodeBase64(CampoDoRetorno(5));
}

void TDAZoSAT::ExtrairLogs(std::vector<std::string>& AStringList) {
    std::ostringstream log;
    ExtrairLogs(log);
    AStringList.clear();
    // The Base64 step yields raw device bytes, still in the device's code page, so they are
    // converted before being split into lines. The caller's list is cleared only after the
    // extraction returned, so an exception there leaves it as it was.
    const std::string texto = FConfig.DecodificarResposta(log.str());
    for (const std::string_view linha : platform::SplitLines(texto))
        AStringList.emplace_back(linha);
}

void TDAZoSAT::ExtrairLogs(const std::filesystem::path& NomeArquivo) {
    // Checked before the device is asked, so that a log is not extracted with nowhere to put it.
    if (NomeArquivo.empty()) throw EDAZoSATErro("Nome para Arquivo de Log não especificado");
    std::vector<std::string> linhas;
    ExtrairLogs(linhas);
    common::GravarArquivoTexto(NomeArquivo, platform::JoinCrLf(linhas));
}

// Sends the text exactly as given, without the trimming, declaration and empty check of
// EnviarDadosVenda, and offers no event to answer in the driver's place.
std::string TDAZoSAT::TesteFimAFim(const std::string& dadosVenda) {
    const std::string resultado = Executar(
        "TesteFimAFim", "TesteFimAFim(" + dadosVenda + " )",
        [&] { SalvarEnviado(dadosVenda, "-teste-env", "  Gravando XML TesteFimAFim enviado: "); },
        [&] { return FSAT->TesteFimAFim(dadosVenda); });
    if (FResposta.codigoDeRetorno == 9000) {
        // On code 9000 the coupon returned in field 5 replaces the contents of FCFe, so a sale
        // being built there is lost after a successful test.
        FCFe.SetXMLString(platform::DecodeBase64(CampoDoRetorno(5)));
        if (FConfigArquivos.SalvarCFe)
            FCFe.SaveToFile(CalcCFeNomeArq(FConfigArquivos.PastaCFeVenda(), "", "-teste", ".xml"));
    }
    return resultado;
}

// Both codes are masked in the log text only; the driver receives them unmasked.
std::string TDAZoSAT::TrocarCodigoDeAtivacao(const std::string& codigoDeAtivacaoOuEmergencia, int32_t opcao,
                                             const std::string& novoCodigo) {
    return Executar("TrocarCodigoDeAtivacao",
                    "TrocarCodigoDeAtivacao(" + MascararSegredo(codigoDeAtivacaoOuEmergencia) + ", " +
                        std::to_string(opcao) + ", " + MascararSegredo(novoCodigo) + " )",
                    [&] { return FSAT->TrocarCodigoDeAtivacao(codigoDeAtivacaoOuEmergencia, opcao, novoCodigo); });
}

}  // namespace quorlen::sat
