// Two workstations attaching to the same store at once, each on its own
// session, each from a row its grid read before the other committed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "tests/app/loja/AnexoFixture.h"
#include "tests/app/loja/EstacaoAnexo.h"

namespace quorlen::test {
namespace {

using app::kAnexoAutorizacao;
using app::kAnexoCancelamento;

// Note 123 (number 123, series 1, 28.60) and order 5 (28.60, "Reser"), which
// the fixture's documents fit, and two workstations.
class AnexoConcorrenteTest : public AnexoFixture {
protected:
    void SetUp() override {
        AnexoFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CriarNotaDaNFe();
        RunSql(
            "INSERT INTO TQPEDCFI ( CFICODPED, CFINLJPED, CFIDTEPED, CFIVALPED, CFITPNPED, CFISTAPED ) "
            "VALUES ( 5, 1, '2024-03-02', 28.60, '', 'Reser' )");
        primeira_ = std::make_unique<EstacaoAnexo>(Settings());
        segunda_ = std::make_unique<EstacaoAnexo>(Settings());
    }
    void TearDown() override {
        primeira_.reset();
        segunda_.reset();
        AnexoFixture::TearDown();
    }

    // The first workstation's attach; while its statements are away, all it
    // read held, the second one's starts, and the first commits once the
    // second waits for it (or has ended, when nothing held it back). Whether
    // each attached.
    std::pair<bool, bool> AoMesmoTempo(const std::function<bool(EstacaoAnexo&)>& primeira,
                                       const std::function<bool(EstacaoAnexo&)>& segunda) {
        std::atomic<bool> terminou{false};
        bool segundaAnexou = false;
        std::thread outra;
        const int sessao = segunda_->conexao.ServerProcessId();
        primeira_->contexto.EnquantoExecuta = [&] {
            outra = std::thread([&] {
                segundaAnexou = segunda(*segunda_);
                terminou = true;
            });
            AwaitSession(sessao, "wait_event_type = 'Lock'", [&] { return terminou.load(); });
        };
        const bool primeiraAnexou = primeira(*primeira_);
        if (outra.joinable()) outra.join();
        return {primeiraAnexou, segundaAnexou};
    }

