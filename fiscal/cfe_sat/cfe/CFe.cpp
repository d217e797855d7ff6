#include "fiscal/cfe_sat/cfe/CFe.h"

#include "fiscal/cfe_sat/cfe/CFeR.h"
#include "fiscal/cfe_sat/cfe/CFeW.h"
#include "fiscal/common/LeitorArquivo.h"
#include "fiscal/common/XmlTextoDeclaracao.h"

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
    FXMLOriginal.clear();
    NomeArquivo.clear();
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

std::string TCFe::AsXMLString() {
    if (FXMLOriginal.empty()) return GerarXML(false);
    return FXMLOriginal;
}

void TCFe::SetXMLString(const std::string& AValue) {
    TCFeR leitor(*this);
    leitor.Leitor.SetArquivo(common::RetirarDeclaracaoUTF8(AValue));
    leitor.LerXml();
    FXMLOriginal = AValue;
}

bool TCFe::LoadFromFile(const std::filesystem::path& AFileName) {
    SetXMLString(common::LerArquivoTextoLinhas(AFileName));
    NomeArquivo = AFileName.string();
    return true;
}

bool TCFe::SaveToFile(const std::filesystem::path& AFileName) {
    common::GravarArquivoTexto(AFileName, AsXMLString());
    NomeArquivo = AFileName.string();
    return true;
}

std::string TCFe::GerarXML(bool ApenasTagsAplicacao) {
    TCFeW escritor(*this);
    common::TGeradorOpcoes& opcoes = escritor.Gerador.Opcoes;
    opcoes.RetirarAcentos = RetirarAcentos;
    opcoes.RetirarEspacos = RetirarEspacos;
    opcoes.IdentarXML = IdentarXML;
    opcoes.TamanhoIdentacao = TamanhoIdentacao;
    escritor.Opcoes.AjustarTagNro = AjustarTagNro;
    escritor.GerarXml(ApenasTagsAplicacao);
    FXMLOriginal = common::DeclararUTF8(escritor.Gerador.ArquivoFormatoXML);
    return FXMLOriginal;
}

}  // namespace quorlen::sat
