/*
 * Checks the fiscal rule validation from the outside, through its verdict and its error text. Most
 * tests take a valid base note, let a callback edit the note and its context, and run the rules
 * with ValidarBase. They then compare the whole text, the failure lines taken by Falhas, or only
 * the codes taken by Codigos. Comparing complete lists means that an extra failure breaks a test
 * just as a lost one does.
 */
#include "fiscal/nfe_component/regras/RegrasNegocio.h"

#include <gtest/gtest.h>

#include "tests/nfe_component/regras/RegrasNegocioSupport.h"

namespace quorlen::test {
namespace {

using nfe::TNFe;
using nfecomp::TContextoRegras;

TEST(RegrasNegocio, ValidBaselinesPassWithAnEmptyText) {
    for (const TBase base : {TBase::NFe, TBase::NFCe}) {
        SCOPED_TRACE(std::string(ArquivoDaBase(base)));
        // With nullptr the base stays unedited. The other tests rely on this result, since it lets
        // them blame each reported code on their own edits.
        const nfecomp::TResultadoRegras resultado = ValidarBase(base, nullptr);
        EXPECT_TRUE(resultado.Valido);
        EXPECT_EQ(resultado.Erros, "");
    }
}

TEST(RegrasNegocio, TwoFailuresGiveTheHeaderAndOneLinePerFailureInTableOrder) {
    const nfecomp::TResultadoRegras resultado = ValidarBase(TBase::NFe, [](TNFe&, TContextoRegras& c) {
        // The environment is changed before the UF, yet 226 is expected ahead of 252, so the order
        // of the edits has no influence on the text.
        c.Ambiente = common::TpcnTipoAmbiente::taProducao;
        c.UFCodigo = 33;
    });
    EXPECT_FALSE(resultado.Valido);
    // Compared whole to pin the separators too: the header and each failure, the last included,
    // end in CRLF.
    EXPECT_EQ(resultado.Erros,
              "Erro(s) nas Regras de negócios da nota: 123\r\n"
              "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora\r\n"
              "252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente da NF-e difere "
              "do ambiente do Web Service)\r\n");
}

TEST(RegrasNegocio, RowsOverAListReportOncePerFailingEntryInListOrder) {
    const std::string erros = ValidarBase(TBase::NFe, [](TNFe& n, TContextoRegras&) {
                                  // The length picks the rule: the 14-digit value is expected to
                                  // fail as a CNPJ (323), the 11-digit one as a CPF (325).
                                  n.autXML->Items(0).CNPJCPF = "11222333000182";
                                  n.autXML->Items(1).CNPJCPF = "12345678900";
                                  for (int i = 0; i < 2; ++i) {
                                      nfe::TProd& prod = n.Det.Items(i).Prod;
                                      prod.NCM = "9608";
                                      // Drops any lots the base carries, so each item has exactly
                                      // the two added below.
                                      prod.rastro.Clear();
                                      for (int lote = 0; lote < 2; ++lote) {
                                          nfe::TRastroCollectionItem& rastro = prod.rastro.Add();
                                          // Adding 1 moves the date one day on, so the lot is made
                                          // after the issue date and expires the day before it was
                                          // made. Each lot therefore breaks both 877 and 870.
                                          rastro.dFab = n.Ide.dEmi + 1;
                                          rastro.dVal = n.Ide.dEmi;
                                      }
                                  }
                              }).Erros;
    // Twelve lines: two for autXML, then five per item (one NCM, two lots with two failures each).
    // Within an item the lots come one after the other, giving 877, 870, 877, 870 and not both 877
    // lines first.
    EXPECT_EQ(Falhas(erros), (std::vector<std::string>{
                                 "323-Rejeição: CNPJ autorizado para download inválido",
                                 "325-Rejeição: CPF autorizado para download inválido",
                                 "777-Rejeição: Obrigatória a informação do NCM completo [nItem: 1]",
                                 "877-Rejeição: Data de fabricação maior que a data de processamento [nItem: 1]",
                                 "870-Rejeição: Data de validade incompatível com data de fabricação [nItem: 1]",
                                 "877-Rejeição: Data de fabricação maior que a data de processamento [nItem: 1]",
                                 "870-Rejeição: Data de validade incompatível com data de fabricação [nItem: 1]",
                                 "777-Rejeição: Obrigatória a informação do NCM completo [nItem: 2]",
                                 "877-Rejeição: Data de fabricação maior que a data de processamento [nItem: 2]",
                                 "870-Rejeição: Data de validade incompatível com data de fabricação [nItem: 2]",
                                 "877-Rejeição: Data de fabricação maior que a data de processamento [nItem: 2]",
                                 "870-Rejeição: Data de validade incompatível com data de fabricação [nItem: 2]",
                             }));
}

TEST(RegrasNegocio, ANoteOfAnotherModelTakesOnlyTheUnrestrictedRows) {
    const std::vector<int> codigos = Codigos(ValidarBase(TBase::NFe, [](TNFe& n, TContextoRegras&) {
                                                 n.Ide.modelo = 57;
                                                 n.Ide.tpImp = common::TpcnTipoImpressao::tiNFCe;
                                                 n.Ide.dSaiEnt = n.Ide.dEmi;
                                                 n.Total.ICMSTot.vFCPST = test::M("1");
                                                 // The access key contains the model, so it is
                                                 // rebuilt after the edits; a stale key could add a
                                                 // failure of its own.
                                                 Rechavear(n);
                                             }).Erros);
    // 710, 705 and 862 belong to one model or the other.
    EXPECT_EQ(codigos, std::vector<int>{});
}

TEST(RegrasNegocio, AnEmptyNoteTakesTheRowsThatHoldForEmptyValues) {
    // Needs a name so that it lives until the test ends and covers both passes of the loop.
    const VirtualTime relogio(platform::EncodeDateTime(2024, 3, 5, 14, 0, 0));
    for (const int modelo : {55, 65}) {
        SCOPED_TRACE(modelo);
        TNFe nfe;
        nfe.Ide.modelo = modelo;
        nfe.infNFe.Versao = 4;
        const std::vector<int> codigos = Codigos(nfecomp::ValidarRegrasdeNegocios(nfe, {}).Erros);
        // Counts single codes because an empty note may break other rules as well. 777 is reported
        // per item, so a note without items gives none.
        EXPECT_EQ(std::count(codigos.begin(), codigos.end(), 724), modelo == 55 ? 1 : 0);
        EXPECT_EQ(std::count(codigos.begin(), codigos.end(), 769), 1);
        EXPECT_EQ(std::count(codigos.begin(), codigos.end(), 777), 0);
    }
}

TEST(RegrasNegocio, NowFollowsTheComponentsTimeZone) {
    // Dated half an hour after the computer's clock (at -03:00): too late for a
    // component on the computer's zone, on time for one set to -02:00.
    const auto meiaHoraAdiante = [](TNFe& n, TContextoRegras&) {
        // Now is read when the callback runs, not where the lambda is defined.
        n.Ide.dEmi = platform::IncMinute(platform::Now(), 30);
    };
    const auto fusoMenos2 = [](TNFe& n, TContextoRegras& c) {
        n.Ide.dEmi = platform::IncMinute(platform::Now(), 30);
        // For example, with the computer at 14:00 the note is dated 14:30; at -02:00 the current
        // time is 15:00, so that date is already past.
        c.Fuso.TimeZoneConf = {platform::TTimeZoneModoDeteccao::tzManual, "-02:00"};
    };
    const std::vector<int> sistema = Codigos(ValidarBase(TBase::NFe, meiaHoraAdiante).Erros);
    const std::vector<int> manual = Codigos(ValidarBase(TBase::NFe, fusoMenos2).Erros);
    EXPECT_EQ(sistema, std::vector<int>{703});
    EXPECT_EQ(manual, std::vector<int>{});
}

}  // namespace
}  // namespace quorlen::test
