#include "fiscal/cfe_sat/canc/CFeCanc.h"

#include <utility>

#include "fiscal/cfe_sat/canc/CFeCancR.h"
#include "fiscal/cfe_sat/canc/CFeCancW.h"
#include "fiscal/common/leitura/Leitor.h"

namespace quorlen::sat {

void TCFeCanc::SetXMLString(std::string AValue) {
    const common::TTextoLeitor documento(AValue);
    SetXMLString(std::move(AValue), documento);
}

void TCFeCanc::SetXMLString(std::string AValue, const common::TTextoLeitor& documento) {
    common::RecusarNaPorta(documento);
    TCFeCancR leitor(*this);
    leitor.Leitor.SetArquivo(documento);
    leitor.LerXml();
    FXMLOriginal = std::move(AValue);
}

std::string TCFeCanc::GerarXML(bool ApenasTagsAplicacao) {
    TCFeCancW escritor(*this);
    CopiarOpcoes(escritor.Gerador.Opcoes);
    escritor.GerarXml(ApenasTagsAplicacao);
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
    EsquecerTexto();
    ide.ClearSessao();
    Dest.Clear();
    Total.Clear();
    InfAdic.Clear();
    signature.Clear();
}

}  // namespace quorlen::sat