    std::unique_ptr<EstacaoAnexo> primeira_;
    std::unique_ptr<EstacaoAnexo> segunda_;
};

// Both grids read the note or the operation before either attach; the second
// attach, started while the first holds what it read, works from what the
// first committed: one record of a note, the authorisation's flags kept by
// the cancellation, and no coupon of another number written over the first.
TEST_F(AnexoConcorrenteTest, AnAttachStartedWhileAnotherHoldsTheRowWorksFromWhatTheOtherCommitted) {
    const std::string nfe = Arquivo(kNFeAnexada, {}, "nfe.xml");
    const std::string cancelamento =
        Arquivo(kArquivoCancelamentoNFe, {{kChaveDoCancelamentoNFe, kChaveNFe}}, "canc.xml");
    const std::string nfce124 =
        Arquivo(kNFeAnexada, {{"<nNF>123</nNF>", "<nNF>124</nNF>"}, {"0000001231123456780", "0000001241123456780"}},
                "nfce-124.xml");
    const auto autorizacaoNFe = [&](EstacaoAnexo& e) {
        e.CarregarNFe(nfe);
        e.LerNota(123);
    };
    const auto cancelamentoNFe = [&](EstacaoAnexo& e) {
        e.CarregarEvento(cancelamento);
        e.LerNota(123);
    };
    const auto nfce = [](const std::string& arquivo) {
        return [arquivo](EstacaoAnexo& e) {
            e.CarregarNFe(arquivo);
            e.LerOperacoes("PED");
        };
    };
    const auto anexarNFe = [](int tipo) { return [tipo](EstacaoAnexo& e) { return e.AnexarNFe(tipo); }; };
    const auto anexarNFCe = [](EstacaoAnexo& e) { return e.AnexarNFCe(kAnexoAutorizacao); };
    struct Caso {
        const char* nome;
        std::function<void(EstacaoAnexo&)> lerPrimeira, lerSegunda;
        std::function<bool(EstacaoAnexo&)> anexarPrimeira, anexarSegunda;
        const char* recusaSegunda;  // "" when the second attaches
        const char* consulta;
        const char* loja;
    };
    const Caso casos[] = {
        {"two authorisations of the note", autorizacaoNFe, autorizacaoNFe, anexarNFe(kAnexoAutorizacao),
         anexarNFe(kAnexoAutorizacao), "",
         "SELECT COUNT(*), MAX(CFICHVNFE), MAX(CFIFLGNOT) FROM TQNFECFI, TQNOTCFI WHERE CFITIPNFE = 'NFE'",
         "1|35240111222333000181550010000001231123456780|  S Q1    "},
        {"the note's authorisation and its cancellation", autorizacaoNFe, cancelamentoNFe, anexarNFe(kAnexoAutorizacao),
         anexarNFe(kAnexoCancelamento), "",
         "SELECT COUNT(*), MAX(CFIPCNNFE), MAX(CFIFLGNOT) FROM TQNFECFI, TQNOTCFI WHERE CFITIPNFE = 'NFE'",
         "1|141240000456789|  C Q1    "},
        {"two NFC-e of other numbers on one order", nfce(nfe), nfce(nfce124), anexarNFCe, anexarNFCe,
         "O número da NFC-e não confere !",
         "SELECT COUNT(*), MAX(CFINCFNFC), MAX(CFICHVNFC), MAX(CFINCFPED), MAX(CFISTAPED) FROM TQNFCCFI, TQPEDCFI",
         "1|123|35240111222333000181550010000001231123456780|123|Venda"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        RunSql(
            "DELETE FROM TQNFECFI; DELETE FROM TQNFCCFI; UPDATE TQNOTCFI SET CFIFLGNOT = NULL; UPDATE TQPEDCFI SET "
            "CFINCFPED = NULL, CFITCFPED = NULL, CFITPNPED = '', CFISTAPED = 'Reser', CFISTOPED = NULL");
        c.lerPrimeira(*primeira_);
        c.lerSegunda(*segunda_);
        const auto [primeira, segunda] = AoMesmoTempo(c.anexarPrimeira, c.anexarSegunda);
        EXPECT_TRUE(primeira) << primeira_->mensagem;
        EXPECT_EQ(segunda, *c.recusaSegunda == '\0') << segunda_->mensagem;
        EXPECT_EQ(segunda_->mensagem, c.recusaSegunda);
        EXPECT_EQ(Linhas(c.consulta), c.loja);
    }
}

// Both CF-e grids read the order before either attach; the second attach,
// started while the first holds the order, checks and rewrites the order's
// coupon as the first committed it: a coupon of another number is refused,
// and the cancellation takes off the first's coupon, traced under its
// number, giving the order back the type and status it had before it.
TEST_F(AnexoConcorrenteTest, ACouponAttachStartedWhileAnotherHoldsTheOrderWorksFromWhatTheOtherCommitted) {
    const std::string cfe = Arquivo(kCFeAnexado, {}, "cfe.xml");
    const std::string cfe88 = Arquivo(
        kCFeAnexado, {{"<nCFe>000087<", "<nCFe>000088<"}, {"<cDV>6<", "<cDV>9<"}, {"0000877304216", "0000887304219"}},
        "cfe-88.xml");
    const std::string cancelamento =
        Arquivo(kArquivoCancelamentoCFe, {{kChaveDoCancelamentoCFe, kChaveCFe}}, "canc-cfe.xml");
    const struct {
        const char* nome;
        std::string arquivoSegunda;
        int tipoSegunda;
        const char* recusaSegunda;  // "" when the second attaches
        const char* registro;       // CFINCFNFC|CFINCCNFC|CFINCFPED|CFITPNPED|CFISTAPED|CFISTOPED
        const char* rastro;         // CFIARQMTC|CFIOPEMTC|CFINLJMTC|CFIDATMTC
    } casos[] = {
        {"two coupons of other numbers", cfe88, kAnexoAutorizacao, "O número do CF-e não confere !",
         "87||87|CF|Venda|Reser", ""},
        {"the coupon and its cancellation", cancelamento, kAnexoCancelamento, "", "87|123|0||Reser|Reser",
         "NFC|87|1|05/03/2024"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        RunSql(
            "DELETE FROM TQNFCCFI; DELETE FROM TQMTCCFI; UPDATE TQPEDCFI SET CFIVALPED = 147.48, CFINCFPED = NULL, "
            "CFITCFPED = NULL, CFITPNPED = '', CFISTAPED = 'Reser', CFISTOPED = NULL");
        primeira_->arquivo = cfe;
        primeira_->LerOperacoesSAT("PED");
        segunda_->arquivo = c.arquivoSegunda;
        segunda_->LerOperacoesSAT("PED");
        const auto [primeira, segunda] =
            AoMesmoTempo([](EstacaoAnexo& e) { return e.AnexarSAT(kAnexoAutorizacao); },
                         [tipo = c.tipoSegunda](EstacaoAnexo& e) { return e.AnexarSAT(tipo); });
        EXPECT_TRUE(primeira) << primeira_->mensagem;
        EXPECT_EQ(segunda, *c.recusaSegunda == '\0') << segunda_->mensagem;
        EXPECT_EQ(segunda_->mensagem, c.recusaSegunda);
        EXPECT_EQ(Linhas("SELECT CFINCFNFC, CFINCCNFC, CFINCFPED, CFITPNPED, CFISTAPED, CFISTOPED FROM TQNFCCFI, "
                         "TQPEDCFI"),
                  c.registro);
        EXPECT_EQ(Linhas("SELECT CFIARQMTC, CFIOPEMTC, CFINLJMTC, CFIDATMTC FROM TQMTCCFI"), c.rastro);
    }
}

// Two workstations attach two notes at the same moment with replication on:
// both have built their scripts and wait on the queue (held by a third
// session) when it is let go, and each row still gets a number of its own.
TEST_F(AnexoConcorrenteTest, TwoWorkstationsAttachingAtOnceTakeTwoQueueNumbers) {
    RunSql(
        "INSERT INTO TQCFGCFI ( CFICMPCFG, CFIVALCFG ) VALUES ( 'CFICNXCFG', 'S' ); "
        "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFISERNOT, CFIVALNOT, CFIDTENOT ) "
        "VALUES ( 124, 1, 124, '1', 28.60, '2024-01-15' )");
    primeira_->CarregarNFe(Arquivo(kNFeAnexada, {}, "nfe-123.xml"));
    primeira_->LerNota(123);
    segunda_->CarregarNFe(Arquivo(kNFeAnexada, {{"<nNF>123</nNF>", "<nNF>124</nNF>"}}, "nfe-124.xml"));
    segunda_->LerNota(124);

    platform::DbConnection fila(Settings());
    fila.Connect();
    fila.Execute(platform::DbStatement("BEGIN"));
    fila.Execute(platform::DbStatement("LOCK TABLE TQATUCFI IN SHARE ROW EXCLUSIVE MODE"));
    bool anexouPrimeira = false;
    bool anexouSegunda = false;
    std::thread a([&] { anexouPrimeira = primeira_->AnexarNFe(kAnexoAutorizacao); });
    std::thread b([&] { anexouSegunda = segunda_->AnexarNFe(kAnexoAutorizacao); });
    // Both attaches are inside their transactions, waiting on the queue.
    bool esperando = false;
    for (int vez = 0; vez < 3000 && !esperando; ++vez) {
        esperando = Linhas(
                        "SELECT COUNT(1) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation WHERE c.relname = "
                        "'tqatucfi' AND NOT l.granted") == "2";
        if (!esperando) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    fila.Execute(platform::DbStatement("COMMIT"));
    a.join();
    b.join();
    ASSERT_TRUE(esperando) << "the two attaches never waited on the queue together";
    EXPECT_TRUE(anexouPrimeira) << primeira_->mensagem;
    EXPECT_TRUE(anexouSegunda) << segunda_->mensagem;
    EXPECT_EQ(Linhas("SELECT CFISEQATU FROM TQATUCFI ORDER BY CFISEQATU"), "1\n2");
    EXPECT_EQ(Linhas("SELECT CFIRELATU FROM TQATUCFI ORDER BY CFIRELATU"), "   123|  1\n   124|  1");
}

}  // namespace
}  // namespace quorlen::test
