/*
 * Creates the component's service objects and chains them into two operations, voiding a number
 * range and sending a batch. Parameters and results stay in the service objects, so each call
 * works on the same instances as the one before. A failed run goes to that service's
 * GerarException, and false is returned only if that call comes back.
 */
#include "fiscal/nfe_component/webservices/WebServices.h"

#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/componente/NFeException.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

// The document set and event batch are fetched from AOwner here, so the owner must have built both
// already.
TWebServices::TWebServices(TDAZoNFe* AOwner)
    : DAZoNFe(AOwner),
      FStatusServico(std::make_unique<TNFeStatusServico>(AOwner)),
      FEnviar(std::make_unique<TNFeRecepcao>(AOwner, AOwner->NotasFiscais())),
      FRetorno(std::make_unique<TNFeRetRecepcao>(AOwner, AOwner->NotasFiscais())),
      FRecibo(std::make_unique<TNFeRecibo>(AOwner, AOwner->NotasFiscais())),
      FConsulta(std::make_unique<TNFeConsulta>(AOwner, AOwner->NotasFiscais())),
      FInutilizacao(std::make_unique<TNFeInutilizacao>(AOwner)),
      FConsultaCadastro(std::make_unique<TNFeConsultaCadastro>(AOwner)),
      FEnvEvento(std::make_unique<TNFeEnvEvento>(AOwner, AOwner->EventoNFe())),
      FAdministrarCSCNFCe(std::make_unique<TAdministrarCSCNFCe>(AOwner)),
      FDistribuicaoDFe(std::make_unique<TDistribuicaoDFe>(AOwner)),
      FEnvioWebService(std::make_unique<TNFeEnvioWebService>(AOwner)) {}

// The explicit resets free the services in declaration order; left to the members' own
// destruction, they would go in reverse.
TWebServices::~TWebServices() {
    FStatusServico.reset();
    FEnviar.reset();
    FRetorno.reset();
    FRecibo.reset();
    FConsulta.reset();
    FInutilizacao.reset();
    FConsultaCadastro.reset();
    FEnvEvento.reset();
    FAdministrarCSCNFCe.reset();
    FDistribuicaoDFe.reset();
    FEnvioWebService.reset();
}

bool TWebServices::Inutiliza(const std::string& ACNPJ, const std::string& AJustificativa, int Ano, int Modelo,
                             int Serie, int NumeroInicial, int NumeroFinal) {
    const std::string digitos = platform::OnlyNumber(ACNPJ);
    // Checked before any field is assigned, so a refused number leaves the voiding service as it
    // was.
    if (!common::CNPJouCPFValido(digitos)) throw EDAZoNFeException("CNPJ: " + digitos + ", inválido.");

    TNFeInutilizacao& inutilizacao = *FInutilizacao;
    inutilizacao.CNPJ = digitos;
    inutilizacao.Modelo = Modelo;
    inutilizacao.Serie = Serie;
    inutilizacao.Ano = Ano;
    inutilizacao.NumeroInicial = NumeroInicial;
    inutilizacao.NumeroFinal = NumeroFinal;
    inutilizacao.SetJustificativa(AJustificativa);

    if (inutilizacao.Executar()) return true;
    inutilizacao.GerarException(inutilizacao.Msg);
    return false;
}

bool TWebServices::Envia(const std::string& ALote, bool ASincrono, bool AZipado) {
    // Both services are cleared up front, since a final synchronous answer returns without running
    // Retorno.
    Enviar().Clear();
    Retorno().Clear();
    Enviar().SetLote(ALote);
    Enviar().Sincrono = ASincrono;
    Enviar().Zipado = AZipado;
    if (!Enviar().Executar()) {
        Enviar().GerarException(Enviar().Msg);
        return false;
    }
    // The mode the batch went in: an NFC-e goes synchronously whatever was asked.
    if (Enviar().Sincrono && (Enviar().Recibo().empty() || Enviar().cStat() != 103)) return true;

    // Reached for an asynchronous batch, or for a synchronous one answered with cStat 103 and a
    // receipt; a synchronous 104 has already returned true, even with a receipt.
    Retorno().SetRecibo(Enviar().Recibo());
    if (!Retorno().Executar()) {
        Retorno().GerarException(Retorno().Msg);
        return false;
    }
    return true;
}

bool TWebServices::Envia(int64_t ALote, bool ASincrono, bool AZipado) {
    // The number gets no padding: 15 becomes "15".
    return Envia(std::to_string(ALote), ASincrono, AZipado);
}

}  // namespace quorlen::nfecomp
