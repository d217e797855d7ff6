// A device answer split into its fields, and the status texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fiscal/cfe_sat/sat/SATResposta.h"
#include "fiscal/cfe_sat/sat/SATStatus.h"

namespace quorlen::test {
namespace {

using sat::TDAZoSATEstadoOperacao;
using sat::TDAZoSATNivelBateria;
using sat::TDAZoSATResposta;
using sat::TDAZoSATStatus;
using sat::TDAZoSATStatusLan;

// Each row goes through SetRetornoStr on a fresh object, then the raw text, the field count and
// the typed fields are compared. The seven-field rows carry an error code in third place; the
// five- and six-field rows have the message there, so their error code stays 0.
TEST(TDAZoSATResposta, SplitsAnAnswerIntoItsFields) {
    struct Caso {
        std::string texto;
        int32_t sessao, retorno, erro;
        std::string mensagem;
        int32_t codigoSEFAZ;
        std::string mensagemSEFAZ;
        // Empty pieces count too: the first row ends in two bars and gives 7. A text without a bar
        // gives 1, and the empty text gives 0.
        size_t campos;
    };
    // With four fields or fewer the whole text becomes the message, though session and return code
    // are still read: "123|06000|0000|Emitido" gives 123 and 6000. A session that is no number, as
    // "abc", reads as 0, and blanks around a field are trimmed.
    const Caso casos[] = {
        {"123456|06000|0000|Emitido com sucesso|0||", 123456, 6000, 0, "Emitido com sucesso", 0, "", 7},
        {"123|06001|1004| Dados mal formados |0|| ", 123, 6001, 1004, "Dados mal formados", 0, "", 7},
        {"77|08000|SAT em operação|325| Rejeição X |x", 77, 8000, 0, "SAT em operação", 325, "Rejeição X", 6},
        {"123|11003|Sessão não existe", 123, 11003, 0, "123|11003|Sessão não existe", 0, "", 3},
        {"123|06000|0000|Emitido", 123, 6000, 0, "123|06000|0000|Emitido", 0, "", 4},
        {"abc| 07000 |00001|9|s", 0, 7000, 0, "00001", 9, "s", 5},
        {"SAT em operação", 0, 0, 0, "SAT em operação", 0, "", 1},
        {"", 0, 0, 0, "", 0, "", 0},
    };
    for (const Caso& caso : casos) {
        TDAZoSATResposta resposta;
        resposta.SetRetornoStr(caso.texto);
        SCOPED_TRACE(caso.texto);
        // The raw answer is kept untouched, even where the fields taken from it were trimmed.
        EXPECT_EQ(resposta.RetornoStr(), caso.texto);
        EXPECT_EQ(resposta.RetornoLst().size(), caso.campos);
        EXPECT_EQ(resposta.numeroSessao, caso.sessao);
        EXPECT_EQ(resposta.codigoDeRetorno, caso.retorno);
        EXPECT_EQ(resposta.codigoDeErro, caso.erro);
        EXPECT_EQ(resposta.mensagemRetorno, caso.mensagem);
        EXPECT_EQ(resposta.codigoSEFAZ, caso.codigoSEFAZ);
        EXPECT_EQ(resposta.mensagemSEFAZ, caso.mensagemSEFAZ);
    }
}

TEST(TDAZoSATResposta, ANewAnswerLeavesNothingOfTheLastOne) {
    TDAZoSATResposta resposta;
    // Error code, SEFAZ code and SEFAZ message all get a value here, so that a leftover would show
    // below.
    resposta.SetRetornoStr("1|06000|1234|m|5|s|campo6");
    // One field gives the split nothing to put in those three, so their 0 and "" can only come
    // from a reset.
    resposta.SetRetornoStr("sem separador");
    EXPECT_EQ(resposta.codigoDeErro, 0);
    EXPECT_EQ(resposta.codigoSEFAZ, 0);
    EXPECT_EQ(resposta.mensagemSEFAZ, "");
    EXPECT_EQ(resposta.RetornoLst(), std::vector<std::string>{"sem separador"});
}

TEST(TDAZoSATStatus, StateTextsConvertBothWays) {
    bool ok = true;
    EXPECT_EQ(TDAZoSATStatus::StrToNivelBateria(ok, "medio"), TDAZoSATNivelBateria::batMEDIO);
    EXPECT_TRUE(ok);
    // An unknown text does not raise: it returns a fallback level and clears the flag, which the
    // call before had left true.
    EXPECT_EQ(TDAZoSATStatus::StrToNivelBateria(ok, "CHEIO"), TDAZoSATNivelBateria::batALTO);
    EXPECT_FALSE(ok);
    EXPECT_EQ(TDAZoSATStatus::StrToEstadoOperacao(ok, "Bloqueio_Autonomo"),
              TDAZoSATEstadoOperacao::opBLOQUEIO_AUTONOMO);
    EXPECT_TRUE(ok);
    // The fallback is the unlocked state, so only the flag tells an unknown text from a real
    // DESBLOQUEADO.
    EXPECT_EQ(TDAZoSATStatus::StrToEstadoOperacao(ok, "BLOQUEADO"), TDAZoSATEstadoOperacao::opDESBLOQUEADO);
    EXPECT_FALSE(ok);

    ok = false;
    EXPECT_EQ(TDAZoSATStatus::StrToStatusLan(ok, "conectado"), TDAZoSATStatusLan::lanCONECTADO);
    EXPECT_EQ(TDAZoSATStatus::StrToStatusLan(ok, "DESCONHECIDO"), TDAZoSATStatusLan::lanNAO_CONECTADO);
    EXPECT_FALSE(ok) << "the network state leaves the flag alone";

    EXPECT_EQ(TDAZoSATStatus::StatusLanToStr(TDAZoSATStatusLan::lanNAO_CONECTADO), "NAO_CONECTADO");
    EXPECT_EQ(TDAZoSATStatus::NivelBateriaToStr(TDAZoSATNivelBateria::batBAIXO), "BAIXO");
    EXPECT_EQ(TDAZoSATStatus::EstadoOperacaoToStr(TDAZoSATEstadoOperacao::opBLOQUEIO_DESATIVACAO),
              "BLOQUEIO_DESATIVACAO");
    // A value outside the enumeration gives an empty text instead of an error.
    EXPECT_EQ(TDAZoSATStatus::NivelBateriaToStr(static_cast<TDAZoSATNivelBateria>(9)), "");
}

}  // namespace
}  // namespace quorlen::test
