// A SAT device for the tests, built as a shared library that the SAT
// component loads like a vendor's: the same exports with the same arguments,
// answers in the device's "|"-separated form, texts in Windows-1252.
//
// What the device answers:
// - every command answers its success code with the session it was given;
//   a sale (06000) and a cancellation (07000) carry the coupon in base64 at
//   field 6, the end-to-end test (09000) and the log (15000) at field 5, the
//   status (10000) has 28 fields;
// - every answer but that of ConsultarNumeroSessao is kept under its session,
//   and ConsultarNumeroSessao gives it back (11003 for a session it never saw);
//   ConsultarUltimaSessaoFiscal gives back the last sale or cancellation;
// - the answer lives in a static buffer until the next call.
//
// What the tests control, through the Emulator_ exports:
// - Emulator_Script: the next call of a command returns the given text
//   instead; the device's own answer is still kept under the session, as
//   when an answer is lost on the way;
// - Emulator_Calls and Emulator_Argument: how often a command was called and
//   the arguments of its last call, exactly as received (integers in decimal);
// - Emulator_Reset: a fresh device.
//
// Built with QUORLEN_SEM_EXTRAIRLOGS or QUORLEN_SEM_ULTIMASESSAO it lacks that
// export, as older device libraries do.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/Base64.h"

// C linkage keeps the plain function name, by which a loader looks the symbol up; default
// visibility keeps it exported even when the library is built with hidden symbols.
#define EMULATOR_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The whole memory of the emulator, so replacing this one object resets everything. Calls,
// arguments and scripts are keyed by the export's exact name, sessions by their number. Nothing
// locks it, so calls must not overlap.
struct Device {
    std::map<std::string, int> calls;
    // Copies, because the caller's buffers may be gone by the time a test asks for them.
    std::map<std::string, std::vector<std::string>> lastArguments;
    std::map<std::string, std::string> scripted;
    // A number used again replaces the answer kept before it.
    std::map<int32_t, std::string> sessions;
    // The complete answer text, session number included; empty until the first sale or
    // cancellation.
    std::string lastFiscal;
    // Owns the text behind the pointer that a command returns.
    std::string answer;
};

// Built on first use and alive as long as the library stays loaded, so its contents carry over
// from one test to the next unless Emulator_Reset is called.
Device& TheDevice() {
    static Device device;
    return device;
}

// A std::string must not be built from a null pointer, so a null argument is recorded as an empty
// text.
std::string Text(const char* value) { return value ? value : ""; }

