/*
 * Base behaviour shared by the device drivers. Each command here ends in NaoImplementado, so a
 * driver supports exactly the commands it overrides, and calling another raises an error that
 * names the model. A driver's LoadDLLFunctions is expected to call BindDLLFunction once per
 * export; the first call opens the library and later ones reuse its handle. Settings are read from
 * the owner whenever they are needed, not copied into the driver.
 */
#include "fiscal/cfe_sat/sat/SATClass.h"

#include <filesystem>
#include <system_error>

#include "fiscal/cfe_sat/sat/SAT.h"
#include "fiscal/cfe_sat/sat/SATErro.h"

namespace quorlen::sat {

TDAZoSATClass::TDAZoSATClass(TDAZoSAT& AOwner) : TDAZoComponent(&AOwner), FOwner(AOwner) {}

std::string TDAZoSATClass::ModeloStr() const { return "Não Definido"; }

// Inicializar ends up here when a driver has no override, so the base class cannot be initialised:
// it raises instead of running with no functions bound.
void TDAZoSATClass::LoadDLLFunctions() { NaoImplementado("LoadDLLFunctions"); }

// Closes the library only. Pointers filled by BindDLLFunction keep their old values, so a driver
// has to empty its own, or the next bind will skip them as already filled.
void TDAZoSATClass::FreeDLLFunctions() { FBiblioteca.Close(); }

void TDAZoSATClass::BindDLLFunction(const std::string& NomeFuncao, void*& Ponteiro) {
    // A filled pointer counts as bound, which makes a repeated call cheap and keeps it from
    // touching the library.
    if (Ponteiro != nullptr) return;
    const std::string biblioteca = LerNomeDLL();
    std::error_code erro;
    // Only a name with a '/' is checked on disk; a bare "libsat.so" goes to Open as it is. The
    // error_code overload returns false instead of throwing, so a path that cannot be queried is
    // also reported as not found.
    if (biblioteca.find('/') != std::string::npos && !std::filesystem::exists(biblioteca, erro))
        throw EDAZoSATErro("Arquivo não encontrado: " + biblioteca);

    if (!FBiblioteca.IsOpen() && !FBiblioteca.Open(biblioteca)) {
        FOwner.DoLog("  " + FBiblioteca.Error());
        ErroCarregarFuncao(NomeFuncao);
    }
    Ponteiro = FBiblioteca.Symbol(NomeFuncao);
    if (Ponteiro == nullptr) {
        FOwner.DoLog("  " + FBiblioteca.Error());
        ErroCarregarFuncao(NomeFuncao);
    }
}

std::string TDAZoSATClass::LerNomeDLL() const { return FOwner.NomeDLL(); }
std::string TDAZoSATClass::LerCodigoDeAtivacao() const { return FOwner.codigoDeAtivacao(); }
int32_t TDAZoSATClass::LerNumeroSessao() const { return FOwner.numeroSessao(); }

// ModeloStr is virtual, so the message carries the name of the derived driver even though it is
// raised from the base.
void TDAZoSATClass::NaoImplementado(const std::string& Operacao) const {
    throw EDAZoSATErro("Procedure: " + Operacao + " \r\n não implementada para o SAT: " + ModeloStr());
}

void TDAZoSATClass::ErroCarregarFuncao(const std::string& NomeFuncao) const {
    throw EDAZoSATErro("Erro ao carregar a função: " + NomeFuncao + " na Biblioteca: " + LerNomeDLL());
}

// The commands below need no return statement because NaoImplementado is [[noreturn]] and leaves
// by exception.
std::string TDAZoSATClass::AssociarAssinatura(const std::string&, const std::string&) {
    NaoImplementado("AssociarAssinatura");
}
std::string TDAZoSATClass::AtivarSAT(int32_t, const std::string&, int32_t) { NaoImplementado("AtivarSAT"); }
std::string TDAZoSATClass::AtualizarSoftwareSAT() { NaoImplementado("AtualizarSoftwareSAT"); }
std::string TDAZoSATClass::BloquearSAT() { NaoImplementado("BloquearSAT"); }
std::string TDAZoSATClass::CancelarUltimaVenda(const std::string&, const std::string&) {
    NaoImplementado("CancelarUltimaVenda");
}
std::string TDAZoSATClass::ComunicarCertificadoICPBRASIL(const std::string&) {
    NaoImplementado("ComunicarCertificadoICPBRASIL");
}
std::string TDAZoSATClass::ConfigurarInterfaceDeRede(const std::string&) {
    NaoImplementado("ConfigurarInterfaceDeRede");
}
std::string TDAZoSATClass::ConsultarNumeroSessao(int32_t) { NaoImplementado("ConsultarNumeroSessao"); }
std::string TDAZoSATClass::ConsultarSAT() { NaoImplementado("ConsultarSAT"); }
std::string TDAZoSATClass::ConsultarStatusOperacional() { NaoImplementado("ConsultarStatusOperacional"); }
std::string TDAZoSATClass::DesbloquearSAT() { NaoImplementado("DesbloquearSAT"); }
std::string TDAZoSATClass::EnviarDadosVenda(const std::string&) { NaoImplementado("EnviarDadosVenda"); }
std::string TDAZoSATClass::ExtrairLogs() { NaoImplementado("ExtrairLogs"); }
std::string TDAZoSATClass::TesteFimAFim(const std::string&) { NaoImplementado("TesteFimAFim"); }
std::string TDAZoSATClass::TrocarCodigoDeAtivacao(const std::string&, int32_t, const std::string&) {
    NaoImplementado("TrocarCodigoDeAtivacao");
}
std::string TDAZoSATClass::ConsultarUltimaSessaoFiscal() { NaoImplementado("ConsultarUltimaSessaoFiscal"); }

}  // namespace quorlen::sat
