#pragma once
// A scratch store database with the attach's queries, scripted dialogs and a
// log panel that keeps what it was last given; documents are real files,
// variants of the hand-made fixtures, read into the document models.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/loja/AnexoXML.h"
#include "fiscal/nfe/eventos/EventoNFe.h"
#include "fiscal/nfe/leitura/NFeR.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "platform/DateTime.h"
#include "platform/Text.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "tests/app/support/ScriptedDialogs.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/StoreTestDatabase.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {

// The authorised NF-e the attach tests attach (number 123, series 1, 28.60,
// with its protocol) and its key; the registered cancellation and the key it
// names, which a test replaces by the NF-e's where the two must match.
inline constexpr const char* kNFeAnexada = "nfe/nfeProc-55-v400.xml";
inline constexpr const char* kChaveNFe = "35240111222333000181550010000001231123456780";
inline constexpr const char* kArquivoCancelamentoNFe = "nfe/eventos/procEventoNFe-canc-sefaz-crlf.xml";
inline constexpr const char* kChaveDoCancelamentoNFe = "41240311222333000181550010000045211845127367";

// The CF-e the CF-e attach tests attach, signed by its device (number 87,
// 147.48), and its key; the device's cancellation and the key it names, which
// a test replaces by the CF-e's where the two must match.
inline constexpr const char* kCFeAnexado = "cfe/cfe-dispositivo-assinado.xml";
inline constexpr const char* kChaveCFe = "35240327345678000162599000040190000877304216";
inline constexpr const char* kArquivoCancelamentoCFe = "cfe/CFeCanc-dispositivo.xml";
inline constexpr const char* kChaveDoCancelamentoCFe = "35240347382916000117590001234560001226543217";

// Text replacements applied to a fixture: {what, by what}.
using Trocas = std::vector<std::pair<std::string, std::string>>;

// A file as it is read for storage: every line, the last one too, ends with CR LF.
inline std::string ComCRLFFinal(const std::string& texto) {
    std::string linhas = platform::ReplaceAll(platform::ReplaceAll(texto, "\r\n", "\n"), "\n", "\r\n");
    return linhas.ends_with("\r\n") ? linhas : linhas + "\r\n";
}

// Reads an NF-e file into nfe and points documentos at it, as the window's
// component holds it after loading the file.
inline void CarregarNFe(const std::string& arquivo, std::unique_ptr<nfe::TNFe>& nfe,
                        app::TDocumentosAnexo& documentos) {
    nfe = std::make_unique<nfe::TNFe>();
    nfe::TNFeR leitor(*nfe);
    documentos.XMLOriginal = ReadFile(arquivo);
    leitor.Leitor.SetArquivo(documentos.XMLOriginal);
    ASSERT_TRUE(leitor.LerXml());
    documentos.NFe = nfe.get();
}

// Reads an event file into evento and points documentos at its first event.
inline void CarregarEvento(const std::string& arquivo, nfe::TEventoNFe& evento, app::TDocumentosAnexo& documentos) {
    evento.Evento.Clear();
    ASSERT_TRUE(evento.LerXML(arquivo));
    documentos.Evento = &evento.Evento.Items(0);
}

class AnexoFixture : public StoreTestDatabase {
protected:
    void SetUp() override {
        StoreTestDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        pasta_ = MakeTempDir("anexo");
        conexao_ = std::make_unique<platform::DbConnection>(Settings());
        conexao_->Connect();
        oSQL_ = std::make_unique<platform::DbQuery>(*conexao_);
        oUpdate_ = std::make_unique<platform::DbQuery>(*conexao_);
        leitura_ = std::make_unique<platform::DbQuery>(*conexao_);
        contexto_ = std::make_unique<app::TContextoAnexo>(
            app::TContextoAnexo{*oSQL_, *oUpdate_, dialogs_, [this](const std::string& s) { log_ = s; }});
    }
    void TearDown() override {
        contexto_.reset();
        leitura_.reset();
        oUpdate_.reset();
        oSQL_.reset();
        conexao_.reset();
        if (!pasta_.empty()) std::filesystem::remove_all(pasta_);
        StoreTestDatabase::TearDown();
    }

    // The fixture's text with the replacements, written as a file of the test.
    std::string Arquivo(const std::string& fixture, const Trocas& trocas, const std::string& nome) {
        std::string texto = ReadFile(FixturePath(fixture));
        for (const auto& [de, para] : trocas) {
            EXPECT_NE(texto.find(de), std::string::npos) << de;
            texto = platform::ReplaceAll(texto, de, para);
        }
        const std::string caminho = (pasta_ / nome).string();
        std::ofstream(caminho, std::ios::binary) << texto;
        return caminho;
    }

    // Reads an NF-e file into nfe_ and points documentos_ at it.
    void CarregarNFe(const std::string& arquivo) { test::CarregarNFe(arquivo, nfe_, documentos_); }
    // Reads an event file into evento_ and points documentos_ at its first event.
    void CarregarEvento(const std::string& arquivo) { test::CarregarEvento(arquivo, evento_, documentos_); }
    // The note the NF-e fixture fits: note 123 of store 1, numbered 123,
    // series 1, worth 28.60.
    void CriarNotaDaNFe() {
        RunSql(
            "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFISERNOT, CFIVALNOT, CFIDTENOT ) "
            "VALUES ( 123, 1, 123, '1', 28.60, '2024-01-15' )");
    }

    // The rows of a query of the test, each row's columns joined by "|", rows by "\n".
    std::string Linhas(const std::string& sql) {
        leitura_->Open(platform::DbStatement(sql));
        std::string texto;
        for (leitura_->First(); !leitura_->Eof(); leitura_->Next()) {
            if (!texto.empty()) texto += "\n";
            for (int c = 0; c < leitura_->FieldCount(); ++c) texto += (c ? "|" : "") + leitura_->Fields(c).AsString();
        }
        leitura_->Close();
        return texto;
    }

    std::filesystem::path pasta_;
    std::unique_ptr<platform::DbConnection> conexao_;
    std::unique_ptr<platform::DbQuery> oSQL_;
    std::unique_ptr<platform::DbQuery> oUpdate_;
    std::unique_ptr<platform::DbQuery> leitura_;
    ScriptedDialogs dialogs_;
    std::string log_;
    std::unique_ptr<app::TContextoAnexo> contexto_;
    std::unique_ptr<nfe::TNFe> nfe_;
    nfe::TEventoNFe evento_;
    app::TDocumentosAnexo documentos_;
    std::string mensagem_;
    std::string script_;
};

}  // namespace quorlen::test