// Read as binary so the coupon's bytes reach the base64 unchanged. A file that cannot be opened
// gives an empty text, not an error.
std::string Fixture(const char* name) {
    std::ifstream file(std::string(QUORLEN_FIXTURES) + "/cfe/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The device sends its coupon without an XML declaration.
std::string WithoutDeclaration(std::string xml) {
    // The 2 steps over the "?>" itself; a line break after the declaration stays in the coupon.
    if (xml.starts_with("<?xml")) xml.erase(0, xml.find("?>") + 2);
    return xml;
}

std::string Base64Of(const std::string& bytes) { return quorlen::platform::EncodeBase64(bytes); }

// Fields 0 and 1 with the separator after them, so the text appended next opens field 2: session
// 87 with "08000" gives "87|08000|". The number is not padded with zeros.
std::string Head(int32_t session, const char* code) { return std::to_string(session) + "|" + code + "|"; }

// Every command ends here. It counts the call, records the arguments, stores the command's own
// answer and only then looks for a script, so a scripted call is counted and remembered like any
// other. The pointer returned is into the device, and the next command or a reset invalidates it.
const char* Answer(const char* function, int32_t session, std::vector<std::string> arguments, std::string own,
                   bool keep = true) {
    Device& device = TheDevice();
    ++device.calls[function];
    device.lastArguments[function] = std::move(arguments);
    // The two session queries pass keep as false; otherwise their reply would overwrite the answer
    // stored under the number they were called with.
    if (keep) device.sessions[session] = own;
    const auto script = device.scripted.find(function);
    if (script != device.scripted.end()) {
        device.answer = script->second;
        // Erased only after the copy above, since erasing destroys the text; from the next call on
        // the device answers for itself again.
        device.scripted.erase(script);
    } else {
        device.answer = own;
    }
    return device.answer.c_str();
}

// For commands that take just a session and an activation code. The "0000" fills field 2, which
// puts the message at field 3.
const char* Simple(const char* function, int32_t session, const char* codigo, const char* code,
                   const char* message) {
    return Answer(function, session, {std::to_string(session), Text(codigo)},
                  Head(session, code) + "0000|" + message + "|||");
}

const std::string kCoupon = "CFe35240327345678000162599000040190000877304216";

}  // namespace

// Pointers obtained earlier from a command or from Emulator_Argument must not be used after this.
EMULATOR_EXPORT void Emulator_Reset() { TheDevice() = Device(); }

// Holds one pending answer per command: scripting it twice before a call leaves the second. A null
// answer scripts an empty text and does not withdraw the script. A name that matches no export is
// simply never used.
EMULATOR_EXPORT void Emulator_Script(const char* function, const char* answer) {
    TheDevice().scripted[Text(function)] = Text(answer);
}

EMULATOR_EXPORT int Emulator_Calls(const char* function) {
    // find, unlike the index operator, adds no entry for a command that was merely asked about.
    const auto found = TheDevice().calls.find(Text(function));
    return found == TheDevice().calls.end() ? 0 : found->second;
}

// Index 0 is the session number, so the sale data of EnviarDadosVenda is at index 2. Null means
// the command was not called or has no such argument, while an argument received as null comes
// back as "". The pointer holds until the same command is called again or the device is reset.
EMULATOR_EXPORT const char* Emulator_Argument(const char* function, int index) {
    const auto found = TheDevice().lastArguments.find(Text(function));
    // The negative index is ruled out before the cast to size_t, which would turn it into a huge
    // number.
    if (found == TheDevice().lastArguments.end() || index < 0 ||
        index >= static_cast<int>(found->second.size()))
        return nullptr;
    return found->second[static_cast<size_t>(index)].c_str();
}

EMULATOR_EXPORT const char* AssociarAssinatura(int32_t numeroSessao, const char* codigoDeAtivacao,
                                                const char* CNPJvalue, const char* assinaturaCNPJs) {
    return Answer("AssociarAssinatura", numeroSessao,
                  {std::to_string(numeroSessao), Text(codigoDeAtivacao), Text(CNPJvalue), Text(assinaturaCNPJs)},
                  Head(numeroSessao, "13000") + "0000|Assinatura do AC Registrada|||");
}

// Activation leaves no mark on the device: the other commands succeed without it. The base64 text
// lands at field 6.
EMULATOR_EXPORT const char* AtivarSAT(int32_t numeroSessao, int subComando, const char* codigoDeAtivacao,
                                       const char* CNPJ, int cUF) {
    return Answer("AtivarSAT", numeroSessao,
                  {std::to_string(numeroSessao), std::to_string(subComando), Text(codigoDeAtivacao), Text(CNPJ),
                   std::to_string(cUF)},
                  Head(numeroSessao, "04000") + "0000|Ativado corretamente|||" + Base64Of("CSR do equipamento"));
}

EMULATOR_EXPORT const char* AtualizarSoftwareSAT(int32_t numeroSessao, const char* codigoDeAtivacao) {
    return Simple("AtualizarSoftwareSAT", numeroSessao, codigoDeAtivacao, "14000", "Software Atualizado com Sucesso");
}

// Blocking is only answered, not applied; a sale sent afterwards still succeeds.
EMULATOR_EXPORT const char* BloquearSAT(int32_t numeroSessao, const char* codigoDeAtivacao) {
    return Simple("BloquearSAT", numeroSessao, codigoDeAtivacao, "16000", "Equipamento SAT bloqueado com sucesso.");
}

EMULATOR_EXPORT const char* DesbloquearSAT(int32_t numeroSessao, const char* codigoDeAtivacao) {
    return Simple("DesbloquearSAT", numeroSessao, codigoDeAtivacao, "17000",
                  "Equipamento SAT desbloqueado com sucesso.");
}

EMULATOR_EXPORT const char* CancelarUltimaVenda(int32_t numeroSessao, const char* codigoDeAtivacao,
                                                 const char* chave, const char* dadosCancelamento) {
    // The key and the cancellation data are recorded but not compared with any earlier sale, so
    // the answer differs only in its session number. The literal is split after \xfa because the
    // "d" that follows is a hex digit and would be read as part of the escape. The empty field 10
    // keeps the last text at field 11, as in a sale.
    std::string own = Head(numeroSessao, "07000") +
                      "0000|Cupom cancelado com sucesso + conte\xfa" "do CF-e-SAT cancelado.|||" +
                      Base64Of(Fixture("CFeCanc-dispositivo.xml")) + "|20240305153012|" +
                      "CFe35240347382916000117590001234560001231234561|37.90||cXJjb2RlIHNpZ25hdHVyZQ==";
    // Set apart from the script, so a cancellation whose answer was replaced still counts as the
    // last fiscal one.
    TheDevice().lastFiscal = own;
    return Answer("CancelarUltimaVenda", numeroSessao,
                  {std::to_string(numeroSessao), Text(codigoDeAtivacao), Text(chave), Text(dadosCancelamento)},
                  own);
}

EMULATOR_EXPORT const char* ComunicarCertificadoICPBRASIL(int32_t numeroSessao, const char* codigoDeAtivacao,
                                                           const char* certificado) {
    return Answer("ComunicarCertificadoICPBRASIL", numeroSessao,
                  {std::to_string(numeroSessao), Text(codigoDeAtivacao), Text(certificado)},
                  Head(numeroSessao, "05000") + "0000|Certificado transmitido com sucesso|||");
}

EMULATOR_EXPORT const char* ConfigurarInterfaceDeRede(int32_t numeroSessao, const char* codigoDeAtivacao,
                                                       const char* dadosConfiguracao) {
    return Answer("ConfigurarInterfaceDeRede", numeroSessao,
                  {std::to_string(numeroSessao), Text(codigoDeAtivacao), Text(dadosConfiguracao)},
                  Head(numeroSessao, "12000") + "0000|Rede Configurada com Sucesso|||");
}

EMULATOR_EXPORT const char* ConsultarNumeroSessao(int32_t numeroSessao, const char* codigoDeAtivacao,
                                                   int cNumeroDeSessao) {
    const auto kept = TheDevice().sessions.find(cNumeroDeSessao);
    // A kept answer is returned whole, with its original number: asking in session 101 for sale 87
    // gives "87|06000|...", but for an unknown session "101|11003|...".
    std::string own = kept != TheDevice().sessions.end()
                          ? kept->second
                          : Head(numeroSessao, "11003") + "Sess\xe3o n\xe3o existe|||";
    return Answer("ConsultarNumeroSessao", numeroSessao,
                  {std::to_string(numeroSessao), Text(codigoDeAtivacao), std::to_string(cNumeroDeSessao)},
                  std::move(own), false);
}

// Takes no activation code, so the session is its only recorded argument. There is no "0000" here,
// and the message sits at field 2.
EMULATOR_EXPORT const char* ConsultarSAT(int32_t numeroSessao) {
    return Answer("ConsultarSAT", numeroSessao, {std::to_string(numeroSessao)},
                  Head(numeroSessao, "08000") + "SAT em opera\xe7\xe3o|||");
}

EMULATOR_EXPORT const char* ConsultarStatusOperacional(int32_t numeroSessao, const char* codigoDeAtivacao) {
    // The readings are fixed, whatever was sold before. They fill fields 5 to 27, and adjacent
    // literals join with nothing between them, so each line but the last must end in its own
    // separator.
    return Answer("ConsultarStatusOperacional", numeroSessao, {std::to_string(numeroSessao), Text(codigoDeAtivacao)},
                  Head(numeroSessao, "10000") +
                      "Resposta com Sucesso.|||900004019|IPFIX|192.168.0.20|00:1A:2B:3C:4D:5E|255.255.255.0|"
                      "192.168.0.1|8.8.8.8|8.8.4.4|CONECTADO|MEDIO|4 Gbytes|12 Mbytes|20240315101530|01.00.00|"
                      "0.08|000087|000001|000087|20240315101530|20240315101000|20230101000000|20280101000000|0");
}

EMULATOR_EXPORT const char* EnviarDadosVenda(int32_t numeroSessao, const char* codigoDeAtivacao,
                                              const char* dadosVenda) {
    // The sale data is recorded but not read: the coupon comes from the fixture and the total is
    // 147.48 whatever was sent.
    std::string own = Head(numeroSessao, "06000") + "0000|Emitido com sucesso + conte\xfa" "do notas.|||" +
                      Base64Of(WithoutDeclaration(Fixture("cfe-dispositivo-assinado.xml"))) + "|20240315101530|" +
                      kCoupon + "|147.48|30291465000100|QUJD";
    TheDevice().lastFiscal = own;
    return Answer("EnviarDadosVenda", numeroSessao,
                  {std::to_string(numeroSessao), Text(codigoDeAtivacao), Text(dadosVenda)}, own);
}

#ifndef QUORLEN_SEM_EXTRAIRLOGS
EMULATOR_EXPORT const char* ExtrairLogs(int32_t numeroSessao, const char* codigoDeAtivacao) {
    // The log is in Windows-1252 before it is encoded, so a reader decodes the base64 first and
    // converts the text second. The encoding also hides the log's own "|" from code that splits
    // the answer into fields.
    return Answer("ExtrairLogs", numeroSessao, {std::to_string(numeroSessao), Text(codigoDeAtivacao)},
                  Head(numeroSessao, "15000") + "Transfer\xeancia completa|||" +
                      Base64Of("20240315101530|SAT|info|Equipamento iniciado\r\n"
                               "20240315101531|SAT|info|Sess\xe3o 000087 conclu\xed" "da\r\n"));
}
#endif

// Returns the same coupon as a sale, one field earlier for lack of the "0000", but leaves
// lastFiscal alone: a test run does not become the last fiscal session. The "000087" is fixed and
// does not follow numeroSessao.
EMULATOR_EXPORT const char* TesteFimAFim(int32_t numeroSessao, const char* codigoDeAtivacao,
                                          const char* dadosVenda) {
    return Answer("TesteFimAFim", numeroSessao,
                  {std::to_string(numeroSessao), Text(codigoDeAtivacao), Text(dadosVenda)},
                  Head(numeroSessao, "09000") + "Emitido com sucesso|||" +
                      Base64Of(WithoutDeclaration(Fixture("cfe-dispositivo-assinado.xml"))) +
                      "|20240315101530|000087|" + kCoupon);
}

// The new code and its confirmation are recorded without being compared, and no command checks the
// activation code later, so success is answered even when the two differ.
EMULATOR_EXPORT const char* TrocarCodigoDeAtivacao(int32_t numeroSessao, const char* codigoDeAtivacaoOuEmergencia,
                                                    int opcao, const char* novoCodigo, const char* confNovoCodigo) {
    return Answer("TrocarCodigoDeAtivacao", numeroSessao,
                  {std::to_string(numeroSessao), Text(codigoDeAtivacaoOuEmergencia), std::to_string(opcao),
                   Text(novoCodigo), Text(confNovoCodigo)},
                  Head(numeroSessao, "18000") + "0000|C\xf3" "digo de ativa\xe7\xe3o alterado com sucesso.|||");
}

#ifndef QUORLEN_SEM_ULTIMASESSAO
EMULATOR_EXPORT const char* ConsultarUltimaSessaoFiscal(int32_t numeroSessao, const char* codigoDeAtivacao) {
    const std::string last = TheDevice().lastFiscal;
    // As with ConsultarNumeroSessao, the reply bears the number of the sale or cancellation; the
    // number of this call appears only when there was none.
    return Answer("ConsultarUltimaSessaoFiscal", numeroSessao, {std::to_string(numeroSessao), Text(codigoDeAtivacao)},
                  last.empty() ? Head(numeroSessao, "11003") + "Nenhuma sess\xe3o fiscal|||" : last, false);
}
#endif
