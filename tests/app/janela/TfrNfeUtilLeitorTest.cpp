/*
 * Drives the form's XML viewer the way a user would and reads back what it shows. A test writes a
 * file into the fixture's folder with Arquivo, clicks it in the list with Ver, then compares the
 * file name box, the text panel (Navegador) and the log panel (Log). Notes in UTF-8 and
 * ISO-8859-1, an unreadable note and an XML without a note go through that same path.
 */
#include <gtest/gtest.h>

#include <QFileSystemModel>
#include <QListView>
#include <QPlainTextEdit>
#include <fstream>
#include <optional>

#include "platform/Text.h"
#include "tests/app/janela/GradeJanelaFixture.h"
#include "tests/support/Reencoded.h"

namespace quorlen::test {
namespace {

class TfrNfeUtilLeitorTest : public GradeJanelaFixture {
protected:
    // Clicks the file in the viewer's file list.
    void Ver(const std::string& caminho) {
        auto* lista = Componente<QListView>("flXML");
        const auto* arquivos = qobject_cast<const QFileSystemModel*>(lista->model());
        const QModelIndex indice = arquivos->index(QString::fromStdString(caminho));
        // A failed ASSERT in this helper returns from Ver alone, so the calling test still runs
        // its own checks afterwards.
        ASSERT_TRUE(indice.isValid()) << caminho;
        lista->setCurrentIndex(indice);
        // Setting the current index does not raise clicked, so the signal is emitted by hand to
        // reach the form's handler.
        Q_EMIT lista->clicked(indice);
    }
    std::string Arquivo(const std::string& nome, const std::string& texto) {
        const std::string caminho = (dir_ / nome).string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Ver clicks it. Binary mode keeps the bytes as given.
        std::ofstream(caminho, std::ios::binary) << texto;
        return caminho;
    }
    std::string Navegador() { return Componente<QPlainTextEdit>("WebBrowser1")->toPlainText().toStdString(); }
};

TEST_F(TfrNfeUtilLeitorTest, ANoteIsShownAndSummedUpInTheLogPanel) {
    const std::string texto = ReadFile(FixturePath("nfe/nfeProc-55-v400.xml"));
    const std::string caminho = Arquivo("nota.xml", texto);
    Ver(caminho);
    EXPECT_EQ(Texto("edFile"), caminho);
    // The text panel hands its lines back with a bare line feed, so the fixture's CR LF pairs are
    // folded before comparing.
    EXPECT_EQ(Navegador(), platform::ReplaceAll(texto, "\r\n", "\n"));
    EXPECT_EQ(Log(),
              "Chave\n"
              "35240111222333000181550010000001231123456780\n"
              "Destinatário\n"
              "CNPJ: 12345678909\n"
              "Nome: FULANO DE TAL\n"
              "Dados da NFe\n"
              "Número: 123\n"
              "Série: 1\n"
              "Valor: vProd: 28.35, vFrete: 0, vSeg: 0, vOutro: 0, vDesc: 0.35, vIPI: 0.6, vST: 0, vNF: 28.6");
    EXPECT_TRUE(dialogs_.shown.empty());
}

// A note saved in the encoding its declaration names reads its accents once.
TEST_F(TfrNfeUtilLeitorTest, ANoteInTheEncodingItsDeclarationNamesShowsItsAccents) {
    const std::string texto =
        platform::ReplaceAll(ReadFile(FixturePath("nfe/nfeProc-55-v400.xml")), "FULANO DE TAL", "JOSÉ DA CONCEIÇÃO");
    const std::optional<std::string> latin1 = InLatin1(DeclaringEncoding(texto, "ISO-8859-1"));
    ASSERT_TRUE(latin1);
    Ver(Arquivo("nota-latin1.xml", *latin1));
    // The line feeds around the name make this match a whole line, so extra characters from a
    // second decoding would fail it.
    EXPECT_NE(Log().find("\nNome: JOSÉ DA CONCEIÇÃO\n"), std::string::npos) << Log();
    EXPECT_NE(Navegador().find("<xNome>JOSÉ DA CONCEIÇÃO</xNome>"), std::string::npos);
}

TEST_F(TfrNfeUtilLeitorTest, AFileTheViewerCannotReadShowsNothingAndAFileWithoutANoteOnlyTheFirstLine) {
    janela_->GravarLog("antes", false, app::clBlack, false);
    // "doze" stands where the note number belongs. The file is refused as a whole: the text panel
    // stays empty and the earlier log line survives.
    Ver(Arquivo("rejeitada.xml", "<NFe><infNFe><ide><nNF>doze</nNF></ide></infNFe></NFe>"));
    EXPECT_EQ(Navegador(), "");
    EXPECT_EQ(Log(), "antes");

    const std::string semNota = "<CFe><infCFe/></CFe>";
    Ver(Arquivo("cupom.xml", semNota));
    EXPECT_EQ(Navegador(), semNota);
    // "antes" is gone here, so a file that can be shown does restart the log, even when there is
    // no note to sum up after the first heading.
    EXPECT_EQ(Log(), "Chave");
    EXPECT_TRUE(dialogs_.shown.empty());
}

}  // namespace
}  // namespace quorlen::test
