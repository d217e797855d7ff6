/*
 * Sends mails through TDAZoMail to a local SMTP recorder and inspects what arrived, both the
 * envelope and the parsed MIME message. The tests share one pattern: start a recorder, point the
 * mail at it with Apontar, fill in the mail, call Send, then read the recorder's list of mails.
 * The two finders pick single parts out of a parsed message by type or by attachment name.
 * Failures are expected as EMailError, either from Send or already from the call that adds an
 * address or a file.
 */
#include "platform/mail/DAZoMail.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/MimeMessage.h"
#include "tests/support/SmtpRecorder.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TestSupport.h"

namespace quorlen::platform {
namespace {

// The mail set to send to the recorder, trusting the test CA.
void Apontar(TDAZoMail& mail, const test::SmtpRecorder& smtp, MailSecurity seguranca) {
    mail.Host = "127.0.0.1";
    mail.Port = smtp.Port();
    mail.Security = seguranca;
    // The recorder's certificate is accepted only through this file; a case further down clears it
    // and expects Send to fail.
    mail.CaFile = test::TestCertificates().caFile.string();
    mail.TimeoutMs = 20000;
    mail.From = "nfe@loja.com.br";
}

// Gives the first leaf of that type in message order, or null when there is none. The pointer
// comes from the message's own leaves, so keep the message for as long as the part is used.
const test::MimePart* ParteDoTipo(const test::MimePart& mensagem, const std::string& tipo) {
    for (const test::MimePart* parte : mensagem.Leaves())
        if (parte->ContentType() == tipo) return parte;
    return nullptr;
}

// Matches the file name in Content-Disposition exactly. Body parts without that parameter are
// passed over, and null means that no attachment has the name.
const test::MimePart* Anexo(const test::MimePart& mensagem, const std::string& nome) {
    for (const test::MimePart* parte : mensagem.Leaves())
        if (parte->Parameter("Content-Disposition", "filename") == nome) return parte;
    return nullptr;
}

// The envelope and the headers are checked apart: a blind copy must be among the envelope's
// recipients, or it would not be delivered, but must appear nowhere in the message that the others
// receive.
TEST(TDAZoMail, SendsOverStartTlsWithALoginAndKeepsBlindCopiesOutOfTheHeaders) {
    test::SmtpRecorder smtp({.user = "loja", .password = "segredo"});
    TDAZoMail mail;
    Apontar(mail, smtp, MailSecurity::StartTls);
    mail.Username = "loja";
    mail.Password = "segredo";
    mail.FromName = "Loja São João";
    mail.AddAddress("cliente@exemplo.com.br");
    mail.AddAddress("financeiro@exemplo.com.br");
    mail.AddCC("contador@escritorio.com.br");
    mail.AddBCC("arquivo@loja.com.br");
    mail.AddReplyTo("atendimento@loja.com.br");
    mail.Subject = "Nota fiscal eletrônica nº 123 — emissão";
    mail.AltBody = "Segue a nota.";
    mail.Send();

    ASSERT_EQ(smtp.Mails().size(), 1u);
    const test::RecordedMail enviado = smtp.Mails()[0];
    EXPECT_EQ(enviado.user, "loja");
    EXPECT_EQ(enviado.mailFrom, "nfe@loja.com.br");
    // The order is part of the check: To addresses as they were added, then Cc, then Bcc.
    EXPECT_EQ(enviado.recipients, (std::vector<std::string>{"cliente@exemplo.com.br", "financeiro@exemplo.com.br",
                                                            "contador@escritorio.com.br", "arquivo@loja.com.br"}));
    const test::MimePart mensagem = enviado.Message();
    EXPECT_EQ(mensagem.Header("To"), "cliente@exemplo.com.br, financeiro@exemplo.com.br");
    EXPECT_EQ(mensagem.Header("Cc"), "contador@escritorio.com.br");
    EXPECT_EQ(mensagem.Header("Reply-To"), "atendimento@loja.com.br");
    // The subject and the sender's name hold characters outside ASCII, so they are decoded before
    // the comparison instead of tying the test to one encoded spelling.
    EXPECT_EQ(test::DecodeHeaderWords(mensagem.Header("Subject")), "Nota fiscal eletrônica nº 123 — emissão");
    EXPECT_EQ(test::DecodeHeaderWords(mensagem.Header("From")), "Loja São João <nfe@loja.com.br>");
    EXPECT_FALSE(mensagem.Header("Date").empty());
    EXPECT_EQ(mensagem.Header("Bcc"), "");
    // Searches the raw data, so the address would be noticed in another header or in a body, not
    // just in a Bcc line.
    EXPECT_EQ(enviado.data.find("arquivo@loja.com.br"), std::string::npos) << "the blind copy shows in the message";
}

TEST(TDAZoMail, TheBodiesAndTheAttachmentsArriveAsTheirBytes) {
    test::SmtpRecorder smtp;
    TDAZoMail mail;
    Apontar(mail, smtp, MailSecurity::StartTls);
    mail.AddAddress("cliente@exemplo.com.br");
    mail.Subject = "Anexos";
    // The accents and the blanks before the line breaks are there because a careless transfer
    // encoding would change or drop them.
    mail.Body = "<p>Olá, segue a <b>NF-e</b>.</p>\r\n<p>Atenciosamente,   </p>\r\n";
    mail.AltBody = "Olá, segue a NF-e.\r\nAtenciosamente,   \r\n";

    std::string binario;
    // Every byte value from 0 to 255 occurs once, followed by a dot alone on its line, which is
    // how SMTP marks the end of the data. Sent unescaped, it would cut the message short.
    for (int i = 0; i < 256; ++i) binario += static_cast<char>(i);
    binario += "\r\n.\r\n";
    std::istringstream fluxo(binario);
    mail.AddAttachment(fluxo, "35000000000000000000550010000001231000001234-nfe.xml");
    const std::filesystem::path pasta = test::MakeTempDir("quorlen-mail");
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nota>Ação</nota>";
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the file is attached. XML under a .pdf name shows later that the type follows the name and
    // not the content.
    std::ofstream(pasta / "danfe.pdf", std::ios::binary) << xml;
    mail.AddAttachmentFile(pasta / "danfe.pdf");
    mail.AddAttachmentFile(pasta / "danfe.pdf", "outro nome.txt");
    mail.Send();
    // Removed only after Send, so the test holds whether an attachment is read when it is added or
    // when it is sent.
    std::filesystem::remove_all(pasta);

    ASSERT_EQ(smtp.Mails().size(), 1u);
    const test::MimePart mensagem = smtp.Mails()[0].Message();
    // Two bodies and three attachments; the same file attached under two names counts twice.
    ASSERT_EQ(mensagem.Leaves().size(), 5u);
    const test::MimePart* html = ParteDoTipo(mensagem, "text/html");
    const test::MimePart* texto = ParteDoTipo(mensagem, "text/plain");
    ASSERT_NE(html, nullptr);
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(html->body, mail.Body);
    EXPECT_EQ(texto->body, mail.AltBody);
    EXPECT_EQ(html->Parameter("Content-Type", "charset"), "UTF-8");

    const test::MimePart* xmlNfe = Anexo(mensagem, "35000000000000000000550010000001231000001234-nfe.xml");
    const test::MimePart* pdf = Anexo(mensagem, "danfe.pdf");
    const test::MimePart* renomeado = Anexo(mensagem, "outro nome.txt");
    ASSERT_NE(xmlNfe, nullptr);
    ASSERT_NE(pdf, nullptr);
    ASSERT_NE(renomeado, nullptr);
    EXPECT_EQ(xmlNfe->body, binario);
    EXPECT_EQ(xmlNfe->ContentType(), "application/xml");
    EXPECT_EQ(pdf->body, xml);
    EXPECT_EQ(pdf->ContentType(), "application/pdf");
    EXPECT_EQ(renomeado->body, xml);
    // The file on disk is danfe.pdf, but the type follows the name given for the attachment, and
    // .txt falls to the general type.
    EXPECT_EQ(renomeado->ContentType(), "application/octet-stream");
}

TEST(TDAZoMail, SmtpsSpeaksTlsFromTheFirstByte) {
    test::SmtpRecorder smtp({.implicitTls = true});
    TDAZoMail mail;
    Apontar(mail, smtp, MailSecurity::Smtps);
    // A blind copy is the sole recipient, which shows that a mail needs neither a To nor a Cc
    // address to be sent.
    mail.AddBCC("arquivo@loja.com.br");
    mail.Body = "<p>Só cópia oculta</p>";
    mail.Send();

    ASSERT_EQ(smtp.Mails().size(), 1u);
    EXPECT_EQ(smtp.Mails()[0].recipients, std::vector<std::string>{"arquivo@loja.com.br"});
    // No username was set, so the client must not have logged in.
    EXPECT_EQ(smtp.Mails()[0].user, "");
    EXPECT_EQ(ParteDoTipo(smtp.Mails()[0].Message(), "text/html")->body, "<p>Só cópia oculta</p>");
}

TEST(TDAZoMail, FailuresRaiseTheMailErrorAndSendNothing) {
    struct Caso {
        const char* nome;
        test::SmtpRecorder::Options servidor;
        std::function<void(TDAZoMail&)> preparar;
        const char* inicioDaMensagem;
    };
    // Each row spoils one thing in a mail that would otherwise go out. Clear removes the only
    // recipient, and the slash in the last host would turn the rest into a path if it were put
    // into a URL.
    const Caso casos[] = {
        {"wrong password", {.user = "loja", .password = "segredo"},
         [](TDAZoMail& m) {
             m.Username = "loja";
             m.Password = "errada";
         },
         "Falha ao enviar o e-mail: "},
        {"server certificate of no trusted CA", {.certificate = &test::TestCertificates().untrustedServer},
         [](TDAZoMail&) {}, "Falha ao enviar o e-mail: "},
        {"server without the CA file", {}, [](TDAZoMail& m) { m.CaFile.clear(); }, "Falha ao enviar o e-mail: "},
        {"no recipient", {}, [](TDAZoMail& m) { m.Clear(); }, "Nenhum destinatário informado"},
        {"no sender", {}, [](TDAZoMail& m) { m.From.clear(); }, "Endereço de e-mail inválido: \"\""},
        {"host that would change the address", {}, [](TDAZoMail& m) { m.Host = "127.0.0.1/x"; },
         "Servidor de e-mail inválido"},
    };
    for (const Caso& caso : casos) {
        test::SmtpRecorder smtp(caso.servidor);
        TDAZoMail mail;
        Apontar(mail, smtp, MailSecurity::StartTls);
        mail.AddAddress("cliente@exemplo.com.br");
        // Runs after the complete setup, so that a row can undo part of it; called earlier, its
        // change would be overwritten.
        caso.preparar(mail);
        try {
            mail.Send();
            // ADD_FAILURE records the failure and goes on, so the remaining rows still run. An
            // exception of another type would leave the loop and end the test.
            ADD_FAILURE() << caso.nome << ": sent";
        } catch (const EMailError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(caso.inicioDaMensagem, 0), 0u) << caso.nome << ": " << e.what();
        }
        EXPECT_TRUE(smtp.Mails().empty()) << caso.nome;
    }
}

TEST(TDAZoMail, RefusesWhatIsNoAddressAndAMissingAttachment) {
    TDAZoMail mail;
    // The line break would let the rest of the text pass as a header of its own, so the address is
    // refused when added, before any Send.
    EXPECT_THROW(mail.AddAddress("cliente@exemplo.com.br\r\nBcc: intruso@fora.com"), EMailError);
    EXPECT_THROW(mail.AddCC("sem arroba"), EMailError);
    // A refused address must leave the lists as they were, not be stored before the check.
    EXPECT_TRUE(mail.Addresses().empty());
    EXPECT_TRUE(mail.CCs().empty());
    try {
        mail.AddAttachmentFile("/nao/existe/danfe.pdf");
        FAIL() << "a missing file was attached";
    } catch (const EMailError& e) {
        EXPECT_STREQ(e.what(), "Arquivo anexo não encontrado: /nao/existe/danfe.pdf");
    }
}

}  // namespace
}  // namespace quorlen::platform
