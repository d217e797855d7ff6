// Where a document's files go and what they hold: the full file name, the
// XML and text-layout files of one document and of the set, and mail.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fiscal/nfe_component/componente/NFeException.h"
#include "fiscal/nfe_component/componente/NotasFiscais.h"
#include "platform/Text.h"
#include "tests/nfe_component/componente/DAZoNFeTestSupport.h"
#include "tests/support/MimeMessage.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/SmtpRecorder.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;

// Access key of the fixture's document; the standard file name is this key plus "-nfe.xml". The
// document's number, 123, is part of it, so changing the number changes the key.
constexpr const char* kChave = "35240111222333000181550010000001231123456780";

class NotaFiscalGravacao : public ::testing::Test {
protected:
    nfecomp::NotaFiscal& Nota() { return componente_.Carregar(Fixture("nfeProc-55-v400.xml")); }
    // The empty last component makes the path end in a separator, so callers can append a file
    // name by plain concatenation. Nothing is created on disk here.
    std::string Pasta(const std::string& nome) const { return (componente_.pasta / nome / "").string(); }

    ComponenteNFe componente_;
};

TEST_F(NotaFiscalGravacao, TheFullFileNameComesFromTheNameTheFolderOrTheConfiguration) {
    nfecomp::NotaFiscal& nota = Nota();
    auto& arquivos = componente_.nfe.Configuracoes().Arquivos();
    arquivos.SetSepararPorMes(true);
    arquivos.SetPathSalvar(componente_.pasta.string());
    // The clock stands in June 2025 while the document was issued in January 2024, so the month
    // folder shows which of the two dates was used: 202506 or 202401.
    const FixedClock relogio(platform::EncodeDateTime(2025, 6, 20, 12, 0, 0));
    struct Caso {
        bool pelaEmissao;
        std::string nome, pasta, esperado;
    };
    // With no name and no folder, the configured path and the month folder apply. A given folder
    // is trimmed, gets a separator only if it lacks one, and takes no month folder. A name that
    // already carries a path wins over the folder.
    const Caso casos[] = {
        {false, "", "", Pasta("202506") + kChave + "-nfe.xml"},
        {true, "", "", Pasta("202401") + kChave + "-nfe.xml"},
        {false, "nota.xml", "  /tmp/saida ", "/tmp/saida/nota.xml"},
        {false, "/var/notas/nota.xml", "/tmp/saida", "/var/notas/nota.xml"},
        {false, "", "/tmp/saida/", std::string("/tmp/saida/") + kChave + "-nfe.xml"},
    };
    for (const Caso& caso : casos) {
        arquivos.EmissaoPathNFe = caso.pelaEmissao;
        EXPECT_EQ(nota.CalcularNomeArquivoCompleto(caso.nome, caso.pasta), caso.esperado) << caso.nome << caso.pasta;
    }
    // An ID with nothing after the prefix leaves no key to build the standard name from, so only
    // the call that relies on it fails; an explicit name still works.
    nota.NFe().infNFe.ID = "NFe";
    EXPECT_EQ(Mensagem([&] { nota.CalcularNomeArquivoCompleto(); }), "ID Inválido. Impossível Salvar XML");
    EXPECT_EQ(nota.CalcularNomeArquivoCompleto("nota.xml", "/tmp"), "/tmp/nota.xml");
}

TEST_F(NotaFiscalGravacao, AFileNameFollowsTheNewKeyWhenTheDocumentIsGeneratedAgain) {
    nfecomp::NotaFiscal& nota = Nota();
    // The name has to contain the old key before the document is generated, because that part is
    // what gets replaced while the folder stays.
    nota.SetNomeArq(Pasta("entrada") + kChave + "-nfe.xml");
    nota.NFe().Ide.nNF = 124;
    nota.GerarXML();
    const std::string nova = nota.NumID();
    ASSERT_NE(nova, kChave);
    EXPECT_EQ(nota.NomeArq(), Pasta("entrada") + nova + "-nfe.xml");
    // Generating again without a change gives the same key, so the name must stay as it is.
    nota.GerarXML();
    EXPECT_EQ(nota.NomeArq(), Pasta("entrada") + nova + "-nfe.xml");
}

TEST_F(NotaFiscalGravacao, TheXmlAndTheTextLayoutAreWrittenAsGenerated) {
    nfecomp::NotaFiscal& nota = Nota();
    nota.Assinar();
    ASSERT_TRUE(nota.GravarXML("", Pasta("xml")));
    EXPECT_EQ(nota.NomeArq(), Pasta("xml") + nota.NumID() + "-nfe.xml");
    EXPECT_EQ(ReadFile(nota.NomeArq()), nota.XMLOriginal());

    // The extension of the given name is replaced: nota.xml is written as nota.txt.
    ASSERT_TRUE(nota.GravarTXT("nota.xml", Pasta("txt")));
    const std::string texto = ReadFile(Pasta("txt") + "nota.txt");
    EXPECT_EQ(texto, nota.NFeW().Gerador.ArquivoFormatoTXT);
    EXPECT_EQ(texto.find("<?xml"), std::string::npos);

    nfecomp::TNotasFiscais& notas = componente_.nfe.NotasFiscais();
    // A second copy makes the set hold two documents, which the count in the header line below
    // reflects.
    notas.Add().Assign(nota);
    ASSERT_TRUE(notas.GravarTXT());
    const std::string lote = ReadFile(componente_.pasta / "NFe.TXT");
    EXPECT_EQ(lote.rfind("NOTA FISCAL|2\r\n", 0), 0u);
    EXPECT_EQ(lote.find("\r\n\r\n"), std::string::npos);
    // The header takes 15 characters, so searching from offset 20 skips the opening of the first
    // document and the match has to come from the second copy.
    EXPECT_EQ(platform::Pos(platform::SplitLines(texto)[0], lote.substr(20)) > 0, true);

    // Two documents saved under one full file name leave a file with the second one's text alone.
    ASSERT_TRUE(notas.GravarXML(Pasta("lote") + "lote.xml"));
    EXPECT_EQ(ReadFile(Pasta("lote") + "lote.xml"), notas.Items(1).XMLOriginal());
    notas.Clear();
    EXPECT_FALSE(notas.GravarTXT());
}

