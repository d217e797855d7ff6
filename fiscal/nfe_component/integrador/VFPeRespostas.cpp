/*
 * Stores a reply's text and has the reader for its concrete type fill the fields.
 */
#include "fiscal/nfe_component/integrador/VFPeRespostas.h"

#include "fiscal/nfe_component/integrador/VFPeLeitores.h"

namespace quorlen::nfecomp {

template <class TDerivada>
void TRespostaVFPe<TDerivada>::SetXML(std::string XML) {
    // Stored before reading: the Clear that the reader calls puts FXML back.
    FXML = std::move(XML);
    TLeitorVFPe<TDerivada> leitor(static_cast<TDerivada&>(*this));
    leitor.Leitor.SetArquivo(FXML);
    leitor.LerXml();
}

// SetXML is defined only here, so each reply type needs its instantiation to link.
template class TRespostaVFPe<TRespostaPagamento>;
template class TRespostaVFPe<TRespostaStatusPagamento>;
template class TRespostaVFPe<TRespostaVerificarStatusValidador>;
template class TRespostaVFPe<TRetornoRespostaFiscal>;

}  // namespace quorlen::nfecomp
