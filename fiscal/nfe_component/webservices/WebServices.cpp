#include "fiscal/nfe_component/webservices/WebServices.h"

#include "fiscal/common/ValidadoresCampos.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/componente/NFeException.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

TWebServices::TWebServices(TDAZoNFe* AOwner)
    : DAZoNFe(AOwner),
      FConsulta(std::make_unique<TNFeConsulta>(AOwner, AOwner->NotasFiscais())),
      FInutilizacao(std::make_unique<TNFeInutilizacao>(AOwner)),
      FConsultaCadastro(std::make_unique<TNFeConsultaCadastro>(AOwner)),
      FEnvEvento(std::make_unique<TNFeEnvEvento>(AOwner, AOwner->EventoNFe())),
      FAdministrarCSCNFCe(std::make_unique<TAdministrarCSCNFCe>(AOwner)),
      FDistribuicaoDFe(std::make_unique<TDistribuicaoDFe>(AOwner)),
      FEnvioWebService(std::make_unique<TNFeEnvioWebService>(AOwner)) {}

TWebServices::~TWebServices() {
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

}  // namespace quorlen::nfecomp
