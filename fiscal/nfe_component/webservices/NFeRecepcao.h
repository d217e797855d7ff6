#pragma once
// TNFeRecepcao: sends the document set as one batch (enviNFe) of at most 50
// NF-e or one NFC-e, the request at most 512,000 characters. An asynchronous
// batch answers with a receipt (true for cStat 103); a synchronous one with
// the protocol itself (true when the batch was processed, 104, and the
// document authorised, 100 or 150), which turns the document into its nfeProc.
// A zipped batch is the gzip of the request's UTF-8 bytes, in base64.
//
// A refusal of the batch that the log handler takes as handled ends the call
// with false, nothing sent.
#include <cstdint>
#include <memory>
#include <string>

#include "fiscal/nfe_component/mensagens/RetConsSitNFe.h"
#include "fiscal/nfe_component/mensagens/RetEnvDFe.h"
#include "fiscal/nfe_component/webservices/NFeServicoLote.h"

namespace quorlen::nfecomp {

class TNFeRecepcao : public TNFeServicoLote {
public:
    TNFeRecepcao(TDAZoNFe* AOwner, TNotasFiscais& ANotasFiscais);

    std::string ClassName() const override { return "TNFeRecepcao"; }
    // The results and both reply readers; Lote, Sincrono and Zipado stay.
    void Clear() override;
    bool Executar() override;

    // Written into idLote as it was set; read back trimmed.
    std::string Lote() const;
    void SetLote(const std::string& AValue) { FLote = AValue; }
    // An NFC-e configuration turns Sincrono on at the start of each call.
    bool Sincrono = false;
    bool Zipado = false;

    // Read back trimmed.
    std::string Recibo() const;
    const std::string& versao() const { return Fversao; }
    common::TpcnTipoAmbiente TpAmb() const { return FRetTpAmb; }
    const std::string& verAplic() const { return FverAplic; }
    int32_t cStat() const { return FcStat; }
    int32_t cUF() const { return FRetcUF; }
    const std::string& xMotivo() const { return FxMotivo; }
    platform::TDateTime dhRecbto() const { return FdhRecbto; }
    int32_t TMed() const { return FTMed; }
    const std::string& Protocolo() const { return FProtocolo; }

protected:
    void IniciarServico() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirParametrosIntegrador() override;
    bool TratarResposta() override;
    void SalvarResposta() override;
    std::string GerarMsgLog() override;
    // The batch; for a synchronous answer the digits of its receipt when it
    // has one ("pro-rec"), else the batch ("pro-lot").
    std::string GerarPrefixoArquivo() override;

private:
    bool RespostaAssincrona() const;
    bool TratarRespostaAssincrona();
    bool TratarRespostaSincrona();
    // GerarException, then the end of the call when the handler took it.
    void Recusar(const std::string& Mensagem);

    std::string FLote;
    std::string FRecibo;
    std::string Fversao;
    common::TpcnTipoAmbiente FRetTpAmb = common::TpcnTipoAmbiente::taHomologacao;
    int32_t FRetcUF = 0;
    std::string FverAplic;
    int32_t FcStat = 0;
    std::string FxMotivo;
    platform::TDateTime FdhRecbto = 0;
    int32_t FTMed = 0;
    std::string FProtocolo;
    std::unique_ptr<TRetConsSitNFe> FRetConsSitNFe;
    std::unique_ptr<TretEnvDFe> FretEnvNFe;
};

}  // namespace quorlen::nfecomp
