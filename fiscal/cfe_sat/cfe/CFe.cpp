/*
 * Moves one coupon between memory and XML text, and resets it. Reading decodes the text first and
 * then hands it, with its structure, to TCFeR; generation runs a new TCFeW with this document's
 * options. Clear builds on ClearSessao, which resets the data of one sale.
 */
#include "fiscal/cfe_sat/cfe/CFe.h"

#include <utility>

#include "fiscal/cfe_sat/cfe/CFeR.h"
#include "fiscal/cfe_sat/cfe/CFeW.h"
#include "fiscal/common/xml/XmlTextoDeclaracao.h"
#include "platform/XmlEncoding.h"

namespace quorlen::sat {

TCFe::TCFe() {
    Clear();
}

void TCFe::Clear() {
    infCFe.Clear();
    ide.Clear();
    Emit.Clear();
    ClearSessao();
}

void TCFe::ClearSessao() {
    EsquecerTexto();
    ide.ClearSessao();
    Dest.Clear();
    Entrega.Clear();
    Det.Clear();
    Total.Clear();
    Pagto.Clear();
    InfAdic.Clear();
    obsFisco.Clear();
    signature.Clear();
}

void TCFe::SetXMLString(std::string AValue) {
    std::string texto = platform::DecodeXml(std::move(AValue));
    const common::TTextoLeitor documento(common::RetirarDeclaracaoUTF8(texto));
    SetXMLString(std::move(texto), documento);
}

void TCFe::SetXMLString(std::string AValue, const common::TTextoLeitor& documento) {
    LerTexto<TCFeR>(std::move(AValue), documento);
}

std::string TCFe::GerarXML(bool ApenasTagsAplicacao) {
    TCFeW escritor(*this);
    CopiarOpcoes(escritor.Gerador.Opcoes);
    escritor.Opcoes.AjustarTagNro = AjustarTagNro;
    escritor.GerarXml(ApenasTagsAplicacao);
    // Assigned only once the writer has finished, so an exception during generation leaves the
    // earlier text in place.
    FXMLOriginal = common::DeclararUTF8(escritor.Gerador.ArquivoFormatoXML);
    return FXMLOriginal;
}

}  // namespace quorlen::sat
