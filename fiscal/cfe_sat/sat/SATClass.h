#pragma once
// TDAZoSATClass: the driver through which the SAT component reaches a
// device. The component creates one for its Modelo and frees it when the
// model changes; this base is the driver of no model, whose every operation
// raises "not implemented". Drivers of device libraries bind the library's
// exports through BindDLLFunction, which loads the library once per
// Inicializar and keeps its handle until FreeDLLFunctions.
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/DynLib.h"

namespace quorlen::sat {

class TDAZoSAT;

class TDAZoSATClass : public platform::TDAZoComponent {
public:
    explicit TDAZoSATClass(TDAZoSAT& AOwner);

    // The model's name, "Não Definido" here.
    virtual std::string ModeloStr() const;

    virtual void LoadDLLFunctions();
    // Gives back the handle of the library, unloading it when it was the last.
    virtual void FreeDLLFunctions();
    // Fills an empty pointer with the export of the owner's NomeDLL. A
    // NomeDLL with a folder must name an existing file ("Arquivo não
    // encontrado: "); an export the library lacks empties the pointer and
    // raises "Erro ao carregar a função: ..."; the loader's reason goes to
    // the owner's log.
    void BindDLLFunction(const std::string& NomeFuncao, void*& Ponteiro);

    void Inicializar() { LoadDLLFunctions(); }
    void DesInicializar() { FreeDLLFunctions(); }

    // The device commands: each takes the command's own arguments; the
    // session number and activation code come from the owner. The result is
    // the device's answer as program text.
    virtual std::string AssociarAssinatura(const std::string& CNPJvalue, const std::string& assinaturaCNPJs);
    virtual std::string AtivarSAT(int32_t subComando, const std::string& CNPJ, int32_t cUF);
    virtual std::string AtualizarSoftwareSAT();
    virtual std::string BloquearSAT();
    virtual std::string CancelarUltimaVenda(const std::string& chave, const std::string& dadosCancelamento);
    virtual std::string ComunicarCertificadoICPBRASIL(const std::string& certificado);
    virtual std::string ConfigurarInterfaceDeRede(const std::string& dadosConfiguracao);
    virtual std::string ConsultarNumeroSessao(int32_t cNumeroDeSessao);
    virtual std::string ConsultarSAT();
    virtual std::string ConsultarStatusOperacional();
    virtual std::string DesbloquearSAT();
    virtual std::string EnviarDadosVenda(const std::string& dadosVenda);
    virtual std::string ExtrairLogs();
    virtual std::string TesteFimAFim(const std::string& dadosVenda);
    // An empty first argument stands for the owner's activation code.
    virtual std::string TrocarCodigoDeAtivacao(const std::string& codigoDeAtivacaoOuEmergencia, int32_t opcao,
                                               const std::string& novoCodigo);
    virtual std::string ConsultarUltimaSessaoFiscal();

protected:
    std::string LerNomeDLL() const;
    std::string LerCodigoDeAtivacao() const;
    int32_t LerNumeroSessao() const;
    // EDAZoSATErro "Procedure: <operation> \r\n não implementada para o SAT: <ModeloStr>".
    [[noreturn]] void NaoImplementado(const std::string& Operacao) const;
    // EDAZoSATErro "Erro ao carregar a função: <export> na Biblioteca: <NomeDLL>".
    [[noreturn]] void ErroCarregarFuncao(const std::string& NomeFuncao) const;

    TDAZoSAT& FOwner;

private:
    platform::DynLib FBiblioteca;
};

}  // namespace quorlen::sat
