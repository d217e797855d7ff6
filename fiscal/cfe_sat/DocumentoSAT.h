#pragma once
// What the SAT documents (the coupon and its cancellation) share around their
// XML text: the text each was last read from or generated as, the file it came
// from or went to, the options it hands its writer, and the string and file
// forms built on its own SetXMLString and GerarXML.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/common/leitura/LeitorArquivo.h"
#include "fiscal/common/leitura/LeitorTexto.h"

namespace quorlen::sat {

template <typename Documento>
class TDocumentoSAT {
public:
    // File last loaded or saved.
    std::string NomeArquivo;

    // Writer options, kept by Clear.
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    int32_t TamanhoIdentacao = 3;

    // The text last read or generated; empty after Clear and ClearSessao.
    const std::string& XMLOriginal() const { return FXMLOriginal; }
    // XMLOriginal, or the full document generated now when it is empty.
    std::string AsXMLString() { return FXMLOriginal.empty() ? Proprio().GerarXML(false) : FXMLOriginal; }
    // The file decoded once as its mark or declaration says
    // (common::LerArquivoXmlLinhas), its lines ended by CR LF, read through
    // SetXMLString. File errors raise platform::Exception.
    bool LoadFromFile(const std::filesystem::path& AFileName) {
        Proprio().SetXMLString(common::LerArquivoXmlLinhas(AFileName));
        NomeArquivo = AFileName.string();
        return true;
    }
    // Writes AsXMLString as it is, replacing the file (no folder is created,
    // no line break added). File errors raise platform::Exception.
    bool SaveToFile(const std::filesystem::path& AFileName) {
        common::GravarArquivoTexto(AFileName, AsXMLString());
        NomeArquivo = AFileName.string();
        return true;
    }

protected:
    TDocumentoSAT() = default;

    // Hands the writer options to a writer's field writer.
    void CopiarOpcoes(common::TGeradorOpcoes& opcoes) const {
        opcoes.RetirarAcentos = RetirarAcentos;
        opcoes.RetirarEspacos = RetirarEspacos;
        opcoes.IdentarXML = IdentarXML;
        opcoes.TamanhoIdentacao = TamanhoIdentacao;
    }
    // Reads `documento` (AValue as the reader takes it) with the document's
    // reader and keeps AValue as XMLOriginal once the reading has worked.
    template <typename Leitor>
    void LerTexto(std::string AValue, const common::TTextoLeitor& documento) {
        common::RecusarNaPorta(documento);
        Leitor leitor(Proprio());
        leitor.Leitor.SetArquivo(documento);
        leitor.LerXml();
        FXMLOriginal = std::move(AValue);
    }
    // The text and its file, emptied between two documents.
    void EsquecerTexto() {
        FXMLOriginal.clear();
        NomeArquivo.clear();
    }

    std::string FXMLOriginal;

private:
    Documento& Proprio() { return static_cast<Documento&>(*this); }
};

}  // namespace quorlen::sat
