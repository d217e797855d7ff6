#include "app/loja/AnexoSAT.h"

#include <gtest/gtest.h>

#include "app/loja/Filtro.h"
#include "app/loja/FiltroOperacoes.h"
#include "app/loja/TorLibXE_Fiscal.h"
#include "fiscal/cfe_sat/canc/CFeCanc.h"
#include "fiscal/cfe_sat/cfe/CFe.h"
#include "tests/app/loja/AnexoFixture.h"

namespace quorlen::test {
namespace {

using app::kAnexoAutorizacao;
using app::kAnexoCancelamento;

constexpr const char* kCFe = "cfe/cfe-dispositivo-assinado.xml";
constexpr const char* kCancelamento = "cfe/CFeCanc-dispositivo.xml";
constexpr const char* kChave = "35240327345678000162599000040190000877304216";
constexpr const char* kChaveCancelada = "35240347382916000117590001234560001226543217";
constexpr const char* kSemAutorizacao =
    "Ainda não foi anexado o XML de autorização do SATCF-e ou as chaves de acesso são diferentes !";

// Operation 5 of store 1 of 15 March 2024, an order or a closing, worth what
// the coupon holds (147.48), on the CF-e page's operations query.
class AnexoSATTest : public AnexoFixture {
protected:
    void SetUp() override {
        AnexoFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        query_ = std::make_unique<platform::DbQuery>(*conexao_);
    }
    void TearDown() override {
        query_.reset();
        AnexoFixture::TearDown();
    }

    struct Operacao {
        std::string origem = "PED";
        std::string tipo;
        std::string status = "Reser";
        std::string numero = "NULL";  // CFINCF, as SQL
        std::string valor = "147.48";
    };
    void Criar(const Operacao& op) {
        const std::string o = op.origem;
        const std::string data = o == "PED" ? "CFIDTEPED" : "CFIDATFCO";
        RunSql(
            "DELETE FROM TQPEDCFI; DELETE FROM TQFCOCFI; DELETE FROM TQNFCCFI; DELETE FROM TQMTCCFI; "
            "INSERT INTO TQ" +
            o + "CFI ( CFICOD" + o + ", CFINLJ" + o + ", " + data + ", CFIVAL" + o + ", CFITPN" + o + ", CFISTA" + o +
            ", CFINCF" + o + " ) VALUES ( 5, 1, '2024-03-15', " + op.valor + ", '" + op.tipo + "', '" + op.status +
            "', " + op.numero + " )");
        origem_ = o;
    }

    bool Anexar(int tipo) {
        app::TFiltro filtro;
        filtro.DataIni = "01/03/2024";
        filtro.DataFim = "31/03/2024";
        query_->Open(app::SQLOperacoesSAT(origem_, filtro));
        return app::AnexarXMLSAT(tipo, *query_, cfe_, cancelamento_, arquivo_, *contexto_, mensagem_);
    }
    bool AnexarCFe(const Trocas& trocas = {}) {
        arquivo_ = Arquivo(kCFe, trocas, "cfe.xml");
        cfe_.Clear();
        cfe_.SetXMLString(app::TextoXMLSAT(arquivo_));
        return Anexar(kAnexoAutorizacao);
    }
    bool AnexarCancelamento(const std::string& chave = kChave) {
        arquivo_ = Arquivo(kCancelamento, {{kChaveCancelada, chave}}, "canc.xml");
        cancelamento_.Clear();
        cancelamento_.SetXMLString(app::TextoXMLSAT(arquivo_));
        return Anexar(kAnexoCancelamento);
    }
    std::string ColunasOperacao(const std::string& colunas) {
        return Linhas("SELECT " + platform::ReplaceAll(colunas, "@", origem_) + " FROM TQ" + origem_ + "CFI");
    }

