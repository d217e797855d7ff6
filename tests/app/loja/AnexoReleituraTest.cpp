// Every attach and the import keep what reads back as the document, its
// signature holding on what is read back, whatever form the file comes in
// (the NF-e page's authorisations keep the document they loaded, the others
// the file's): as it is (a file with a UTF-8 mark in Windows-1252, where that
// holds its characters) wherever that reads back as the document; else the
// document's UTF-8 behind the UTF-8 mark.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/loja/AnexoNFCe.h"
#include "app/loja/AnexoNFe.h"
#include "app/loja/AnexoSAT.h"
#include "app/loja/Filtro.h"
#include "app/loja/FiltroOperacoes.h"
#include "app/loja/TorLibXE_Fiscal.h"
#include "fiscal/common/xml/XmlTextoDeclaracao.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "platform/CodePage.h"
#include "platform/Text.h"
#include "platform/XmlEncoding.h"
#include "tests/app/loja/AnexoFixture.h"
#include "tests/app/loja/DocumentoAssinado.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/Reencoded.h"

namespace quorlen::test {
namespace {

using app::kAnexoAutorizacao;
using app::kAnexoCancelamento;
using app::kAnexoCartaCorrecao;

// A product's name Windows-1252 cannot hold. Its "ž" is, in UTF-8, a letter
// whose second byte is the store's escape of a double quote.
constexpr const char* kForaDe1252 = "RESISTOR 10 Ω ⌀5mm ŁÓDŹ žal";
// Letters Windows-1252 cannot hold, every one of two bytes whose second is
// an escape's: alone among ASCII, their bytes are also those of a capital
// and a quote ("Î¨" for "Ψ").
constexpr const char* kSoLetrasDeEscape = "RESISTOR Ψ Ľ но";
// The same kind of name, every character of it in Windows-1252.
constexpr const char* kEm1252 = "RESISTOR 10 € ŠÓDŽ žal";
// Accented letters only before quotes and curly quotes (in ISO-8859-1, which
// has no curly quotes, before "º", "ª" and "°"): each with what follows it
// also the two bytes of a UTF-8 letter once the store escapes the quotes.
constexpr const char* kDeclarado1252 = "CAFÉ” JOSÉ' AÇ’ Ó–";
constexpr const char* kDeclaradoLatin1 = "CAFÉ' JOSÉ\" NÚº 5 Âª Õ°";

enum class Loja { NFe, NFCe, SAT };

// What the store keeps of a form, checked beside its read-back.
enum class Guardado {
    // Its characters, Windows-1252 holding them all, each one of the store.
    Caracteres,
    // The file's UTF-8 bytes behind the mark that tells them.
    ComMarca,
    // The file's bytes as they are.
    Arquivo,
    // As the attach finds best.
    Qualquer,
};

// How a test file carries the signed document.
struct Forma {
    const char* nome;
    const char* produto;
    // The fixture's own letters past ASCII left out, so that the product's
    // are the only ones.
    bool soAscii;
    std::string (*bytes)(const std::string& assinado);
    Guardado guardado;
    Lugar lugar = Lugar::Produto;
};

std::string ComMarca(const std::string& assinado) { return "\xEF\xBB\xBF" + assinado; }
std::string Utf8SemMarca(const std::string& assinado) { return assinado; }
std::string Declarando1252(const std::string& assinado) {
    return platform::Utf8ToWindows1252(DeclaringEncoding(assinado, "windows-1252"));
}
std::string DeclarandoLatin1(const std::string& assinado) {
    return InLatin1(DeclaringEncoding(assinado, "ISO-8859-1")).value();
}
// Windows-1252 without a declaration, as older emitters wrote: a reader
// takes it for UTF-8 and, where its bytes are not, for Windows-1252.
std::string Em1252SemDeclaracao(const std::string& assinado) {
    return platform::Utf8ToWindows1252(assinado.substr(assinado.find('<', assinado.find("?>"))));
}

const Forma kFormas[] = {
    {"marked, outside Windows-1252", kForaDe1252, false, ComMarca, Guardado::ComMarca},
    {"marked, letters sharing an escape's byte", kSoLetrasDeEscape, true, ComMarca, Guardado::ComMarca},
    {"marked, in Windows-1252", kEm1252, false, ComMarca, Guardado::Caracteres},
    {"declaring windows-1252", kDeclarado1252, true, Declarando1252, Guardado::Qualquer},
    {"declaring ISO-8859-1", kDeclaradoLatin1, true, DeclarandoLatin1, Guardado::Qualquer},
};

// Files whose bytes, kept as they are, read back as another document (the
// store's escapes are characters of theirs, or they are also the bytes of
// other UTF-8 letters), beside files kept as they are.
const Forma kFormasAmbiguas[] = {
    {"declaring windows-1252, the escapes' characters", "TUBO ½ POL ¾ CAFÉ ¢ ¥ ¨", false, Declarando1252,
     Guardado::ComMarca},
    {"declaring ISO-8859-1, the escapes' characters", "TUBO ½ POL ¾ CAFÉ ¢ ¥ ¨", false, DeclarandoLatin1,
     Guardado::ComMarca},
    {"Windows-1252 undeclared, a half", "TUBO ½ POL", false, Em1252SemDeclaracao, Guardado::ComMarca},
    {"UTF-8 unmarked, only a ž", "BOžENA", true, Utf8SemMarca, Guardado::ComMarca},
    {"UTF-8 unmarked, only a Ψ", "RESISTOR Ψ", true, Utf8SemMarca, Guardado::ComMarca},
    {"UTF-8 unmarked, only an н", "TINTA н", true, Utf8SemMarca, Guardado::ComMarca},
    {"UTF-8 unmarked, letters garbled before", "CAFÃ¡ NÂº 5", false, Utf8SemMarca, Guardado::ComMarca},
    {"Windows-1252 undeclared, Ã before a quote", "CAMISA \"IRMÃ\"", true, Em1252SemDeclaracao,
     Guardado::ComMarca},
    {"Windows-1252 undeclared, Â ending an attribute", "VENDEDOR SÂ", true, Em1252SemDeclaracao, Guardado::ComMarca,
     Lugar::Atributo},
    {"UTF-8 unmarked, capital accents", "INDÚSTRIA SÃO PAULO: AÇÚCAR, ÁGUA E ÊXITO", false, Utf8SemMarca,
     Guardado::Arquivo},
    {"declaring windows-1252, curly quotes", "CAIXA “PREMIUM” 5 € – BRINDE", false, Declarando1252,
     Guardado::Arquivo},
    {"ASCII", "CADERNO 'A' \"B\" `C`", true, Utf8SemMarca, Guardado::Arquivo},
};

struct Caso {
    const char* nome;
    Loja loja;
    int tipo;
    const Modelo& modelo;
    const char* guardado;  // the query of the stored text
    bool importado = false;
};

const Caso kCasos[] = {
    {"an NF-e", Loja::NFe, kAnexoAutorizacao, kNFe, "SELECT CFIXMLNFE FROM TQNFECFI"},
    {"an NF-e the import loaded", Loja::NFe, kAnexoAutorizacao, kNFe, "SELECT CFIXMLNFE FROM TQNFECFI", true},
    {"an NF-e's cancellation", Loja::NFe, kAnexoCancelamento, kCancelamentoNFe, "SELECT CFIXMCNFE FROM TQNFECFI"},
    {"an NF-e's correction letter", Loja::NFe, kAnexoCartaCorrecao, kCartaCorrecao, "SELECT CFIXMLNFE FROM TQNFECFI"},
    {"an NFC-e", Loja::NFCe, kAnexoAutorizacao, kNFe, "SELECT CFIXMLNFC FROM TQNFCCFI"},
    {"an NFC-e the import loaded", Loja::NFCe, kAnexoAutorizacao, kNFe, "SELECT CFIXMLNFC FROM TQNFCCFI", true},
    {"an NFC-e's cancellation", Loja::NFCe, kAnexoCancelamento, kCancelamentoNFe, "SELECT CFIXMCNFC FROM TQNFCCFI"},
    {"a CF-e", Loja::SAT, kAnexoAutorizacao, kCFe, "SELECT CFIXMLNFC FROM TQNFCCFI"},
    {"a CF-e's cancellation", Loja::SAT, kAnexoCancelamento, kCancelamentoCFe, "SELECT CFIXMCNFC FROM TQNFCCFI"},
};

struct Releitura {
    std::string guardado;
    std::string lido;
};

// Note 123 of store 1 for the NF-e, and operation 5 of store 1 of 15 March
// 2024 for the NFC-e and the CF-e, worth what each document holds.
class AnexoReleituraTest : public AnexoFixture {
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

