#pragma once
// The drivers of a device library: TDAZoSATDinamico_cdecl and
// TDAZoSATDinamico_stdcall bind the library named by the component's NomeDLL
// at Inicializar and call one export per command. On x86-64 Linux there is a
// single calling convention, so the two share this implementation and differ
// only in their model name.
//
// What crosses the border: the session number and integers as int32_t;
// texts as zero-terminated bytes, in Windows-1252 (the device's code page),
// except the XML payloads (sale, cancellation, network configuration), which
// go as the UTF-8 they declare. The answer belongs to the library: it is
// copied at once and decoded from the configured code page (0: Windows-1252).
#include <array>
#include <cstddef>
#include <string>

#include "fiscal/cfe_sat/sat/SATClass.h"

namespace quorlen::sat {

class TDAZoSATDinamico : public TDAZoSATClass {
public:
    using TDAZoSATClass::TDAZoSATClass;

    // Binds the fifteen required exports in their order, stopping at the
    // first missing one (nothing stays bound then), and then
    // ConsultarUltimaSessaoFiscal, which a library may lack.
    void LoadDLLFunctions() override;
    // Empties every pointer and gives the library back.
    void FreeDLLFunctions() override;
    // True when the export is bound now.
    bool FuncaoCarregada(const std::string& NomeFuncao) const;

    std::string AssociarAssinatura(const std::string& CNPJvalue, const std::string& assinaturaCNPJs) override;
    std::string AtivarSAT(int32_t subComando, const std::string& CNPJ, int32_t cUF) override;
    std::string AtualizarSoftwareSAT() override;
    std::string BloquearSAT() override;
    std::string CancelarUltimaVenda(const std::string& chave, const std::string& dadosCancelamento) override;
    std::string ComunicarCertificadoICPBRASIL(const std::string& certificado) override;
    std::string ConfigurarInterfaceDeRede(const std::string& dadosConfiguracao) override;
    std::string ConsultarNumeroSessao(int32_t cNumeroDeSessao) override;
    std::string ConsultarSAT() override;
    std::string ConsultarStatusOperacional() override;
    std::string DesbloquearSAT() override;
    std::string EnviarDadosVenda(const std::string& dadosVenda) override;
    std::string ExtrairLogs() override;
    std::string TesteFimAFim(const std::string& dadosVenda) override;
    // novoCodigo goes twice, as the new code and its confirmation.
    std::string TrocarCodigoDeAtivacao(const std::string& codigoDeAtivacaoOuEmergencia, int32_t opcao,
                                       const std::string& novoCodigo) override;
    // Raises "Erro ao carregar a função" when the library lacks it.
    std::string ConsultarUltimaSessaoFiscal() override;

private:
    // The exports in binding order; the last one is optional.
    enum Funcao : size_t {
        fAssociarAssinatura,
        fAtivarSAT,
        fAtualizarSoftwareSAT,
        fBloquearSAT,
        fCancelarUltimaVenda,
        fComunicarCertificadoICPBRASIL,
        fConfigurarInterfaceDeRede,
        fConsultarNumeroSessao,
        fConsultarSAT,
        fConsultarStatusOperacional,
        fDesbloquearSAT,
        fEnviarDadosVenda,
        fExtrairLogs,
        fTesteFimAFim,
        fTrocarCodigoDeAtivacao,
        fConsultarUltimaSessaoFiscal,
        kFuncoes
    };

    // Calls the export with the session number first, under the signature
    // given, and decodes the answer.
    template <class... Args>
    std::string Chamar(Funcao funcao, Args... args);
    // The export's session and activation-code pair, then the command's own arguments.
    template <class... Args>
    std::string ChamarComCodigo(Funcao funcao, Args... args);

    std::array<void*, kFuncoes> FFuncoes{};
};

class TDAZoSATDinamico_cdecl final : public TDAZoSATDinamico {
public:
    using TDAZoSATDinamico::TDAZoSATDinamico;
    std::string ModeloStr() const override { return "Emulador_SAT_Dinamico_cdecl"; }
};

class TDAZoSATDinamico_stdcall final : public TDAZoSATDinamico {
public:
    using TDAZoSATDinamico::TDAZoSATDinamico;
    std::string ModeloStr() const override { return "Emulador_SAT_Dinamico"; }
};

}  // namespace quorlen::sat
