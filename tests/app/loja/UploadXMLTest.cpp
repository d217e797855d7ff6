// The central copy is the store's copy: whatever form the store keeps a
// signed document in, the upload puts those very bytes in the central table,
// which read back as the document with its signature, over a central
// database in LATIN1 or in UTF8.
#include "app/loja/UploadXML.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/loja/ConexaoCentral.h"
#include "app/loja/TorLibXE_Fiscal.h"
#include "platform/CodePage.h"
#include "platform/Text.h"
#include "platform/db/DbEncoding.h"
#include "tests/app/loja/AnexoFixture.h"
#include "tests/app/loja/DocumentoAssinado.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/ProcessGuards.h"

namespace quorlen::test {
namespace {

// The fixture NF-e of production, its parties and its product named.
Modelo NotaDeProducao(const std::string& emitente, const std::string& destinatario, const std::string& produto) {
    return {"nfe/nfeProc-55-v400.xml",
            {{"<tpAmb>2</tpAmb>", "<tpAmb>1</tpAmb>"},
             {"<xNome>COMERCIO DE TESTE LTDA</xNome>", "<xNome>" + emitente + "</xNome>"},
             {"<xNome>FULANO DE TAL</xNome>", "<xNome>" + destinatario + "</xNome>"},
             {"<xProd>CADERNO</xProd>", "<xProd>" + produto + "</xProd>"}},
            "NFe",
            "infNFe"};
}

const Modelo kNotaAscii = NotaDeProducao("COMERCIO DE TESTE LTDA", "FULANO DE TAL", "CADERNO ESPIRAL");
// Every capital's second byte, in UTF-8, is one Windows-1252 has and Latin-1
// lacks, or one no code page defines ("Á", C3 81).
const Modelo kNotaMaiusculas = NotaDeProducao("INDÚSTRIA SÃO PAULO COMÉRCIO E SERVIÇOS LTDA", "JOSÉ ÂNGELO ÀS ÓRFÃS",
                                              "AÇÚCAR CRISTAL, ÁGUA E LIMÕES ÊXITO");
const Modelo kNota1252 = NotaDeProducao("COMERCIO DE TESTE LTDA", "FULANO DE TAL", "CAIXA “PREMIUM” ‘A’ 5 € – BRINDE…");
const Modelo kNotaForaDe1252 = NotaDeProducao("COMERCIO DE TESTE LTDA", "FULANO DE TAL", "RESISTOR 10 Ω ⌀5mm ŁÓDŹ");
constexpr const char* kJustificativa = "CANCELAMENTO: EMISSÃO ÀS PRESSAS, PREÇO ERRADO";

// What the store keeps of a file, as the attaches keep it.
std::string ArquivoGuardado(const std::string& bytes) { return app::TextoArmazenado(bytes).ToUtf8(); }

class UploadXMLTest : public AnexoFixture {
protected:
    void SetUp() override {
        AnexoFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ConfigurarA1(ssl_);
    }

    // The store's record of the document, of the NFC-e or the NF-e table, read
    // back by the upload's own page statement.
    void Guardar(const std::string& tipo, const std::string& xml, const std::string& cancelamento) {
        RunSql("DELETE FROM TQNFCCFI; DELETE FROM TQNFECFI");
        // The record's operation (an account closing) or note.
        const std::string origem = tipo == "NFC" ? "CFIORINFC, CFIOPENFC" : "CFICODNFE";
        const std::string valores = tipo == "NFC" ? "'FCO', 1" : "1";
        conexao_->Execute(platform::DbStatement("INSERT INTO TQ" + tipo + "CFI ( CFITIP" + tipo + ", " + origem +
                                                ", CFINLJ" + tipo + ", CFIDAT" + tipo + ", CFIXML" + tipo + ", CFIXMC" +
                                                tipo + " ) VALUES ( '" + tipo + "', " + valores + ", 1, '2024-03-25', ")
                              .Value(platform::DbValue::Text(xml))
                              .Sql(", ")
                              .Value(platform::DbValue::Text(cancelamento))
                              .Sql(" )"));
    }

    // The stored column as the upload takes it: trimmed.
    std::string Coluna(const std::string& tipo, const std::string& coluna) {
        platform::DbQuery pagina(*conexao_);
        pagina.Open(app::PaginaUpload(tipo, 0));
        EXPECT_FALSE(pagina.Eof());
        return platform::Trim(pagina.FieldByName(coluna + tipo).AsString());
    }