    // Attaches the case's bytes (after the authorised document of its key,
    // for a cancellation) and reads back what the store kept, which must be
    // the signed document, its signature holding.
    Releitura AnexarEReler(const Caso& caso, const std::string& bytes, const std::string& assinado) {
        Preparar(caso.loja);
        if (caso.tipo == kAnexoCancelamento) {
            const Modelo& autorizacao = caso.loja == Loja::SAT ? kCFe : kNFe;
            EXPECT_TRUE(Anexar(caso.loja, kAnexoAutorizacao, Assinado(ssl_, autorizacao, "NOTA"))) << mensagem_;
        }
        EXPECT_TRUE(Anexar(caso.loja, caso.tipo, bytes, caso.importado)) << mensagem_;
        Releitura releitura;
        releitura.guardado = Linhas(caso.guardado);
        releitura.lido = app::TrocarAspasXML(releitura.guardado, app::kLerXML);
        EXPECT_NO_THROW(EXPECT_EQ(FormaCanonica(releitura.lido), FormaCanonica(assinado)));
        EXPECT_EQ(XmlsecVerifica(releitura.lido, caso.modelo.elementoAssinado).exitCode, 0);
        std::string erro;
        EXPECT_TRUE(ssl_.VerificarAssinatura(releitura.lido, erro, caso.modelo.elementoAssinado)) << erro;
        return releitura;
    }

