// Every attach and the import keep each character of the file they are given.
// A UTF-8 file with a byte-order mark holding characters Windows-1252 lacks is
// stored as the same file without its mark is, reads back as the file's
// document and its signature holds on what is read back; one whose
// characters Windows-1252 holds all keeps its Windows-1252 form.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <fstream>
#include <string>

#include "app/loja/AnexoNFCe.h"
#include "app/loja/AnexoNFe.h"
#include "app/loja/AnexoSAT.h"
#include "app/loja/Filtro.h"
#include "app/loja/FiltroOperacoes.h"
#include "app/loja/TorLibXE_Fiscal.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "platform/CodePage.h"
#include "platform/XmlC14N.h"
#include "platform/XmlParse.h"
#include "tests/app/loja/AnexoFixture.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"

namespace quorlen::test {
namespace {

using app::kAnexoAutorizacao;
using app::kAnexoCancelamento;
using app::kAnexoCartaCorrecao;

constexpr const char* kMarca = "\xEF\xBB\xBF";
// A product's name Windows-1252 cannot hold. Its "ž" is, in UTF-8, a letter
// whose second byte is the store's escape of a double quote.
constexpr const char* kForaDe1252 = "RESISTOR 10 Ω ⌀5mm ŁÓDŹ žal";
// The same kind of name, every character of it in Windows-1252.
constexpr const char* kEm1252 = "RESISTOR 10 € ŠÓDŽ žal";

constexpr const char* kChaveNFe = "35240111222333000181550010000001231123456780";
constexpr const char* kChaveCFe = "35240327345678000162599000040190000877304216";

enum class Loja { NFe, NFCe, SAT };

// A fixture made into a signed document of the attach: trocas fit it to the
// store's rows, and "@" stands where the product's name goes.
struct Modelo {
    const char* fixture;
    Trocas trocas;
    const char* elementoDocumento;
    const char* elementoAssinado;
};

const Modelo kNFe{"nfe/nfeProc-55-v400.xml", {{"<xProd>CADERNO</xProd>", "<xProd>@</xProd>"}}, "NFe", "infNFe"};
const Modelo kCancelamentoNFe{"nfe/eventos/procEventoNFe-canc-sefaz-crlf.xml",
                              {{"41240311222333000181550010000045211845127367", kChaveNFe},
                               {"<xJust>Erro na digitação dos valores da nota", "<xJust>@ digitado errado"}},
                              "evento",
                              "infEvento"};
const Modelo kCartaCorrecao{"nfe/eventos/procEventoNFe-cce.xml",
                            {{"<xCorrecao>Correção do endereço", "<xCorrecao>@ no endereço"}},
                            "evento",
                            "infEvento"};
const Modelo kCFe{
    "cfe/cfe-dispositivo-assinado.xml", {{"<xFant>Bom Preço</xFant>", "<xFant>@</xFant>"}}, "CFe", "infCFe"};
const Modelo kCancelamentoCFe{"cfe/CFeCanc-dispositivo.xml",
                              {{"35240347382916000117590001234560001226543217", kChaveCFe},
                               {"<xFant>Padaria Estrela</xFant>", "<xFant>@</xFant>"}},
                              "CFeCanc",
                              "infCFe"};

// The canonical form of the document's root, all of it.
std::string FormaCanonica(const std::string& xml) {
    const platform::XmlDocPtr documento = platform::ParseOutsideXml(xml);
    return platform::CanonicalizeElement(xmlDocGetRootElement(documento.get()));
}

// Note 123 of store 1 for the NF-e, and operation 5 of store 1 of 15 March
// 2024 for the NFC-e and the CF-e, worth what each document holds.
class AnexoMarcaUtf8Test : public AnexoFixture {
protected:
    void SetUp() override {
        AnexoFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ConfigurarA1(ssl_);
        query_ = std::make_unique<platform::DbQuery>(*conexao_);
    }
    void TearDown() override {
        query_.reset();
        AnexoFixture::TearDown();
    }

    // The store with the document's note or operation alone.
    void Preparar(Loja loja) {
        RunSql(
            "DELETE FROM TQNOTCFI; DELETE FROM TQNFECFI; DELETE FROM TQPEDCFI; DELETE FROM TQNFCCFI; "
            "DELETE FROM TQMTCCFI");
        if (loja == Loja::NFe) {
            RunSql(
                "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFISERNOT, CFIVALNOT, CFIDTENOT ) "
                "VALUES ( 123, 1, 123, '1', 28.60, '2024-01-15' )");
            return;
        }
        RunSql(std::string("INSERT INTO TQPEDCFI ( CFICODPED, CFINLJPED, CFIDTEPED, CFIVALPED, CFITPNPED, "
                           "CFISTAPED ) VALUES ( 5, 1, '2024-03-15', ") +
               (loja == Loja::SAT ? "147.48" : "28.60") + ", '', 'Reser' )");
    }

    // The model signed with the test A1, the product's name in it.
    std::string Assinado(const Modelo& modelo, const std::string& nome) {
        std::string texto = ReadFile(FixturePath(modelo.fixture));
        for (const auto& [de, para] : modelo.trocas) {
            EXPECT_NE(texto.find(de), std::string::npos) << de;
            texto = platform::ReplaceAll(texto, de, platform::ReplaceAll(para, "@", nome));
        }
        return ssl_.Assinar(texto, modelo.elementoDocumento, modelo.elementoAssinado);
    }