TEST_F(NotaFiscalGravacao, AnUpdatedDocumentGoesBackToItsOwnFileAndUnderItsStandardName) {
    nfecomp::NotaFiscal& nota = Nota();
    const std::string padrao = nota.CalcularNomeArquivoCompleto();

    nota.GravarXMLAtualizado();
    EXPECT_EQ(nota.NomeArq(), padrao);
    EXPECT_EQ(ReadFile(padrao), nota.XMLOriginal());

    // Removed so that finding it again below proves the second call wrote it.
    fs::remove(padrao);
    const std::string proprio = Pasta("recebidas") + "nota.xml";
    fs::create_directories(Pasta("recebidas"));
    // The own file must already exist to be updated, and an output stream does not create folders,
    // hence the step before.
    std::ofstream(proprio) << "antigo";
    nota.SetNomeArq(proprio);
    nota.GravarXMLAtualizado();
    EXPECT_EQ(ReadFile(proprio), nota.XMLOriginal());
    EXPECT_EQ(ReadFile(padrao), nota.XMLOriginal());

    // This file does not exist, so the update does not create it and writes only the standard
    // name.
    nota.SetNomeArq(Pasta("sumida") + "nota.xml");
    fs::remove(padrao);
    nota.GravarXMLAtualizado();
    EXPECT_FALSE(fs::exists(Pasta("sumida") + "nota.xml"));
    EXPECT_TRUE(fs::exists(padrao));
}

TEST_F(NotaFiscalGravacao, SigningSavesTheSignedDocumentWhenTheConfigurationSaysSo) {
    auto& arquivos = componente_.nfe.Configuracoes().Arquivos();
    arquivos.Salvar = true;
    nfecomp::NotaFiscal& nota = Nota();
    nota.SetNomeArq(Pasta("assinadas") + "nota.xml");
    nota.Assinar();
    EXPECT_EQ(ReadFile(Pasta("assinadas") + "nota.xml"), nota.XMLAssinado());

    arquivos.SalvarApenasNFeProcessadas = true;
    // A fresh name is needed here: the file saved by the first signing would hide whether this one
    // wrote anything.
    nota.SetNomeArq(Pasta("assinadas") + "outra.xml");
    nota.Assinar();
    EXPECT_FALSE(fs::exists(Pasta("assinadas") + "outra.xml"));
}

TEST_F(NotaFiscalGravacao, TheDocumentIsMailedAsItsKeyFile) {
    nfecomp::NotaFiscal& nota = Nota();
    EXPECT_EQ(Mensagem([&] { nota.EnviarEmail("cliente@exemplo.com.br", "Nota"); }),
              "Componente DAZoMail não associado");

    SmtpRecorder smtp;
    platform::TDAZoMail mail;
    mail.Host = "127.0.0.1";
    mail.Port = smtp.Port();
    mail.CaFile = TestCertificates().caFile.string();
    mail.From = "nfe@loja.com.br";
    componente_.nfe.SetMAIL(&mail);
    // The block below closes the stream at its end, so the attachment's bytes are on disk before
    // the mail is built.
    const fs::path anexo = componente_.pasta / "boleto.pdf";
    { std::ofstream(anexo, std::ios::binary) << "%PDF-1.4 boleto"; }

    nota.EnviarEmail("cliente@exemplo.com.br", "Sua nota", {"<p>Segue.</p>"}, false, {}, {anexo.string()});
    ASSERT_EQ(smtp.Mails().size(), 1u);
    std::vector<std::string> anexos;
    const MimePart mensagem = smtp.Mails()[0].Message();
    // Parts without a file name are the message text and are skipped; the rest are kept in order,
    // since the XML is expected ahead of the extra attachments.
    for (const MimePart* parte : mensagem.Leaves()) {
        const std::string nome = parte->Parameter("Content-Disposition", "filename");
        if (!nome.empty()) anexos.push_back(nome + ":" + parte->body);
    }
    EXPECT_EQ(anexos, (std::vector<std::string>{nota.NumID() + "-nfe.xml:" + nota.XMLOriginal(),
                                                "boleto.pdf:%PDF-1.4 boleto"}));
    EXPECT_EQ(componente_.nfe.Status(), nfe::TStatusDAZoNFe::stIdle);
}

}  // namespace
}  // namespace quorlen::test
