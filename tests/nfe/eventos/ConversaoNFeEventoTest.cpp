#include <gtest/gtest.h>

#include <string>

#include "fiscal/common/ConversaoEvento.h"
#include "fiscal/nfe/eventos/ConversaoEventoNFe.h"

namespace quorlen::nfe {
namespace {

using EV = common::TpcnTpEvento;

// Codes as the NF-e event layouts publish them, written here apart from the
// table so that a mistyped row shows.
TEST(ConversaoNFeEvento, TheLayoutsCodesReadAsTheirKinds) {
    const struct {
        const char* codigo;
        EV valor;
    } casos[] = {
        {"110110", EV::teCCe},
        {"110111", EV::teCancelamento},
        {"110112", EV::teCancSubst},
        {"110140", EV::teEPECNFe},
        {"210200", EV::teManifDestConfirmacao},
        {"210210", EV::teManifDestCiencia},
        {"210220", EV::teManifDestDesconhecimento},
        {"210240", EV::teManifDestOperNaoRealizada},
        {"110130", EV::teComprEntregaNFe},
        {"110131", EV::teCancComprEntregaNFe},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        bool ok = false;
        EXPECT_EQ(TextoParaTpEventoNFe(ok, caso.codigo), caso.valor);
        EXPECT_TRUE(ok);
    }
}

// Every row of the NF-e table, read directly and written back through the
// general code table: the two tables must agree.
TEST(ConversaoNFeEvento, EveryCodeReadsItsKindAndWritesBack) {
    for (const auto& linha : TabelaTpEventoNFe()) {
        SCOPED_TRACE(std::string(linha.Texto));
        bool ok = false;
        EXPECT_EQ(TextoParaTpEventoNFe(ok, linha.Texto), linha.Valor);
        EXPECT_TRUE(ok);
        EXPECT_EQ(common::TpEventoParaCodigo(linha.Valor), linha.Texto);
    }
}

TEST(ConversaoNFeEvento, CodeOutsideTheTable) {
    for (const char* codigo : {"110112 ", "999999", "", "110113", "240140"}) {
        SCOPED_TRACE(codigo);
        bool ok = true;
        EXPECT_EQ(TextoParaTpEventoNFe(ok, codigo), EV::teNaoMapeado);
        EXPECT_FALSE(ok);
    }
}

TEST(ConversaoNFeEvento, RegisteredUnderNFeInAnyLetterCase) {
    RegistrarConversorTpEventoNFe();
    for (const char* tipo : {"NFe", "nfe", "NFE"}) {
        SCOPED_TRACE(tipo);
        bool ok = false;
        EXPECT_EQ(common::TextoParaTpEventoDFe(ok, "210210", tipo), EV::teManifDestCiencia);
        EXPECT_TRUE(ok);
        ok = true;
        EXPECT_EQ(common::TextoParaTpEventoDFe(ok, "999999", tipo), EV::teNaoMapeado);
        EXPECT_FALSE(ok);
    }
}

EV LerTudoComoCCe(bool& ok, std::string_view) {
    ok = true;
    return EV::teCCe;
}

TEST(ConversaoNFeEvento, SecondRegistrationAddsNothing) {
    RegistrarConversorTpEventoNFe();
    RegistrarConversorTpEventoNFe();
    common::RegistrarConversorTpEvento(&LerTudoComoCCe, "nfe");
    bool ok = false;
    EXPECT_EQ(common::TextoParaTpEventoDFe(ok, "110111", "NFe"), EV::teCancelamento);
    EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace quorlen::nfe
