// The component's batch sending: the checks of the set, signing and
// validating, then the web services' Envia, and the printing of what the
// authority confirmed.
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/webservices/NFeRecepcao.h"
#include "fiscal/nfe_component/webservices/NFeRetRecepcao.h"
#include "fiscal/nfe_component/webservices/WebServices.h"

namespace quorlen::nfecomp {

namespace {

constexpr int kMaximoNFe = 50;

}  // namespace

bool TDAZoNFe::Enviar(const std::string& ALote, bool Imprimir, bool Sincrono, bool Zipado) {
    WebServices().Enviar().Clear();
    WebServices().Retorno().Clear();
    const int quantidade = NotasFiscais().Count();
    if (quantidade <= 0) {
        GerarException("ERRO: Nenhuma NF-e adicionada ao Lote");
        return false;
    }
    if (quantidade > kMaximoNFe) {
        GerarException("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: " +
                       std::to_string(quantidade));
        return false;
    }
    NotasFiscais().Assinar();
    NotasFiscais().Validar();
    const bool enviado = WebServices().Envia(ALote, Sincrono, Zipado);
    if (Imprimir && DANFE())
        for (int i = 0; i < NotasFiscais().Count(); ++i)
            if (NotasFiscais().Items(i).Confirmada()) NotasFiscais().Items(i).Imprimir();
    return enviado;
}

bool TDAZoNFe::Enviar(int64_t ALote, bool Imprimir, bool Sincrono, bool Zipado) {
    return Enviar(std::to_string(ALote), Imprimir, Sincrono, Zipado);
}

}  // namespace quorlen::nfecomp
