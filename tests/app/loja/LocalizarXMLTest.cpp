/*
 * Checks the steps that recover sent documents from log lines and tie them to a store operation:
 * extracting sends, choosing the folder mask, matching, listing hits without duplicates and
 * formatting keys. All input is built in memory, so no log folder or database is needed.
 */
#include "app/loja/LocalizarXML.h"

#include <gtest/gtest.h>

namespace quorlen::app {
namespace {

using platform::Currency;

TEST(LocalizarXML, ReadsEachSendFromItsAnnouncementAndTheXmlTwoLinesBelow) {
    const std::vector<std::string> linhas = {
        "10:00:01 Iniciando",
        "10:00:02 Enviando CF-e PED-12... (tentativa 1)",
        "10:00:02 Assinando",
        "10:00:03 XML: <?xml version=\"1.0\"?><NFe>um</NFe>",
        // Right after an XML line: a new announcement counts.
        "10:05:00 Enviando CF-e FCO-7...",
        // The line two below it holds no XML: nothing is taken, and the line
        // after that is where the scan goes on, so this second announcement
        // is skipped with it.
        "10:05:01 Enviando CF-e FCO-8...",
        "10:05:02 Sem resposta",
        "10:06:00 Enviando CF-e PED-13...",
        "10:06:01 Assinando",
        "<?xml version=\"1.0\"?><NFe>dois</NFe>",
        // An announcement without the two lines below it.
        "10:07:00 Enviando CF-e PED-14...",
        "10:07:01 Assinando",
    };
    const std::vector<TEnvioNFCe> envios = EnviosDoLog(linhas);
    ASSERT_EQ(envios.size(), 2u);
    // The time, the verb and the "..." are dropped, while the attempt suffix stays in the text.
    EXPECT_EQ(envios[0].Operacao, "CF-e PED-12 (tentativa 1)");
    // Whatever precedes "<?xml" on the line is cut off.
    EXPECT_EQ(envios[0].XML, "<?xml version=\"1.0\"?><NFe>um</NFe>");
    EXPECT_EQ(envios[1].Operacao, "CF-e PED-13");
    EXPECT_EQ(envios[1].XML, "<?xml version=\"1.0\"?><NFe>dois</NFe>");
}

TEST(LocalizarXML, SearchesEveryFolderOrOnlyTheOperationsMonth) {
    EXPECT_EQ(MascaraPastasLog(false, "05/03/2024"), "*.*");
    // The mask is two-digit year, then month, taken from a day-first date; the day plays no part.
    // With false the date is ignored.
    EXPECT_EQ(MascaraPastasLog(true, "05/03/2024"), "24-03*.*");
    EXPECT_EQ(MascaraPastasLog(true, "31/12/1999"), "99-12*.*");
}

TEST(LocalizarXML, ASendBelongsToTheOperationWithItsItemsTotalAndMark) {
    // True gives an operation marked PED in the log, false one marked FCO. The scaled amount
    // counts ten-thousandths, so 359000 is 35.90.
    const TOperacaoNFCe reserva = OperacaoNFCe(true, "12", 2, Currency::FromScaled(359000));
    const TOperacaoNFCe fechamento = OperacaoNFCe(false, "12", 2, Currency::FromScaled(359000));
    struct Caso {
        const TOperacaoNFCe& operacao;
        const char* texto;
        int itens;
        int64_t valor;
        bool pertence;
    };
    // After the two matches, each row breaks one condition: mark, number, item count, then total
    // (35.91 against 35.90).
    const Caso casos[] = {
        {reserva, "CF-e PED-12", 2, 359000, true},     {fechamento, "CF-e FCO-12", 2, 359000, true},
        {fechamento, "CF-e PED-12", 2, 359000, false}, {reserva, "CF-e PED-13", 2, 359000, false},
        {reserva, "CF-e PED-12", 3, 359000, false},    {reserva, "CF-e PED-12", 2, 359100, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(EnvioDaOperacao(c.operacao, c.texto, c.itens, Currency::FromScaled(c.valor)), c.pertence)
            << c.texto << " " << c.itens << " " << c.valor;
}

TEST(LocalizarXML, AHitAlreadyListedKeepsItsEntry) {
    std::vector<TTabXML> lista;
    // The returned number is the entry's index: a repeated hit gives back 0 and only has its XML
    // replaced, while a changed last key digit opens entry 1 and a changed total entry 2.
    const TTabXML primeiro{"35240312345678000195650010000012341246813578", "<a/>", Currency(10), 2, "", 0};
    EXPECT_EQ(RegistrarTabXML(lista, primeiro), 0u);
    TTabXML outraChave = primeiro;
    outraChave.Chave.back() = '9';
    EXPECT_EQ(RegistrarTabXML(lista, outraChave), 1u);
    TTabXML denovo = primeiro;
    denovo.XML = "<b/>";
    EXPECT_EQ(RegistrarTabXML(lista, denovo), 0u);
    EXPECT_EQ(lista[0].XML, "<b/>");
    // The same key with another total or item count is another document.
    TTabXML outroValor = primeiro;
    outroValor.Valor = Currency(11);
    EXPECT_EQ(RegistrarTabXML(lista, outroValor), 2u);
    ASSERT_EQ(lista.size(), 3u);
}

TEST(LocalizarXML, KeysComeFromTheIdAndShowInTheFieldsGroups) {
    EXPECT_EQ(ChaveDoId("NFe35240312345678000195650010000012341246813578"),
              "35240312345678000195650010000012341246813578");
    // The 44 digits keep their order and are only split, into groups of 2, 4, 14, 2, 3, 9, 9 and
    // 1.
    EXPECT_EQ(ChaveFormatada("35240312345678000195650010000012341246813578"),
              "35-2403-12.345.678/0001-95-65-001-000.001.234-124.681.357-8");
}

}  // namespace
}  // namespace quorlen::app
