#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>

#include "app/janela/TfrNfeUtil.h"
#include "tests/app/support/ScriptedDialogs.h"
#include "tests/support/SoftHsmToken.h"

namespace quorlen::app {
namespace {

class TfrNfeUtilBaixarXMLTest : public ::testing::Test {
protected:
    template <class W>
    W* Componente(const char* nome) {
        W* w = janela_.findChild<W*>(QString::fromLatin1(nome));
        if (w == nullptr) throw std::runtime_error(std::string("no component ") + nome);
        return w;
    }
    void Escrever(const char* nome, const char* texto) {
        Componente<QLineEdit>(nome)->setText(QString::fromUtf8(texto));
    }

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
    const Caso casos[] = {
        {"", "", "", "", "É necessário informar a chave de acesso para continuar!\r\n\r\nVocê pode selecionar um XML "
                         "na lista abaixo."},
        {"35240312345678000195650010000012341246813578", "", "", "",
         "É necessário informar a UF do webservice para continuar!"},
        {"35240312345678000195650010000012341246813578", "SP", "", "abc",
         "É necessário informar o ID do Token para continuar!"},
        {"35240312345678000195650010000012341246813578", "SP", "000001", "",
         "É necessário informar a chave do token para continuar!"},
    };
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

TEST_F(TfrNfeUtilBaixarXMLTest, TheCertificatePickerListsTheTokensCertificates) {
    const test::TestToken& token = test::SharedTestToken();
    Escrever("edCertificadoNumero", "0BADC0DE");
    dialogs_.secrets = {token.pin};
    dialogs_.choices = {std::nullopt, std::size_t{0}};
    Componente<QPushButton>("btSelecionaCertificado")->click();
    EXPECT_EQ(Componente<QLineEdit>("edCertificadoNumero")->text().toStdString(), "0BADC0DE");
    Componente<QPushButton>("btSelecionaCertificado")->click();
    EXPECT_TRUE(dialogs_.shown.empty()) << dialogs_.shown.front();
    EXPECT_EQ(Componente<QLineEdit>("edCertificadoNumero")->text().toStdString(), token.certificate.serialHex);
    ASSERT_EQ(dialogs_.offered.size(), 2u);
    ASSERT_EQ(dialogs_.offered[1].size(), 1u);
    EXPECT_EQ(dialogs_.offered[1][0].rfind(token.certificate.serialHex + " - EMPRESA TOKEN LTDA (", 0), 0u)
        << dialogs_.offered[1][0];
}

}  // namespace
}  // namespace quorlen::app
