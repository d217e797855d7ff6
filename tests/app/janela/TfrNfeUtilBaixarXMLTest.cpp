/*
 * Checks the download button's questions about empty fields and the certificate picker that fills
 * the serial number field. Widgets are found by name and clicked directly, while ScriptedDialogs
 * supplies the choices and passwords and records the tables, prompts and messages. The picker
 * tests put generated certificates in an NSS database and first read the table the window offers,
 * because the row to choose is known only from there. A login to the database or the token
 * outlasts the click that made it, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <stdexcept>

#include "app/janela/TfrNfeUtil.h"
#include "tests/app/support/ScriptedDialogs.h"
#include "tests/support/NssTestDatabase.h"
#include "tests/support/SoftHsmToken.h"

namespace quorlen::app {
namespace {

class TfrNfeUtilBaixarXMLTest : public ::testing::Test {
protected:
    // findChild gives null when no child has both this name and this type; throwing names the
    // missing component instead of letting the test run into a null pointer.
    template <class W>
    W* Componente(const char* nome) {
        W* w = janela_.findChild<W*>(QString::fromLatin1(nome));
        if (w == nullptr) throw std::runtime_error(std::string("no component ") + nome);
        return w;
    }
    void Escrever(const char* nome, const char* texto) {
        Componente<QLineEdit>(nome)->setText(QString::fromUtf8(texto));
    }

    // Declared before the window, which receives it on construction: members are built in this
    // order and destroyed in reverse, so the dialogs outlive the window that uses them.
    test::ScriptedDialogs dialogs_;
    TfrNfeUtil janela_{dialogs_};
};

TEST_F(TfrNfeUtilBaixarXMLTest, TheDownloadAsksForWhatIsMissingInOrder) {
    struct Caso {
        const char* chave;
        const char* uf;
        const char* idToken;
        const char* chaveToken;
        const char* mensagem;
    };
    // Each case leaves a later field as the first empty one, and a single message is expected
    // although more may be missing: with all four empty, just the access key is asked for. The
    // third case fills the token's key but not its ID, which shows that the ID is checked on its
    // own.
    const Caso casos[] = {
        {"", "", "", "",
         "É necessário informar a chave de acesso para continuar!\r\n\r\nVocê pode selecionar um XML "
         "na lista abaixo."},
        {"35240312345678000195650010000012341246813578", "", "", "",
         "É necessário informar a UF do webservice para continuar!"},
        {"35240312345678000195650010000012341246813578", "SP", "", "abc",
         "É necessário informar o ID do Token para continuar!"},
        {"35240312345678000195650010000012341246813578", "SP", "000001", "",
         "É necessário informar a chave do token para continuar!"},
    };
    // The two token questions are expected with the NFC-e option checked.
    Componente<QRadioButton>("ckDownNFCe")->setChecked(true);
    for (const Caso& c : casos) {
        dialogs_.shown.clear();
        Escrever("edChaveAcesso", c.chave);
        Escrever("edUFWebService", c.uf);
        Escrever("edIDToken", c.idToken);
        Escrever("edChaveToken", c.chaveToken);
        Componente<QPushButton>("btXMLDownload")->click();
        EXPECT_EQ(dialogs_.shown, std::vector<std::string>{c.mensagem}) << c.chave << " " << c.uf;
    }
}

TEST_F(TfrNfeUtilBaixarXMLTest, ThePickerShowsTheDatabaseA1sAndTheTokenAndFillsTheChosenSerial) {
    const test::TestToken& token = test::SharedTestToken();
    const test::TestCertificate& a1 = test::TestCertificates().a1;
    // Negative validity makes a certificate that has already expired. The common name joins the
    // holder and the CNPJ with a colon; the picker is expected to split them, showing "LOJA ANTIGA
    // LTDA" in one column and the formatted CNPJ in the next.
    const test::TestCertificate vencido = test::MakeA1(
        {.commonName = std::string("LOJA ANTIGA LTDA:") + test::kCnpjA1, .serialHex = "7E0002", .validDays = -30});
    test::NssTestDatabase banco;
    banco.Import(a1, test::PfxForm::Modern);
    banco.Import(vencido, test::PfxForm::Legacy);

    // A closed picker keeps the number the field had.
    Escrever("edCertificadoNumero", "0BADC0DE");
    // An empty optional stands for the picker closed without a choice. The table it offered is
    // still recorded and is examined below.
    dialogs_.choices = {std::nullopt};
    Componente<QPushButton>("btSelecionaCertificado")->click();
    EXPECT_EQ(Componente<QLineEdit>("edCertificadoNumero")->text().toStdString(), "0BADC0DE");
    ASSERT_EQ(dialogs_.tables.size(), 1u);
    const ChoiceTable& tabela = dialogs_.tables[0];
    EXPECT_EQ(tabela.headers,
              (std::vector<std::string>{"Titular", "CNPJ", "Emissor", "Válido até", "Tipo", "Número de série"}));
    // Each certificate with a key once, by its serial: the row's holder, kind
    // and whether it expired.
    std::map<std::string, std::size_t> linhaDaSerie;
    for (std::size_t i = 0; i < tabela.rows.size(); ++i) linhaDaSerie[tabela.rows[i].at(5).text] = i;
    // Rows with the same serial would share one map entry, so equal sizes prove that no
    // certificate is listed twice.
    ASSERT_EQ(linhaDaSerie.size(), tabela.rows.size());
    struct Esperado {
        std::string serie;
        const char* titular;
        const char* tipo;
        bool vencido;
    };
    const Esperado esperados[] = {{a1.serialHex, "EMPRESA TESTE LTDA", "A1", false},
                                  {vencido.serialHex, "LOJA ANTIGA LTDA", "A1", true},
                                  {token.certificate.serialHex, "EMPRESA TOKEN LTDA", "A3", false}};
    // Exactly three rows: together with the lookup of each serial below, this rules out an extra
    // certificate.
    ASSERT_EQ(tabela.rows.size(), std::size(esperados));
    for (const Esperado& e : esperados) {
        ASSERT_EQ(linhaDaSerie.count(e.serie), 1u) << e.serie;
        const std::vector<TableCell>& linha = tabela.rows[linhaDaSerie[e.serie]];
        EXPECT_EQ(linha[0].text, e.titular);
        EXPECT_EQ(linha[1].text, "11.222.333/0001-81");
        EXPECT_EQ(linha[4].text, e.tipo);
        // Compared as a boolean, so the mark must be present on the expired certificate and absent
        // from the other two.
        EXPECT_EQ(linha[3].text.ends_with(" (vencido)"), e.vencido) << linha[3].text;
    }

    // The database has no password: choosing its A1 asks nothing.
    dialogs_.choices = {linhaDaSerie[a1.serialHex]};
    Componente<QPushButton>("btSelecionaCertificado")->click();
    EXPECT_EQ(Componente<QLineEdit>("edCertificadoNumero")->text().toStdString(), a1.serialHex);
    EXPECT_TRUE(dialogs_.secretPrompts.empty());

    // The token asks for its PIN (unless this process logged it in already).
    dialogs_.choices = {linhaDaSerie[token.certificate.serialHex]};
    dialogs_.secrets = {token.pin};
    Componente<QPushButton>("btSelecionaCertificado")->click();
    EXPECT_TRUE(dialogs_.shown.empty()) << dialogs_.shown.front();
    EXPECT_EQ(Componente<QLineEdit>("edCertificadoNumero")->text().toStdString(), token.certificate.serialHex);
    // The loop accepts a run with no prompt, and checks that a prompt, if there was one, names the
    // token's label.
    for (const std::string& pergunta : dialogs_.secretPrompts)
        EXPECT_EQ(pergunta, "Informe o PIN do token \"" + token.label + "\":");
}

// A mistyped password of the certificate database is asked for again with the
// chosen certificate kept; three wrong tries, or a cancel, leave the serial
// field as it was.
TEST_F(TfrNfeUtilBaixarXMLTest, AWrongDatabasePasswordIsAskedForAgainAndTheChoiceIsKept) {
    const test::TestCertificate& a1 = test::TestCertificates().a1;
    test::NssTestDatabase banco("senha-do-banco");
    banco.Import(a1, test::PfxForm::Modern);
    Escrever("edCertificadoNumero", "0BADC0DE");
    // This first click is made just to get the table; closing the picker leaves the field and the
    // login untouched.
    dialogs_.choices = {std::nullopt};
    Componente<QPushButton>("btSelecionaCertificado")->click();
    ASSERT_EQ(dialogs_.tables.size(), 1u);
    // A copy, because the later clicks record further tables while linha goes on pointing into
    // this one.
    const std::vector<std::vector<TableCell>> linhas = dialogs_.tables[0].rows;
    const auto linha = std::find_if(linhas.begin(), linhas.end(),
                                    [&](const std::vector<TableCell>& l) { return l.at(5).text == a1.serialHex; });
    ASSERT_NE(linha, linhas.end());

    const std::string pergunta = "Informe a senha do banco de certificados do usuário:";
    const std::string deNovo = "Senha incorreta. " + pergunta;
    struct Caso {
        const char* nome;
        std::deque<std::optional<std::string>> senhas;
        std::vector<std::string> perguntas;
        std::vector<std::string> mensagens;
        std::string numero;  // in the field afterwards
    };
    // In this order: once the right password has logged the database in, it
    // is not asked for again.
    const Caso casos[] = {
        {"cancel",
         {std::nullopt},
         {pergunta},
         {"É necessário informar a senha do banco de certificados do usuário para carregar o certificado " +
          a1.serialHex},
         "0BADC0DE"},
        {"three wrong",
         {"errada-1", "errada-2", "errada-3"},
         {pergunta, deNovo, deNovo},
         {"Erro ao Carregar Certificado: Senha incorreta para o banco de certificados do usuário"},
         "0BADC0DE"},
        {"wrong, then right", {"errada", banco.Password()}, {pergunta, deNovo}, {}, a1.serialHex},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        dialogs_.shown.clear();
        dialogs_.secretPrompts.clear();
        // The picker takes a row index, obtained here as the distance from the first row. One
        // choice is queued for the whole case: the password is asked for again without the picker
        // opening a second time.
        dialogs_.choices = {static_cast<std::size_t>(linha - linhas.begin())};
        dialogs_.secrets = caso.senhas;
        Componente<QPushButton>("btSelecionaCertificado")->click();
        EXPECT_EQ(dialogs_.secretPrompts, caso.perguntas);
        EXPECT_EQ(dialogs_.shown, caso.mensagens);
        // An empty queue proves that each scripted password was really asked for.
        EXPECT_TRUE(dialogs_.secrets.empty());
        // The first two cases must leave the number written before the loop; the last one replaces
        // it with the certificate's serial.
        EXPECT_EQ(Componente<QLineEdit>("edCertificadoNumero")->text().toStdString(), caso.numero);
    }
}

}  // namespace
}  // namespace quorlen::app
