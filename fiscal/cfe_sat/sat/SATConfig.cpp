/*
 * Setters and defaults of the component's configuration. The setters do the step that may fail
 * before they store anything, so a refused value leaves the old one in force. DecodificarResposta
 * uses the stored code page on each call, so a change applies from the next answer on.
 */
#include "fiscal/cfe_sat/sat/SATConfig.h"

#include "fiscal/cfe_sat/sat/SAT.h"
#include "fiscal/cfe_sat/sat/SATErro.h"
#include "platform/WindowsCodePages.h"

namespace quorlen::sat {

TDAZoSATConfig::TDAZoSATConfig(TDAZoSAT& AOwner) : TDAZoComponent(&AOwner), FOwner(AOwner) {}

void TDAZoSATConfig::SetPaginaDeCodigo(uint16_t AValue) {
    if (!platform::IconvNameOfCodePage(AValue))
        throw EDAZoSATErro("Página de código não suportada: " + std::to_string(AValue));
    FPaginaDeCodigo = AValue;
}

void TDAZoSATConfig::SetXmlSignLib(nfecomp::TSSLXmlSignLib AValue) {
    FOwner.SSL().SetSSLXmlSignLib(AValue);
    FXmlSignLib = AValue;
}

// Turning UTF-8 off must not discard another page: with 850 set, false keeps 850, while with 65001
// set it goes back to 0.
void TDAZoSATConfig::SetEhUTF8(bool AValue) {
    if (AValue)
        FPaginaDeCodigo = kUTF8;
    else if (FPaginaDeCodigo == kUTF8)
        FPaginaDeCodigo = 0;
}

std::string TDAZoSATConfig::DecodificarResposta(const std::string& bytes) const {
    return platform::CodePageToUtf8(bytes, FPaginaDeCodigo);
}

// These values repeat the member initialisers in the class, so a changed default has to be changed
// in both places.
void TDAZoSATConfig::Clear() {
    infCFe_versaoDadosEnt = 0.07;
    ide_CNPJ.clear();
    ide_numeroCaixa = 0;
    ide_tpAmb = common::TpcnTipoAmbiente::taHomologacao;
    emit_CNPJ.clear();
    emit_IE.clear();
    emit_IM.clear();
    emit_cRegTrib = common::TpcnRegTrib::RTSimplesNacional;
    emit_cRegTribISSQN = common::TpcnRegTribISSQN::RTISSMicroempresaMunicipal;
    emit_indRatISSQN = common::TpcnindRatISSQN::irSim;
    ArqSchema.clear();
    // The setting alone, as a new configuration has it; the SSL keeps its back end.
    FXmlSignLib = nfecomp::TSSLXmlSignLib::xsNone;
}

}  // namespace quorlen::sat