    // Attaches the bytes as a file the window picked, or, with importado, as
    // the import hands over a document it loaded (its bytes beside it).
    bool Anexar(Loja loja, int tipo, const std::string& bytes, bool importado = false) {
        const std::string arquivo = (pasta_ / "anexo.xml").string();
        std::ofstream(arquivo, std::ios::binary) << bytes;
        if (loja == Loja::SAT) {
            app::TFiltro filtro;
            filtro.DataIni = "01/03/2024";
            filtro.DataFim = "31/03/2024";
            query_->Open(app::SQLOperacoesSAT("PED", filtro));
            return app::AnexarXMLSAT(tipo, *query_, cfe_, cancelamento_, arquivo, *contexto_, mensagem_);
        }
        nfecomp::TDAZoNFe componente;
        if (tipo != kAnexoAutorizacao) componente.EventoNFe().LerXML(arquivo);
        else if (importado) componente.NotasFiscais().LoadFromFileBytes(bytes, arquivo);
        else componente.NotasFiscais().LoadFromFile(arquivo);
        app::TDocumentosAnexo documentos = app::DocumentosDoComponente(componente);
        if (importado) documentos.Bytes = &bytes;
        if (loja == Loja::NFe) {
            leitura_->Open(platform::DbStatement("SELECT * FROM TQNOTCFI WHERE CFICODNOT = 123"));
            const app::TNotaAnexo nota = app::NotaDaLinha(*leitura_);
            leitura_->Close();
            return app::AnexarXMLNFe(tipo, documentos, arquivo, nota, *contexto_, mensagem_, script_);
        }
        query_->Open(app::SQLOperacoes("PED", platform::DbStatement("1 = 1"), -1));
        return app::AnexarXMLNFCe(tipo, *query_, documentos, arquivo, *contexto_, mensagem_, script_, false);
    }

    nfecomp::TDFeSSL ssl_;
    std::unique_ptr<platform::DbQuery> query_;
    sat::TCFe cfe_;
    sat::TCFeCanc cancelamento_;
};

TEST_F(AnexoMarcaUtf8Test, AMarkedFileIsStoredWithEveryCharacterItHasAndReadsBackSigned) {
    const struct {
        const char* nome;
        Loja loja;
        int tipo;
        const Modelo& modelo;
        const char* guardado;  // the query of the stored text
        bool importado = false;
    } casos[] = {
        {"an NF-e", Loja::NFe, kAnexoAutorizacao, kNFe, "SELECT CFIXMLNFE FROM TQNFECFI"},
        {"an NF-e the import loaded", Loja::NFe, kAnexoAutorizacao, kNFe, "SELECT CFIXMLNFE FROM TQNFECFI", true},
        {"an NF-e's cancellation", Loja::NFe, kAnexoCancelamento, kCancelamentoNFe, "SELECT CFIXMCNFE FROM TQNFECFI"},
        {"an NF-e's correction letter", Loja::NFe, kAnexoCartaCorrecao, kCartaCorrecao,
         "SELECT CFIXMLNFE FROM TQNFECFI"},
        {"an NFC-e", Loja::NFCe, kAnexoAutorizacao, kNFe, "SELECT CFIXMLNFC FROM TQNFCCFI"},
        {"an NFC-e the import loaded", Loja::NFCe, kAnexoAutorizacao, kNFe, "SELECT CFIXMLNFC FROM TQNFCCFI", true},
        {"an NFC-e's cancellation", Loja::NFCe, kAnexoCancelamento, kCancelamentoNFe, "SELECT CFIXMCNFC FROM TQNFCCFI"},
        {"a CF-e", Loja::SAT, kAnexoAutorizacao, kCFe, "SELECT CFIXMLNFC FROM TQNFCCFI"},
        {"a CF-e's cancellation", Loja::SAT, kAnexoCancelamento, kCancelamentoCFe, "SELECT CFIXMCNFC FROM TQNFCCFI"},
    };
    for (const auto& caso : casos) {
        for (const char* nome : {kForaDe1252, kEm1252}) {
            SCOPED_TRACE(std::string(caso.nome) + " naming " + nome);
            const bool cabe = platform::FitsWindows1252(nome);
            const std::string assinado = Assinado(caso.modelo, nome);
            ASSERT_EQ(XmlsecVerifica(assinado, caso.modelo.elementoAssinado).exitCode, 0);
            const auto anexar = [&](const std::string& bytes) {
                Preparar(caso.loja);
                // A cancellation goes with the authorised document of its key.
                if (caso.tipo == kAnexoCancelamento) {
                    const Modelo& autorizacao = caso.loja == Loja::SAT ? kCFe : kNFe;
                    EXPECT_TRUE(Anexar(caso.loja, kAnexoAutorizacao, Assinado(autorizacao, "NOTA"))) << mensagem_;
                }
                EXPECT_TRUE(Anexar(caso.loja, caso.tipo, bytes, caso.importado)) << mensagem_;
                return Linhas(caso.guardado);
            };

            const std::string semMarca = anexar(assinado);
            const std::string comMarca = anexar(kMarca + assinado);
            const std::string lido = app::TrocarAspasXML(comMarca, app::kLerXML);
            EXPECT_EQ(FormaCanonica(lido), FormaCanonica(assinado));
            EXPECT_EQ(XmlsecVerifica(lido, caso.modelo.elementoAssinado).exitCode, 0);
            std::string erro;
            EXPECT_TRUE(ssl_.VerificarAssinatura(lido, erro, caso.modelo.elementoAssinado)) << erro;
            // Where Windows-1252 holds them, the characters themselves, each a
            // character of the store, as before.
            if (cabe) {
                EXPECT_NE(comMarca.find(nome), std::string::npos);
            } else {
                EXPECT_EQ(comMarca, semMarca);
            }
        }
    }
}

}  // namespace
}  // namespace quorlen::test
