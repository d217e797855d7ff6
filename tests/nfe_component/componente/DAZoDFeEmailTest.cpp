// Mailing documents through the linked mail component, against the SMTP
// recorder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fiscal/common/DFeException.h"
#include "fiscal/nfe_component/componente/DAZoDFe.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/MimeMessage.h"
#include "tests/support/SmtpRecorder.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfecomp {
namespace {

namespace fs = std::filesystem;

// SetMAIL is not called, so the component has nothing to send with. The call is made twice, once
// to check the exception's type and once its text.
TEST(TDAZoDFeEmail, WithoutAMailComponentNothingIsSent) {
    TDAZoDFe componente;
    EXPECT_THROW(componente.EnviarEmail("cliente@exemplo.com.br", "Nota"), common::EDAZoDFeException);
    EXPECT_EQ(test::Mensagem([&] { componente.EnviarEmail("cliente@exemplo.com.br", "Nota"); }),
              "Componente DAZoMail não associado");
}

// Member order matters: the component receives a pointer to mail_, which is declared earlier and
// therefore outlives it, and smtp_ is already running when the constructor asks for its port.
class EnviarEmail : public ::testing::Test {
protected:
    EnviarEmail() {
        mail_.Host = "127.0.0.1";
        mail_.Port = smtp_.Port();
        // Points the mail component at the test certificate authority instead of leaving its CA
        // file unset.
        mail_.CaFile = test::TestCertificates().caFile.string();
        mail_.From = "nfe@loja.com.br";
        componente_.SetMAIL(&mail_);
    }
    // The body runs before the members are destroyed, so pasta_ still holds the path to delete.
    ~EnviarEmail() override { fs::remove_all(pasta_); }

    test::SmtpRecorder smtp_;
    platform::TDAZoMail mail_;
    TDAZoDFe componente_;
    fs::path pasta_ = test::MakeTempDir("quorlen-email");
};

TEST_F(EnviarEmail, TheMessageCarriesEveryArgumentInItsPlace) {
    const fs::path danfe = pasta_ / "danfe.pdf";
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the mail is built.
    std::ofstream(danfe, std::ios::binary) << "%PDF-1.4 danfe";
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc>Ação</nfeProc>";
    std::istringstream nota(xml);

    // Each argument gets a value of its own, so one put in the wrong place shows up below. The
    // last two lists are the Reply-To and the blind copy.
    componente_.EnviarEmail("cliente@exemplo.com.br", "NF-e nº 123 — Loja São João",
                            {"<p>Olá,</p>", "<p>segue a <b>NF-e</b>.</p>"}, {"contador@escritorio.com.br", "  "},
                            {danfe.string()}, &nota, "35260112345678000195550010000001231000001234-nfe.xml",
                            {"atendimento@loja.com.br"}, {"arquivo@loja.com.br"});

    ASSERT_EQ(smtp_.Mails().size(), 1u);
    const test::RecordedMail enviado = smtp_.Mails()[0];
    // These are the envelope recipients, in the order To, Cc, Bcc. The blind copy shows up here
    // while its header must stay empty.
    EXPECT_EQ(enviado.recipients, (std::vector<std::string>{"cliente@exemplo.com.br", "contador@escritorio.com.br",
                                                            "arquivo@loja.com.br"}));
    const test::MimePart mensagem = enviado.Message();
    EXPECT_EQ(mensagem.Header("To"), "cliente@exemplo.com.br");
    EXPECT_EQ(mensagem.Header("Cc"), "contador@escritorio.com.br") << "a blank line is no copy";
    EXPECT_EQ(mensagem.Header("Reply-To"), "atendimento@loja.com.br");
    EXPECT_EQ(mensagem.Header("Bcc"), "");
    EXPECT_EQ(test::DecodeHeaderWords(mensagem.Header("Subject")), "NF-e nº 123 — Loja São João");

    std::vector<std::string> corpos;
    std::vector<std::string> anexos;
    for (const test::MimePart* parte : mensagem.Leaves()) {
        // A part with a file name counts as an attachment and one without as a body; both keep
        // their order in the message.
        const std::string nome = parte->Parameter("Content-Disposition", "filename");
        (nome.empty() ? corpos : anexos).push_back(nome.empty() ? parte->ContentType() + ":" + parte->body
                                                                : nome + ":" + parte->body);
    }
    // The plain text version is the HTML lines with their tags removed, each line ending in CRLF.
    EXPECT_EQ(corpos, (std::vector<std::string>{"text/plain:Olá,\r\nsegue a NF-e.\r\n",
                                                "text/html:<p>Olá,</p>\r\n<p>segue a <b>NF-e</b>.</p>\r\n"}));
    // The XML read from the stream comes before the listed files, although the file list is passed
    // first.
    EXPECT_EQ(anexos, (std::vector<std::string>{"35260112345678000195550010000001231000001234-nfe.xml:" + xml,
                                                "danfe.pdf:%PDF-1.4 danfe"}));
}

// The first mail sets a copy, a body and an attachment, and the second sets none of them, so
// whatever carried over would be visible.
TEST_F(EnviarEmail, EachMailStartsFromAClearedMessage) {
    std::istringstream nota("<nfeProc/>");
    componente_.EnviarEmail("primeiro@exemplo.com.br", "Primeira", {"<p>um</p>"}, {"copia@exemplo.com.br"}, {}, &nota,
                            "nota.xml");
    componente_.EnviarEmail("segundo@exemplo.com.br", "Segunda");

    ASSERT_EQ(smtp_.Mails().size(), 2u);
    const test::RecordedMail segundo = smtp_.Mails()[1];
    EXPECT_EQ(segundo.recipients, std::vector<std::string>{"segundo@exemplo.com.br"});
    const test::MimePart mensagem = segundo.Message();
    EXPECT_EQ(mensagem.Header("Cc"), "");
    // A mail without text still has one part, with an empty body.
    ASSERT_EQ(mensagem.Leaves().size(), 1u) << "the first mail's body or attachment came along";
    EXPECT_EQ(mensagem.Leaves()[0]->body, "");
}

TEST_F(EnviarEmail, TheMailComponentsFailuresReachTheCaller) {
    // One failure comes from an unusable address and the other from an attachment that does not
    // exist. Neither may leave a mail at the recorder.
    EXPECT_THROW(componente_.EnviarEmail("não é endereço", "Nota"), platform::EMailError);
    EXPECT_THROW(componente_.EnviarEmail("cliente@exemplo.com.br", "Nota", {}, {}, {(pasta_ / "falta.pdf").string()}),
                 platform::EMailError);
    EXPECT_TRUE(smtp_.Mails().empty());
}

}  // namespace
}  // namespace quorlen::nfecomp