    // The central column's bytes, read over LATIN1, as the maker's programs read it.
    static std::string ArquivoCentral(const CentralTestDatabase& central) {
        platform::DbSettings latin1 = central.Settings();
        latin1.clientEncoding = "LATIN1";
        platform::DbConnection conexao(latin1);
        conexao.Connect();
        platform::DbQuery q(conexao);
        q.Open(platform::DbStatement("SELECT CFIARQXML FROM TQXMLNFE"));
        EXPECT_EQ(q.RecordCount(), 1);
        return platform::Utf8ToDbText(q.FieldByName("CFIARQXML").AsString(), "LATIN1");
    }

    nfecomp::TDFeSSL ssl_;
};

TEST_F(UploadXMLTest, TheCentralRowHoldsTheStoredBytesAndReadsBackSigned) {
    const std::string autorizada = Assinado(ssl_, kNotaAscii, "");
    const std::string maiusculas = Assinado(ssl_, kNotaMaiusculas, "");
    const std::string nota1252 = Assinado(ssl_, kNota1252, "");
    const std::string foraDe1252 = Assinado(ssl_, kNotaForaDe1252, "");
    const std::string cancelamento = Assinado(ssl_, kCancelamentoNFe, kJustificativa);
    const struct {
        const char* nome;
        const char* tipo;
        const std::string& documento;  // signed
        std::string xml;               // the XML column as stored
        std::string cancelamento;      // the cancellation column as stored
        const char* elementoAssinado;
    } casos[] = {
        {"a UTF-8 file without a mark, with capitals", "NFC", maiusculas, ArquivoGuardado(maiusculas), "", "infNFe"},
        // The NF-e attach keeps the loaded document's characters.
        {"a note kept in Windows-1252", "NFE", nota1252, app::DocumentoArmazenado(nota1252), "", "infNFe"},
        {"a marked file outside Windows-1252", "NFC", foraDe1252, ArquivoGuardado("\xEF\xBB\xBF" + foraDe1252), "",
         "infNFe"},
        {"an NFC-e's cancellation with capitals", "NFC", cancelamento, ArquivoGuardado(autorizada),
         ArquivoGuardado(cancelamento), "infEvento"},
        {"an ASCII note", "NFE", autorizada, ArquivoGuardado(autorizada), "", "infNFe"},
    };
    ASSERT_NE(casos[1].xml.find("CAIXA “PREMIUM” ‘A’ 5 € – BRINDE…"), std::string::npos);

    for (const char* codificacao : {"LATIN1", "UTF8"}) {
        CentralTestDatabase central(codificacao);
        EnvironmentGuard host(app::kVarHostCentral, central.Settings().host);
        EnvironmentGuard porta(app::kVarPortaCentral, std::to_string(central.Settings().port));
        EnvironmentGuard nome(app::kVarNomeCentral, central.Settings().database);
        EnvironmentGuard usuario(app::kVarUsuarioCentral, central.Settings().user);
        EnvironmentGuard senha(app::kVarSenhaCentral, central.Settings().password);
        app::TUpload upload(app::ConfiguracaoCentral(pasta_.string()));
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(caso.nome) + ", central database in " + codificacao);
            central.RunSql("DELETE FROM TQXMLNFE");
            Guardar(caso.tipo, caso.xml, caso.cancelamento);
            const bool ehCancelamento = !caso.cancelamento.empty();
            ASSERT_TRUE(
                app::CarregarNFeUpload(upload.DAZoNFe, app::TrocarAspasXML(Coluna(caso.tipo, "CFIXML"), app::kLerXML)));
            const std::string guardado = Coluna(caso.tipo, ehCancelamento ? "CFIXMC" : "CFIXML");
            if (ehCancelamento) {
                ASSERT_TRUE(app::CarregarEventoUpload(upload.DAZoNFe, app::TrocarAspasXML(guardado, app::kLerXML)));
            }
            std::string mensagem;
            ASSERT_TRUE(
                app::EnviarDocumento(caso.tipo, guardado, upload.DAZoNFe, upload.Query, mensagem, ehCancelamento))
                << mensagem;

            const std::string central1252 = ArquivoCentral(central);
            EXPECT_EQ(central1252, platform::Utf8ToWindows1252(guardado));
            const std::string lido = app::TrocarAspasXML(platform::Windows1252ToUtf8(central1252), app::kLerXML);
            EXPECT_EQ(FormaCanonica(lido), FormaCanonica(caso.documento));
            std::string erro;
            EXPECT_TRUE(ssl_.VerificarAssinatura(lido, erro, caso.elementoAssinado)) << erro;
        }
    }
}

}  // namespace
}  // namespace quorlen::test