    nfecomp::TDFeSSL ssl_;
    std::unique_ptr<platform::DbQuery> query_;
    sat::TCFe cfe_;
    sat::TCFeCanc cancelamento_;
};

// What the store kept of the file's bytes, as the form expects it.
void ConferirGuardado(const Forma& forma, const std::string& bytes, const std::string& guardado) {
    switch (forma.guardado) {
        case Guardado::Caracteres:
            EXPECT_NE(guardado.find(forma.produto), std::string::npos);
            break;
        case Guardado::ComMarca:
            EXPECT_TRUE(guardado.starts_with(platform::Windows1252ToUtf8("\xEF\xBB\xBF")));
            break;
        case Guardado::Arquivo:
            EXPECT_EQ(guardado, app::TrocarAspasXML(platform::WithCrLfLines(platform::Windows1252ToUtf8(bytes)),
                                                    app::kGravarXML));
            break;
        case Guardado::Qualquer:
            break;
    }
}

TEST_F(AnexoReleituraTest, EveryFormOfAFileIsStoredSoThatItReadsBackAsItsSignedDocument) {
    for (const Caso& caso : kCasos) {
        for (const Forma& forma : kFormas) {
            SCOPED_TRACE(std::string(caso.nome) + ", " + forma.nome);
            const std::string assinado = Assinado(ssl_, caso.modelo, forma.produto, forma.soAscii);
            const std::string bytes = forma.bytes(assinado);
            ASSERT_EQ(XmlsecVerifica(bytes, caso.modelo.elementoAssinado).exitCode, 0);
            ConferirGuardado(forma, bytes, AnexarEReler(caso, bytes, assinado).guardado);
        }
    }
}

// A file is kept as it is only where that reads back as the file's document,
// which is what a reader decodes from it, its lines ended CR LF: the NFC-e
// attach, the import and the CF-e attach keep the others behind the mark.
TEST_F(AnexoReleituraTest, AFileIsKeptAsItIsOnlyWhereThatReadsBackAsItsDocument) {
    for (const Caso& caso : kCasos) {
        if (caso.loja == Loja::NFe || caso.tipo != kAnexoAutorizacao) continue;
        for (const Forma& forma : kFormasAmbiguas) {
            SCOPED_TRACE(std::string(caso.nome) + ", " + forma.nome);
            const std::string assinado = Assinado(ssl_, caso.modelo, forma.produto, forma.soAscii, forma.lugar);
            const std::string bytes = forma.bytes(assinado);
            // The library's own check: xmlsec1 refuses an undeclared
            // Windows-1252 file, which the readers take in that code page.
            std::string erro;
            ASSERT_TRUE(ssl_.VerificarAssinatura(bytes, erro, caso.modelo.elementoAssinado)) << erro;
            const Releitura releitura = AnexarEReler(caso, bytes, assinado);
            EXPECT_EQ(releitura.lido, platform::WithCrLfLines(platform::DecodeXml(bytes)));
            ConferirGuardado(forma, bytes, releitura.guardado);
        }
    }
}

std::string Utf8SemDeclaracao(const std::string& assinado) {
    return assinado.substr(assinado.find('<', assinado.find("?>")));
}

// The note's element as a reader decodes it from the file, from its start
// tag to its end tag.
std::string ElementoDaNota(const std::string& bytes) {
    const std::string texto = platform::DecodeXml(bytes);
    const std::string fim = "</nfeProc>";
    const size_t inicio = texto.find("<nfeProc");
    return texto.substr(inicio, texto.find(fim) + fim.size() - inicio);
}

// The NF-e page keeps the document it loaded rather than its file (the
// import too): the note's element behind a UTF-8 declaration, whatever the
// file declared, or though it declared nothing; its characters in the
// store's where they read back as it, else its UTF-8 behind the mark; its
// line breaks CR LF.
TEST_F(AnexoReleituraTest, TheNFePageKeepsTheDocumentItLoadedDeclaredUtf8) {
    const Forma formas[] = {
        {"declaring windows-1252", kEm1252, false, Declarando1252, Guardado::Caracteres},
        {"UTF-8 undeclared", kEm1252, false, Utf8SemDeclaracao, Guardado::Caracteres},
        {"marked, outside Windows-1252", kForaDe1252, false, ComMarca, Guardado::ComMarca},
    };
    const std::string declaracao = app::TrocarAspasXML(common::kDeclaracaoUTF8, app::kGravarXML);
    const std::string marca = platform::Windows1252ToUtf8("\xEF\xBB\xBF");
    for (const bool importado : {false, true}) {
        const Caso caso{"an NF-e", Loja::NFe, kAnexoAutorizacao, kNFe, "SELECT CFIXMLNFE FROM TQNFECFI", importado};
        for (const Forma& forma : formas) {
            SCOPED_TRACE(std::string(forma.nome) + (importado ? ", imported" : ""));
            const std::string assinado = Assinado(ssl_, caso.modelo, forma.produto, forma.soAscii);
            const std::string bytes = forma.bytes(assinado);
            const Releitura releitura = AnexarEReler(caso, bytes, assinado);
            EXPECT_EQ(releitura.lido,
                      platform::CrLfLineBreaks(std::string(common::kDeclaracaoUTF8) + ElementoDaNota(bytes)));
            const std::string_view guardado = releitura.guardado;
            EXPECT_TRUE(guardado.substr(guardado.starts_with(marca) ? marca.size() : 0).starts_with(declaracao));
            ConferirGuardado(forma, bytes, releitura.guardado);
        }
    }
}

}  // namespace
}  // namespace quorlen::test
