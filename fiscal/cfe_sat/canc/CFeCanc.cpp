/*
 * Moves a cancellation between its XML text and its fields, through a reader or a writer built for
 * each call on this object.
 */
#include "fiscal/cfe_sat/canc/CFeCanc.h"

#include <utility>

#include "fiscal/cfe_sat/canc/CFeCancR.h"
#include "fiscal/cfe_sat/canc/CFeCancW.h"
#include "platform/XmlEncoding.h"

namespace quorlen::sat {

void TCFeCanc::SetXMLString(std::string AValue) {
    std::string texto = platform::DecodeXml(std::move(AValue));
    const common::TTextoLeitor documento(texto);
    SetXMLString(std::move(texto), documento);
}

void TCFeCanc::SetXMLString(std::string AValue, const common::TTextoLeitor& documento) {
    LerTexto<TCFeCancR>(std::move(AValue), documento);
}

std::string TCFeCanc::GerarXML(bool ApenasTagsAplicacao) {
    TCFeCancW escritor(*this);
    CopiarOpcoes(escritor.Gerador.Opcoes);
    escritor.GerarXml(ApenasTagsAplicacao);
    // After a reduced writing, AsXMLString and SaveToFile give that reduced text until the next
    // generation, reading or clearing.
    FXMLOriginal = escritor.Gerador.ArquivoFormatoXML;
    return FXMLOriginal;
}

void TCFeCanc::Clear() {
    infCFe.Clear();
    ide.Clear();
    Emit.Clear();
    ClearSessao();
}

void TCFeCanc::ClearSessao() {
    // Drops NomeArquivo too, so LoadFromFile sets it after the reading.
    EsquecerTexto();
    ide.ClearSessao();
    Dest.Clear();
    Total.Clear();
    InfAdic.Clear();
    signature.Clear();
}

}  // namespace quorlen::sat
