/*
 * Sends SAT commands to a device library through function pointers bound at run time.
 * LoadDLLFunctions fills FFuncoes from the names in kNomes; a command then goes through
 * ChamarComCodigo, which puts the activation code first, or straight to Chamar, which adds the
 * session number, makes the call and decodes the reply. The names, the enum Funcao and the pointer
 * array share one index, so their orders must change together.
 */
#include "fiscal/cfe_sat/sat/drivers/SATDinamico.h"

#include <cstdint>
#include <string_view>

#include "fiscal/cfe_sat/sat/SAT.h"
#include "platform/CodePage.h"

namespace quorlen::sat {

namespace {

// Entry i names the export held in FFuncoes[i]: index 0 is AssociarAssinatura and index 15 the
// optional ConsultarUltimaSessaoFiscal.
constexpr std::string_view kNomes[] = {
    "AssociarAssinatura",
    "AtivarSAT",
    "AtualizarSoftwareSAT",
    "BloquearSAT",
    "CancelarUltimaVenda",
    "ComunicarCertificadoICPBRASIL",
    "ConfigurarInterfaceDeRede",
    "ConsultarNumeroSessao",
    "ConsultarSAT",
    "ConsultarStatusOperacional",
    "DesbloquearSAT",
    "EnviarDadosVenda",
    "ExtrairLogs",
    "TesteFimAFim",
    "TrocarCodigoDeAtivacao",
    "ConsultarUltimaSessaoFiscal",
};

// A plain text in the device's code page; the bytes live as long as the
// string returned.
std::string Texto(const std::string& utf8) { return platform::Utf8ToWindows1252(utf8); }

// What the program's texts become at the border: a pointer to their bytes.
const char* C(const std::string& bytes) { return bytes.c_str(); }
// Integers pass unchanged. The overload lets Chamar apply C to a mix of texts and numbers and
// derive the export's parameter types from the results.
int32_t C(int32_t valor) { return valor; }

}  // namespace

void TDAZoSATDinamico::LoadDLLFunctions() {
    try {
        // The bound is the index of the optional export, 15, so this loop covers the required
        // ones, 0 to 14.
        for (size_t i = 0; i < fConsultarUltimaSessaoFiscal; ++i) BindDLLFunction(std::string(kNomes[i]), FFuncoes[i]);
    } catch (...) {
        FreeDLLFunctions();
        throw;
    }
    try {
        BindDLLFunction(std::string(kNomes[fConsultarUltimaSessaoFiscal]), FFuncoes[fConsultarUltimaSessaoFiscal]);
    } catch (const EDAZoSATErro&) {
        // Only EDAZoSATErro counts as a missing export; the null slot makes Chamar report it when
        // the command is used.
        FFuncoes[fConsultarUltimaSessaoFiscal] = nullptr;
    }
}

void TDAZoSATDinamico::FreeDLLFunctions() {
    TDAZoSATClass::FreeDLLFunctions();
    // Addresses into a library given back must not be called, so the slots return to null, which
    // Chamar and FuncaoCarregada test.
    FFuncoes.fill(nullptr);
}

bool TDAZoSATDinamico::FuncaoCarregada(const std::string& NomeFuncao) const {
    for (size_t i = 0; i < kFuncoes; ++i)
        if (kNomes[i] == NomeFuncao) return FFuncoes[i] != nullptr;
    return false;
}

template <class... Args>
std::string TDAZoSATDinamico::Chamar(Funcao funcao, Args... args) {
    if (FFuncoes[funcao] == nullptr) ErroCarregarFuncao(std::string(kNomes[funcao]));
    using Assinatura = const char* (*)(int32_t, decltype(C(args))...);
    // The cast takes its signature from the arguments, so their types and order must match the
    // export exactly. AtivarSAT gives (int32_t, int32_t, const char*, const char*, int32_t), the
    // first being the session. The texts are by-value parameters of Chamar, which keeps their
    // bytes alive during the call.
    const char* resposta = reinterpret_cast<Assinatura>(FFuncoes[funcao])(LerNumeroSessao(), C(args)...);
    // A null answer is decoded as an empty text.
    return FOwner.Config().DecodificarResposta(resposta ? resposta : "");
}

template <class... Args>
std::string TDAZoSATDinamico::ChamarComCodigo(Funcao funcao, Args... args) {
    return Chamar(funcao, Texto(LerCodigoDeAtivacao()), args...);
}

std::string TDAZoSATDinamico::AssociarAssinatura(const std::string& CNPJvalue, const std::string& assinaturaCNPJs) {
    return ChamarComCodigo(fAssociarAssinatura, Texto(CNPJvalue), Texto(assinaturaCNPJs));
}

std::string TDAZoSATDinamico::AtivarSAT(int32_t subComando, const std::string& CNPJ, int32_t cUF) {
    // The sub-command stands before the activation code in this export.
    return Chamar(fAtivarSAT, subComando, Texto(LerCodigoDeAtivacao()), Texto(CNPJ), cUF);
}

std::string TDAZoSATDinamico::AtualizarSoftwareSAT() { return ChamarComCodigo(fAtualizarSoftwareSAT); }
std::string TDAZoSATDinamico::BloquearSAT() { return ChamarComCodigo(fBloquearSAT); }

std::string TDAZoSATDinamico::CancelarUltimaVenda(const std::string& chave, const std::string& dadosCancelamento) {
    return ChamarComCodigo(fCancelarUltimaVenda, Texto(chave), dadosCancelamento);
}

std::string TDAZoSATDinamico::ComunicarCertificadoICPBRASIL(const std::string& certificado) {
    return ChamarComCodigo(fComunicarCertificadoICPBRASIL, Texto(certificado));
}

std::string TDAZoSATDinamico::ConfigurarInterfaceDeRede(const std::string& dadosConfiguracao) {
    return ChamarComCodigo(fConfigurarInterfaceDeRede, dadosConfiguracao);
}

std::string TDAZoSATDinamico::ConsultarNumeroSessao(int32_t cNumeroDeSessao) {
    // Two sessions travel here: Chamar adds the command's own, and cNumeroDeSessao is the one
    // being asked about.
    return ChamarComCodigo(fConsultarNumeroSessao, cNumeroDeSessao);
}

// The one command sent without an activation code.
std::string TDAZoSATDinamico::ConsultarSAT() { return Chamar(fConsultarSAT); }
std::string TDAZoSATDinamico::ConsultarStatusOperacional() { return ChamarComCodigo(fConsultarStatusOperacional); }
std::string TDAZoSATDinamico::DesbloquearSAT() { return ChamarComCodigo(fDesbloquearSAT); }

std::string TDAZoSATDinamico::EnviarDadosVenda(const std::string& dadosVenda) {
    return ChamarComCodigo(fEnviarDadosVenda, dadosVenda);
}

std::string TDAZoSATDinamico::ExtrairLogs() { return ChamarComCodigo(fExtrairLogs); }

std::string TDAZoSATDinamico::TesteFimAFim(const std::string& dadosVenda) {
    return ChamarComCodigo(fTesteFimAFim, dadosVenda);
}

std::string TDAZoSATDinamico::TrocarCodigoDeAtivacao(const std::string& codigoDeAtivacaoOuEmergencia, int32_t opcao,
                                                     const std::string& novoCodigo) {
    // An empty argument means the configured code. Chamar is used directly because ChamarComCodigo
    // would insert the configured code even when another was given.
    const std::string codigo =
        codigoDeAtivacaoOuEmergencia.empty() ? LerCodigoDeAtivacao() : codigoDeAtivacaoOuEmergencia;
    return Chamar(fTrocarCodigoDeAtivacao, Texto(codigo), opcao, Texto(novoCodigo), Texto(novoCodigo));
}

std::string TDAZoSATDinamico::ConsultarUltimaSessaoFiscal() { return ChamarComCodigo(fConsultarUltimaSessaoFiscal); }

}  // namespace quorlen::sat
