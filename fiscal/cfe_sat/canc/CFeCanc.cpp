#include "fiscal/cfe_sat/canc/CFeCanc.h"

#include "fiscal/cfe_sat/canc/CFeCancR.h"
#include "fiscal/cfe_sat/canc/CFeCancW.h"
#include "fiscal/common/LeitorArquivo.h"

namespace quorlen::sat {

std::string TCFeCanc::AsXMLString() {
    return FXMLOriginal.empty() ? GerarXML(false) : FXMLOriginal;
}

void TCFeCanc::SetXMLString(const std::string& AValue) {
    TCFeCancR leitor(*this);
    leitor.Leitor.SetArquivo(AValue);
    leitor.LerXml();
    FXMLOriginal = AValue;
}

bool TCFeCanc::LoadFromFile(const std::filesystem::path& AFileName) {
    SetXMLString(common::LerArquivoTextoLinhas(AFileName));
    NomeArquivo = AFileName.string();
    return true;
}

bool TCFeCanc::SaveToFile(const std::filesystem::path& AFileName) {
    common::GravarArquivoTexto(AFileName, AsXMLString());
    NomeArquivo = AFileName.string();
    return true;
}

std::string TCFeCanc::GerarXML(bool ApenasTagsAplicacao) {
    TCFeCancW escritor(*this);
    common::TGeradorOpcoes& opcoes = escritor.Gerador.Opcoes;
    opcoes.RetirarAcentos = RetirarAcentos;
    opcoes.RetirarEspacos = RetirarEspacos;
    opcoes.IdentarXML = IdentarXML;
    opcoes.TamanhoIdentacao = TamanhoIdentacao;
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
    FXMLOriginal.clear();
    NomeArquivo.clear();
    ide.ClearSessao();
    Dest.Clear();
    Total.Clear();
    InfAdic.Clear();
    signature.Clear();
}

}  // namespace quorlen::sat
