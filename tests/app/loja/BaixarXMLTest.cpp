/*
 * Checks the decisions around downloading a document as plain functions, with no server and no
 * database. They cover whether a request is complete, which digits its key holds, whether an
 * answer counts as a document, where it is filed and which environment is consulted. The tests
 * share only constants, so they can run in any order.
 */
#include "app/loja/BaixarXML.h"

#include <gtest/gtest.h>

namespace quorlen::app {
namespace {

constexpr const char* kSemChave =
    "É necessário informar a chave de acesso para continuar!\r\n\r\nVocê pode selecionar um XML na lista abaixo.";
constexpr const char* kSemUF = "É necessário informar a UF do webservice para continuar!";
constexpr const char* kSemIdToken = "É necessário informar o ID do Token para continuar!";
constexpr const char* kSemChaveToken = "É necessário informar a chave do token para continuar!";
constexpr const char* kChave = "35-2403-12.345.678/0001-95-65-001-000.001.234-124.681.357-8";
// The field's mask with every digit left blank. It is not an empty string, yet it has to count as
// no key.
constexpr const char* kChaveVazia = "  -    -  .   .   /    -  -  -   -   .   .   -   .   .   - ";

TEST(BaixarXML, TheRequestIsCheckedInOrderAndTheFirstGapIsShown) {
    struct Caso {
        TPedidoBaixarXML pedido;
        const char* mensagem;
    };
    // The order is key, UF, token ID, token key: the first case lacks all of them and reports only
    // the key. The two token fields are asked for only when the NFCe flag is true. Blanks do not
    // count, so " " is a missing ID while " sp " is an accepted UF.
    const Caso casos[] = {
        {{kChaveVazia, "", true, "", ""}, kSemChave},
        {{"", "SP", false, "1", "abc"}, kSemChave},
        {{kChave, "", true, "", ""}, kSemUF},
        {{kChave, "SP", true, " ", "abc"}, kSemIdToken},
        {{kChave, "SP", true, "1", ""}, kSemChaveToken},
        {{kChave, "SP", false, "", ""}, ""},
        {{kChave, " sp ", true, "1", "abc"}, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ConferirPedidoBaixarXML(c.pedido), c.mensagem)
            << "[" << c.pedido.Chave << "] [" << c.pedido.UF << "] " << c.pedido.NFCe;
}

TEST(BaixarXML, TheKeyIsTheFieldWithoutItsSeparators) {
    // Taking out the dashes, dots and slash leaves the 44 digits of the access key.
    EXPECT_EQ(ChaveDoPedido(kChave), "35240312345678000195650010000012341246813578");
}

TEST(BaixarXML, OnlyAnAuthorisedDocumentWithItsProtocolCountsAsDownloaded) {
    struct Caso {
        bool executado;
        int cStat;
        const char* nProt;
        bool baixado;
    };
    // Three conditions must hold together: the call was carried out, cStat is 100 or 150, and a
    // protocol number is present. A 101 is refused even with a protocol, and a 100 is refused
    // without one.
    const Caso casos[] = {
        {true, 100, "135240000000001", true},  {true, 150, "135240000000001", true},
        {false, 100, "135240000000001", false}, {true, 100, "", false},
        {true, 101, "135240000000001", false}, {true, 217, "", false},
        {true, 0, "", false},
    };
    for (const Caso& c : casos) {
        nfe::TProcNFe proc;
        proc.cStat = c.cStat;
        proc.nProt = c.nProt;
        EXPECT_EQ(DocumentoBaixado(c.executado, proc), c.baixado) << c.executado << " " << c.cStat << " " << c.nProt;
    }
}

TEST(BaixarXML, SentDocumentsAreFiledByTheDayOfEmission) {
    // The folder takes the year in two digits, so 5 March 2024 gives 24-03-05, and the time of day
    // plays no part. Blanks around the base path are dropped, and a slash at its end is not
    // doubled.
    const platform::TDateTime dia = platform::EncodeDateTime(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(PastaEnviados(" /dados/nfce ", dia), "/dados/nfce/24-03-05/Enviados/");
    EXPECT_EQ(PastaEnviados("/dados/nfce/", dia), "/dados/nfce/24-03-05/Enviados/");
}

TEST(BaixarXML, TheConsultationGoesToTheEnvironmentTheDocumentNames) {
    using common::TpcnTipoAmbiente;
    // Ends with the ide element still open, so that each case can place its tpAmb inside it or
    // after it and close the elements itself.
    const std::string nfe = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\"><ide><mod>65</mod>";
    struct Caso {
        const char* descricao;
        std::string xml;
        TpcnTipoAmbiente ambiente;
    };
    // Only a tpAmb of 1 inside the document's own ide leads to production; blanks around the digit
    // are allowed. Whatever cannot be read that way, such as a code 3, a missing element, an empty
    // text or broken XML, falls back to homologation, so a doubtful document is not consulted in
    // production.
    const Caso casos[] = {
        {"production", nfe + "<tpAmb>1</tpAmb></ide></infNFe></NFe>", TpcnTipoAmbiente::taProducao},
        {"homologation", nfe + "<tpAmb>2</tpAmb></ide></infNFe></NFe>", TpcnTipoAmbiente::taHomologacao},
        // The protocol's environment is the authority's, not the document's.
        {"a document with its protocol",
         "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + nfe +
             "<tpAmb> 1 </tpAmb></ide></infNFe></NFe><protNFe><infProt><tpAmb>2</tpAmb></infProt></protNFe></nfeProc>",
         TpcnTipoAmbiente::taProducao},
        {"no tpAmb", nfe + "</ide></infNFe></NFe>", TpcnTipoAmbiente::taHomologacao},
        {"an unknown code", nfe + "<tpAmb>3</tpAmb></ide></infNFe></NFe>", TpcnTipoAmbiente::taHomologacao},
        {"a tpAmb outside the identification", nfe + "</ide><tpAmb>1</tpAmb></infNFe></NFe>",
         TpcnTipoAmbiente::taHomologacao},
        {"no XML", "", TpcnTipoAmbiente::taHomologacao},
        {"a text that is not XML", "<NFe><infNFe>", TpcnTipoAmbiente::taHomologacao},
    };
    for (const Caso& c : casos) EXPECT_EQ(AmbienteDoDocumento(c.xml), c.ambiente) << c.descricao;
}

}  // namespace
}  // namespace quorlen::app
