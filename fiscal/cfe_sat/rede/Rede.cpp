/*
 * Turns the network settings into XML and back, leaving the format to a short-lived writer or
 * reader bound to this object; the file methods only add loading and saving around the string
 * ones.
 */
#include "fiscal/cfe_sat/rede/Rede.h"

#include "fiscal/cfe_sat/rede/RedeR.h"
#include "fiscal/cfe_sat/rede/RedeW.h"
#include "fiscal/common/leitura/LeitorArquivo.h"
#include "platform/Text.h"

namespace quorlen::sat {

void TRede::Clear() { *this = TRede{}; }

std::string TRede::AsXMLString() const {
    TRedeW escritor(*this);
    escritor.Gerador.Opcoes.IdentarXML = true;
    escritor.Gerador.Opcoes.TamanhoIdentacao = 3;
    escritor.GerarXml();
    return escritor.Gerador.ArquivoFormatoXML;
}

void TRede::SetXMLString(const std::string& AValue) {
    TRedeR leitor(*this);
    leitor.Leitor.SetArquivo(AValue);
    // Clears the settings before looking for the group, so a text without "config" leaves the
    // defaults, not the earlier values.
    leitor.LerXml();
}

bool TRede::LoadFromFile(const std::filesystem::path& AFileName) {
    SetXMLString(common::LerArquivoXmlLinhas(AFileName));
    return true;
}

bool TRede::SaveToFile(const std::filesystem::path& AFileName) const {
    common::GravarArquivoTexto(AFileName, platform::WithCrLfLines(AsXMLString()));
    return true;
}

}  // namespace quorlen::sat
