/*
 * Checks the chain from a layout to its web service name, to its schema, and from the schema to
 * its name and event schema. The first two tests cover the services in both directions, including
 * the name that several layouts share and names that do not read. The last test walks the schema
 * enum by ordinal, so the order of its rows matters, while the order of the layout rows does not.
 */
#include <gtest/gtest.h>

#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "tests/common/conversao/ConversaoCasos.h"

namespace quorlen::nfe {
namespace {

using LO = TLayOut;
using SC = TSchemaNFe;

// Neither step is one to one. LayNfeRecepcao and LayNfeAutorizacao have different services but
// share schNfe, and three layouts share both RecepcaoEvento and schenvEvento. A layout therefore
// cannot be recovered from its schema, and from its service only when the name is its own.
TEST(ConversaoNFeLayout, EachLayoutGivesItsServiceAndSchemaAndTheServiceReadsBack) {
    const struct {
        LO layout;
        const char* servico;
        SC schema;
        const char* nomeSchema;
    } casos[] = {
        {LO::LayNfeRecepcao, "NfeRecepcao", SC::schNfe, "Nfe"},
        {LO::LayNfeRetRecepcao, "NfeRetRecepcao", SC::schconsReciNFe, "consReciNFe"},
        {LO::LayNfeCancelamento, "NfeCancelamento", SC::schcancNFe, "cancNFe"},
        {LO::LayNfeInutilizacao, "NfeInutilizacao", SC::schInutNFe, "InutNFe"},
        {LO::LayNfeConsulta, "NfeConsultaProtocolo", SC::schconsSitNFe, "consSitNFe"},
        {LO::LayNfeStatusServico, "NfeStatusServico", SC::schconsStatServ, "consStatServ"},
        {LO::LayNfeCadastro, "NfeConsultaCadastro", SC::schconsCad, "consCad"},
        {LO::LayNFeCCe, "RecepcaoEvento", SC::schenvEvento, "envEvento"},
        {LO::LayNFeEvento, "RecepcaoEvento", SC::schenvEvento, "envEvento"},
        {LO::LayNFeEventoAN, "RecepcaoEvento", SC::schenvEvento, "envEvento"},
        {LO::LayNFeConsNFeDest, "NfeConsultaDest", SC::schconsNFeDest, "consNFeDest"},
        {LO::LayNFeDownloadNFe, "NfeDownloadNF", SC::schdownloadNFe, "downloadNFe"},
        {LO::LayNfeAutorizacao, "NfeAutorizacao", SC::schNfe, "Nfe"},
        {LO::LayNfeRetAutorizacao, "NfeRetAutorizacao", SC::schretEnviNFe, "retEnviNFe"},
        {LO::LayAdministrarCSCNFCe, "AdministrarCSCNFCe", SC::schadmCscNFCe, "admCscNFCe"},
        {LO::LayDistDFeInt, "NFeDistribuicaoDFe", SC::schdistDFeInt, "distDFeInt"},
        {LO::LayNFCeEPEC, "EventoEPEC", SC::scheventoEPEC, "eventoEPEC"},
        {LO::LayNFeURLQRCode, "", SC::schErro, "Erro"},
        {LO::LayURLConsultaNFe, "", SC::schErro, "Erro"},
        {LO::LayURLConsultaNFCe, "", SC::schErro, "Erro"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.servico);
        EXPECT_EQ(LayOutParaServico(caso.layout), caso.servico);
        EXPECT_EQ(LayOutParaSchemaNFe(caso.layout), caso.schema);
        EXPECT_EQ(SchemaNFeParaTexto(caso.schema), caso.nomeSchema);
        // The three URL layouts have no service name. The empty text does not read back as any of
        // them, so the return trip is left out for these rows.
        if (*caso.servico == '\0') continue;
        // The shared name reads as the last of its layouts.
        const LO lido = std::string_view(caso.servico) == "RecepcaoEvento" ? LO::LayNFeEventoAN : caso.layout;
        // For example, LayNFeCCe writes "RecepcaoEvento", which reads back as LayNFeEventoAN;
        // LayNfeConsulta writes "NfeConsultaProtocolo" and gets itself back.
        bool ok = false;
        EXPECT_EQ(ServicoParaLayOut(ok, caso.servico), lido);
        EXPECT_TRUE(ok);
    }
}

TEST(ConversaoNFeLayout, AServiceNameReadsInAnyLetterCaseAndAnUnknownOneDoesNot) {
    bool ok = false;
    EXPECT_EQ(ServicoParaLayOut(ok, "recepcaoevento"), LO::LayNFeEventoAN);
    EXPECT_TRUE(ok);
    // "NfeConsulta" begins three real names, those ending in Protocolo, Cadastro and Dest, so this
    // also shows that a name must match whole. It is close to the member name LayNfeConsulta too,
    // but the reader goes by service names.
    test::ConferirDesconhecido("Servico", ServicoParaLayOut, "NfeConsulta", LO::LayNfeRecepcao);
    // Three layouts write the empty text, yet reading it gives the same fallback as an unknown
    // name.
    test::ConferirDesconhecido("Servico", ServicoParaLayOut, "", LO::LayNfeRecepcao);
}

// Rows stand in the enum's order, starting with schErro at 0. A member added to the enum needs its
// row at the same position and a new total in the static_assert.
TEST(ConversaoNFeLayout, EverySchemaHasItsNameAndTheEventOnesTheirEventSchema) {
    const struct {
        SC schema;
        const char* nome;
        const char* evento;
    } casos[] = {
        {SC::schErro, "Erro", ""},
        {SC::schNfe, "Nfe", ""},
        {SC::schcancNFe, "cancNFe", "e110111"},
        {SC::schInutNFe, "InutNFe", ""},
        {SC::schEnvCCe, "EnvCCe", "e110110"},
        {SC::schEnvEventoCancNFe, "EnvEventoCancNFe", ""},
        {SC::schEnvConfRecebto, "EnvConfRecebto", ""},
        {SC::schEnvEPEC, "EnvEPEC", "e110140"},
        {SC::schconsReciNFe, "consReciNFe", ""},
        {SC::schconsSitNFe, "consSitNFe", ""},
        {SC::schconsStatServ, "consStatServ", ""},
        {SC::schconsCad, "consCad", ""},
        {SC::schenvEvento, "envEvento", ""},
        {SC::schconsNFeDest, "consNFeDest", ""},
        {SC::schdownloadNFe, "downloadNFe", ""},
        {SC::schretEnviNFe, "retEnviNFe", ""},
        {SC::schadmCscNFCe, "admCscNFCe", ""},
        {SC::schdistDFeInt, "distDFeInt", ""},
        {SC::scheventoEPEC, "eventoEPEC", ""},
        {SC::schCancSubst, "CancSubst", "e110112"},
        {SC::schPedProrrog1, "PedProrrog1", "e111500"},
        {SC::schPedProrrog2, "PedProrrog2", "e111501"},
        {SC::schCanPedProrrog1, "CanPedProrrog1", "e111502"},
        {SC::schCanPedProrrog2, "CanPedProrrog2", "e111503"},
        {SC::schManifDestConfirmacao, "ManifDestConfirmacao", "e210200"},
        {SC::schManifDestCiencia, "ManifDestCiencia", "e210210"},
        {SC::schManifDestDesconhecimento, "ManifDestDesconhecimento", "e210220"},
        {SC::schManifDestOperNaoRealizada, "ManifDestOperNaoRealizada", "e210240"},
        {SC::schCompEntrega, "CompEntrega", "e110130"},
        {SC::schCancCompEntrega, "CancCompEntrega", "e110131"},
        {SC::schAtorInteressadoNFe, "AtorInteressadoNFe", "e110150"},
        {SC::schInsucessoEntregaNFe, "InsucessoEntregaNFe", "e110192"},
        {SC::schCancInsucessoEntregaNFe, "CancInsucessoEntregaNFe", "e110193"},
        {SC::schConcFinanceira, "ConcFinanceira", "e110750"},
        {SC::schCancConcFinanceira, "CancConcFinanceira", "e110751"},
    };
    // Catches a row dropped or added by accident at compile time, before the ordinal check below
    // runs.
    static_assert(std::size(casos) == 35);
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const auto& caso = casos[i];
        SCOPED_TRACE(caso.nome);
        // Ties row i to ordinal i: schNfe must be 1 and schcancNFe 2. A member inserted in the
        // middle shifts those after it and fails here from that point on.
        EXPECT_EQ(static_cast<std::size_t>(caso.schema), i);
        EXPECT_EQ(SchemaNFeParaTexto(caso.schema), caso.nome);
        // Empty means the schema has no single event schema of its own. A name that mentions
        // events is no guide: schcancNFe gives "e110111", while schEnvEventoCancNFe, schenvEvento
        // and scheventoEPEC give the empty text.
        EXPECT_EQ(SchemaNFeParaSchemaEvento(caso.schema), caso.evento);
    }
}

}  // namespace
}  // namespace quorlen::nfe