    std::unique_ptr<platform::DbQuery> query_;
    std::string origem_;
    std::string arquivo_;
    sat::TCFe cfe_;
    sat::TCFeCanc cancelamento_;
};

TEST_F(AnexoSATTest, TheOperationCarriesTheCouponAndGivesItBackOnTheCancellation) {
    const struct {
        const char* origem;
        const char* tipo;
        const char* status;
        const char* depoisAnexo;         // TPN|STA|STO
        const char* depoisCancelamento;  // TPN|STA
    } casos[] = {
        {"PED", "", "Reser", "CF|Venda|Reser", "|Reser"},
        {"PED", "DELIVERY", "Reser", "CFDELIVERY|Venda|Reser", "DELIVERY|Venda"},
        {"FCO", "", "Cupom", "CF|CupCF|Cupom", "|Cupom"},
        {"FCO", "DELIVERY", "Fechado", "CFDELIVERY|Fechado|Fechado", "DELIVERY|Fechado"},
    };
    for (const auto& c : casos) {
        Operacao op;
        op.origem = c.origem;
        op.tipo = c.tipo;
        op.status = c.status;
        Criar(op);
        ASSERT_TRUE(AnexarCFe()) << mensagem_;
        EXPECT_EQ(ColunasOperacao("CFITPN@, CFISTA@, CFISTO@"), c.depoisAnexo) << c.origem << " " << c.tipo;
        // A closing's coupon date is its own column, not the NFC-e's.
        EXPECT_EQ(ColunasOperacao("CFITCF@, CFIECF@, CFINCF@, CFINSE@, CFIDTC@"), "SAT|3|87|900004019|15/03/2024");
        EXPECT_EQ(Linhas("SELECT CFITIPNFC, CFIORINFC, CFIOPENFC, CFINLJNFC, CFIECFNFC, CFINCFNFC, CFIDGVNFC, "
                         "CFINUMNFC, CFIDATNFC, CFIHORNFC, CFICHVNFC, CFINSENFC, CFIVALNFC, "
                         "COALESCE( CFIPRCNFC, 'nulo' ), COALESCE( CFISTANFC, -1 ) FROM TQNFCCFI"),
                  std::string("SAT|") + c.origem + "|5|1|3|87|6|730421|15/03/2024|10:15:30|" + kChave +
                      "|900004019|147.48|nulo|-1");
        EXPECT_EQ(app::TrocarAspasXML(Linhas("SELECT CFIXMLNFC FROM TQNFCCFI"), app::kLerXML),
                  ComCRLFFinal(ReadFile(arquivo_)));

        ASSERT_TRUE(AnexarCancelamento()) << mensagem_;
        EXPECT_EQ(ColunasOperacao("CFITPN@, CFISTA@"), c.depoisCancelamento) << c.origem << " " << c.tipo;
        EXPECT_EQ(ColunasOperacao("CFITCF@, CFIECF@, CFINCF@"), "|0|0");
        EXPECT_EQ(Linhas("SELECT CFINCCNFC, CFIDTCNFC, CFIHRCNFC, CFICHVNFC FROM TQNFCCFI"),
                  std::string("123|05/03/2024|15:29:59|") + kChave);
        EXPECT_EQ(app::TrocarAspasXML(Linhas("SELECT CFIXMCNFC FROM TQNFCCFI"), app::kLerXML),
                  ComCRLFFinal(ReadFile(arquivo_)));
        // The trace carries the number the operation had and no reason.
        EXPECT_EQ(Linhas("SELECT CFIARQMTC, CFIOPEMTC, CFINLJMTC, CFIDATMTC, COALESCE( CFIDESMTC, '' ) FROM "
                         "TQMTCCFI"),
                  "NFC|87|1|05/03/2024|");
    }
}

TEST_F(AnexoSATTest, TheCouponMustMatchTheOperationsNumberAndValue) {
    const struct {
        const char* numeroGuardado;
        const char* valor;
        const char* mensagem;  // empty: accepted
    } casos[] = {
        {"0", "147.48", ""},
        {"NULL", "147.48", ""},
        {"87", "147.48", ""},
        {"86", "147.48", "O número do CF-e não confere !"},
        {"NULL", "147.47", "O valor do CF-e não confere !"},
        {"NULL", "147.49", "O valor do CF-e não confere !"},
    };
    for (const auto& c : casos) {
        Operacao op;
        op.numero = c.numeroGuardado;
        op.valor = c.valor;
        Criar(op);
        const bool aceito = std::string(c.mensagem).empty();
        EXPECT_EQ(AnexarCFe(), aceito) << c.numeroGuardado << " " << c.valor;
        EXPECT_EQ(mensagem_, c.mensagem);
        EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TQNFCCFI"), aceito ? "1" : "0");
        EXPECT_TRUE(dialogs_.shown.empty());
    }
}

TEST_F(AnexoSATTest, ANumberOf123RefusesACouponNumbered124) {
    Operacao op;
    op.numero = "123";
    Criar(op);
    EXPECT_FALSE(AnexarCFe({{"<nCFe>000087<", "<nCFe>000124<"}}));
    EXPECT_EQ(mensagem_, "O número do CF-e não confere !");
    EXPECT_TRUE(AnexarCFe({{"<nCFe>000087<", "<nCFe>000123<"}})) << mensagem_;
}

TEST_F(AnexoSATTest, ASecondAttachUpdatesTheRecordAndKeepsTheFirstStatus) {
    Criar(Operacao{});
    ASSERT_TRUE(AnexarCFe()) << mensagem_;
    RunSql("UPDATE TQPEDCFI SET CFISTAPED = 'Outro'");
    ASSERT_TRUE(AnexarCFe()) << mensagem_;
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TQNFCCFI"), "1");
    EXPECT_EQ(ColunasOperacao("CFISTA@, CFISTO@"), "Outro|Reser");
}

TEST_F(AnexoSATTest, ACancellationMustNameTheAttachedCoupon) {
    Criar(Operacao{});
    EXPECT_FALSE(AnexarCancelamento());
    EXPECT_EQ(mensagem_, kSemAutorizacao);
    ASSERT_TRUE(AnexarCFe()) << mensagem_;
    EXPECT_FALSE(AnexarCancelamento(kChaveCancelada));
    EXPECT_EQ(mensagem_, kSemAutorizacao);
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TQMTCCFI"), "0");
    EXPECT_EQ(ColunasOperacao("CFINCF@"), "87");

    // A document without a cancelled key is no cancellation.
    arquivo_ = Arquivo(kCancelamento, {{" chCanc=\"CFe" + std::string(kChaveCancelada) + "\"", ""}}, "canc.xml");
    cancelamento_.Clear();
    cancelamento_.SetXMLString(app::TextoXMLSAT(arquivo_));
    EXPECT_FALSE(Anexar(kAnexoCancelamento));
    EXPECT_EQ(mensagem_, "O tipo do evento não se refere a um cancelamento !");
}

TEST_F(AnexoSATTest, EscapedQuotesOfTheFileAreTurnedBackBeforeParsing) {
    // Every quote of the document stands as one escape, a single byte as the
    // store keeps it, in a file whose text is otherwise UTF-8; the apostrophe's
    // escapes give a document quoted with apostrophes.
    for (const char* escape : {"\xBD", "\xBE", "\xA2", "\xA5"}) {
        SCOPED_TRACE(static_cast<unsigned>(static_cast<unsigned char>(escape[0])));
        Criar(Operacao{});
        ASSERT_TRUE(AnexarCFe({{"\"", escape}})) << mensagem_;
        EXPECT_EQ(cfe_.infCFe.ID, kChave);
        EXPECT_EQ(cfe_.signature.SignatureValue, "ZGlzcG9zaXRpdm8gU0FUIGRlIHRlc3RlIGFzc2luYXR1cmEgZmljdGljaWE=");
        EXPECT_EQ(Linhas("SELECT CFICHVNFC FROM TQNFCCFI"), kChave);
    }
}

}  // namespace
}  // namespace quorlen::test
