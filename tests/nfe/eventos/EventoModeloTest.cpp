/*
 * Exercises the event model by itself, with no XML or INI involved. It checks the values an event
 * derives from its other fields, namely the authority, the descriptions and the type code, and the
 * default kept for the conditions of use. The last two tests cover the lists: how they append,
 * check their index and pass ownership.
 */
#include "fiscal/nfe/eventos/EventoModelo.h"

#include <gtest/gtest.h>

#include "platform/Text.h"

using namespace quorlen::nfe;
using quorlen::common::TpcnTpEvento;

TEST(EventoModelo, AuthorityComesFromTheKeyUntilSet) {
    TInfEvento ev;
    EXPECT_EQ(ev.ObtercOrgao(), 0);
    // Two digits are needed for an authority, so a key of one character gives 0, as an empty one
    // does.
    ev.chNFe = "3";
    EXPECT_EQ(ev.ObtercOrgao(), 0);
    ev.chNFe = "35240312345678000195550010000001231123456789";
    EXPECT_EQ(ev.ObtercOrgao(), 35);
    ev.cOrgao = 91;
    EXPECT_EQ(ev.ObtercOrgao(), 91);
    // Zero counts as not set, so the key is consulted again; X5 does not begin with two digits and
    // gives 0.
    ev.cOrgao = 0;
    ev.chNFe = "X5";
    EXPECT_EQ(ev.ObtercOrgao(), 0);
}

TEST(EventoModelo, ConditionsOfUseNeverEmptyOnceSet) {
    TDetEvento d;
    EXPECT_EQ(d.xCondUso(), "");
    // Setting an empty text stores the default one. Before any call the field is empty, so a
    // reader has to make this call to get the default.
    d.DefinirxCondUso("");
    EXPECT_EQ(quorlen::platform::LengthCP(d.xCondUso()), 525);
    EXPECT_EQ(d.xCondUso().substr(0, 41), "A Carta de Correcao e disciplinada pelo p");
    EXPECT_EQ(d.xCondUso().substr(d.xCondUso().size() - 36), "III - a data de emissao ou de saida.");
    d.DefinirxCondUso("outro texto");
    EXPECT_EQ(d.xCondUso(), "outro texto");
}

TEST(EventoModelo, EachKindGivesItsDescriptionsAndCode) {
    struct Caso {
        TpcnTpEvento tipo;
        const char* curta;
        const char* longa;
        const char* codigo;
    };
    // A kind may have a code without descriptions: teGTV gives 110170 with an empty short form and
    // the same long form as an unmapped kind.
    const Caso casos[] = {
        {TpcnTpEvento::teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA", "110110"},
        {TpcnTpEvento::teNaoMapeado, "", "Não Definido", "-99999"},
        {TpcnTpEvento::teEPEC, "EPEC", "EPEC", "110113"},
        {TpcnTpEvento::teEPECNFe, "EPEC", "EPEC", "110140"},
        {TpcnTpEvento::teMDFeCancelado2, "MDF-e Cancelado", "MDF-e Cancelado", "310611"},
        {TpcnTpEvento::teCancSubst, "Cancelamento por substituicao", "Cancelamento por substituicao", "110112"},
        {TpcnTpEvento::teRegistroPassagemNFe, "Registro de Passagem NF-e", "REGISTRO DE PASSAGEM NF-e", "610500"},
        {TpcnTpEvento::teGTV, "", "Não Definido", "110170"},
        {TpcnTpEvento::teCancConcFinanceira, "Cancelamento Conciliação Financeira",
         "Cancelamento Conciliação Financeira", "110751"},
    };
    for (const Caso& c : casos) {
        TInfEvento ev;
        ev.tpEvento = c.tipo;
        EXPECT_EQ(ev.ObterDescEvento(), c.curta);
        EXPECT_EQ(ev.DescEvento(), c.curta);
        EXPECT_EQ(TInfEvento::DescricaoTipoEvento(c.tipo), c.longa);
        EXPECT_EQ(ev.ObterTipoEvento(), c.codigo);
    }
    TInfEvento encerramento;
    encerramento.tpEvento = TpcnTpEvento::teEncerramento;
    // The same code as teCancSubst in the table above, so a code alone does not identify the kind.
    EXPECT_EQ(encerramento.TipoEvento(), "110112");
}

TEST(EventoModelo, ListsAppendAndCheckTheirIndex) {
    TInfEventoCollection lista;
    TInfEventoCollectionItem& a = lista.New();
    TInfEventoCollectionItem& b = lista.Add();
    EXPECT_EQ(lista.Count(), 2);
    // Comparing addresses shows that the second append did not move the first item, so a reference
    // from New outlives later appends.
    EXPECT_EQ(&lista.GetItem(0), &a);
    EXPECT_EQ(&lista.GetItem(1), &b);
    EXPECT_THROW(lista.GetItem(2), quorlen::platform::ERangeError);
    EXPECT_THROW(lista.GetItem(-1), quorlen::platform::ERangeError);
    lista.SetItem(0, std::make_unique<TInfEventoCollectionItem>());
    EXPECT_EQ(lista.Count(), 2);
    TRetInfEventoCollection respostas;
    EXPECT_THROW(respostas.GetItem(0), quorlen::platform::ERangeError);
}

TEST(EventoModelo, DetailListSettersTakeTheListAndFreeTheOldOne) {
    TDetEvento d;
    d.itemPedido->New().numItem = 1;
    auto nova = std::make_unique<TitemPedidoCollection>();
    nova->New().numItem = 7;
    // The raw pointer is taken before the move, which leaves nova empty. Comparing it afterwards
    // shows that the list itself was adopted, not copied.
    TitemPedidoCollection* instalada = nova.get();
    d.itemPedido.Install(std::move(nova));
    EXPECT_EQ(&*d.itemPedido, instalada);
    EXPECT_EQ(d.itemPedido->Items(0).numItem, 7);
    d.autXML.Install(std::make_unique<evento::TautXMLCollection>());
    // Installing null leaves an empty list in place, so the field can still be dereferenced.
    d.detPag.Install(nullptr);
    EXPECT_EQ(d.detPag->Count(), 0);
}
