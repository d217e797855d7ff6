/*
 * Checks the two containers the model is built on: ModelList, which owns its items, and
 * ReplaceableList, which owns a whole list and lets a caller install another. Ownership is
 * observed through Contado, whose static counter tells how many items are alive after each
 * replacement, copy or destruction. Addresses are compared where an object must be kept or taken
 * over and not copied.
 */
#include "fiscal/nfe/modelo/NFeModelBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fiscal/nfe/modelo/NFeIdentificacao.h"
#include "fiscal/nfe/modelo/NFeParticipantes.h"
#include "platform/Exception.h"

using namespace quorlen::nfe;
using quorlen::platform::ERangeError;

namespace {

// Counts live items, so a test sees which ones the list freed.
struct Contado {
    // Shared by all tests of the program run, hence the reset in SetUp.
    static inline int vivos = 0;
    std::string nome;
    Contado() { ++vivos; }
    // Copies count too, otherwise the destructor would take the counter below the true number.
    // Assignment creates no object and so leaves it alone.
    Contado(const Contado& o) : nome(o.nome) { ++vivos; }
    Contado& operator=(const Contado&) = default;
    ~Contado() { --vivos; }
    bool operator==(const Contado& o) const { return nome == o.nome; }
};

class NFeModelBase : public ::testing::Test {
protected:
    void SetUp() override { Contado::vivos = 0; }
};

}  // namespace

TEST_F(NFeModelBase, IndexOutsideTheListRaisesTheRangeErrorAndChangesNothing) {
    TNFrefCollection lista;
    lista.New().refNFe = "A";
    lista.Add().refNFe = "B";
    // The list has two items, so 0 and 1 are valid and 2 is the first index past the end.
    for (int indice : {-1, 2, 100}) {
        EXPECT_THROW(lista.GetItem(indice), ERangeError) << indice;
        EXPECT_THROW(lista.Items(indice), ERangeError) << indice;
        EXPECT_THROW(lista.SetItem(indice, std::make_unique<TNFrefCollectionItem>()), ERangeError) << indice;
    }
    try {
        lista.GetItem(-1);
    } catch (const ERangeError& e) {
        EXPECT_STREQ(e.what(), "Argument out of range");
    }
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.GetItem(lista.Count() - 1).refNFe, "B");
    EXPECT_EQ(lista[0].refNFe, "A");
}

TEST_F(NFeModelBase, NewReferenceItemHasItsThreeGroupsEmpty) {
    TNFrefCollection lista;
    auto& item = lista.New();
    EXPECT_EQ(lista.Count(), 1);
    EXPECT_EQ(item.RefNF.nNF, 0);
    EXPECT_EQ(item.RefNF.CNPJ, "");
    EXPECT_EQ(item.RefNFP.serie, 0);
    EXPECT_EQ(item.RefNFP.modelo, "");
    EXPECT_EQ(item.RefECF.nCOO, "");
}

TEST_F(NFeModelBase, SetItemFreesTheReplacedItemAndOwnsTheNewOne) {
    {
        ModelList<Contado> lista;
        lista.New().nome = "velho";
        auto novo = std::make_unique<Contado>();
        novo->nome = "novo";
        Contado* enderecoNovo = novo.get();
        // Both the old and the new item exist at this point; the count of 1 after SetItem
        // therefore means that exactly one was freed.
        ASSERT_EQ(Contado::vivos, 2);
        lista.SetItem(0, std::move(novo));
        EXPECT_EQ(Contado::vivos, 1);
        // The same address shows that the list took over the object it was given and did not copy
        // it.
        EXPECT_EQ(&lista.GetItem(0), enderecoNovo);
    }
    EXPECT_EQ(Contado::vivos, 0);
}

TEST_F(NFeModelBase, SetItemWithTheItemAlreadyThereKeepsIt) {
    {
        ModelList<Contado> lista;
        lista.New().nome = "mesmo";
        Contado* atual = &lista.GetItem(0);
        // For a moment two owners hold the same object. SetItem has to recognise the pointer and
        // keep the item, since deleting the "old" one would destroy the one being installed.
        lista.SetItem(0, std::unique_ptr<Contado>(atual));
        EXPECT_EQ(&lista.GetItem(0), atual);
        EXPECT_EQ(lista.GetItem(0).nome, "mesmo");
        EXPECT_EQ(Contado::vivos, 1);
    }
    EXPECT_EQ(Contado::vivos, 0);
}

TEST_F(NFeModelBase, CopyingAListGivesItemsOfItsOwn) {
    ModelList<Contado> destino;
    // Five items against the three of the source, so the copy has to shrink the target.
    for (const char* nome : {"1", "2", "3", "4", "5"}) destino.New().nome = nome;
    {
        ModelList<Contado> origem;
        for (const char* nome : {"a", "b", "c"}) origem.New().nome = nome;
        destino.Assign(origem);
        ASSERT_EQ(destino.Count(), 3);
        origem.GetItem(0).nome = "mudado";
        EXPECT_EQ(destino.GetItem(0).nome, "a");
    }
    EXPECT_EQ(destino.GetItem(2).nome, "c");
    // The source is gone with its scope, and so are the target's two surplus items; the three
    // alive are the target's own.
    EXPECT_EQ(Contado::vivos, 3);

    // Copying a list onto itself must not empty it first, both through Assign and through the
    // operator two lines down.
    destino.Assign(destino);
    auto& mesmo = destino;
    destino = mesmo;
    ASSERT_EQ(destino.Count(), 3);
    EXPECT_EQ(destino.GetItem(1).nome, "b");
}

TEST_F(NFeModelBase, InstallingAListHandsItToTheOwnerAndFreesTheOldOne) {
    ReplaceableList<ModelList<Contado>> dono;
    dono->New().nome = "antigo";

    auto nova = std::make_unique<ModelList<Contado>>();
    nova->New().nome = "instalado";
    ModelList<Contado>* enderecoNova = nova.get();
    dono.Install(std::move(nova));
    EXPECT_EQ(&*dono, enderecoNova);
    // The item of the list replaced was freed with that list, which leaves only the installed one.
    EXPECT_EQ(Contado::vivos, 1);

    // The same list object again: nothing changes, nothing is freed twice.
    dono.Install(std::unique_ptr<ModelList<Contado>>(enderecoNova));
    EXPECT_EQ(&*dono, enderecoNova);
    EXPECT_EQ(dono->GetItem(0).nome, "instalado");

    // No list at all: the owner still has one, empty.
    dono.Install(nullptr);
    EXPECT_EQ(dono->Count(), 0);
    EXPECT_EQ(Contado::vivos, 0);
}

TEST_F(NFeModelBase, CopyingTheOwnerOfAnInstalledListCopiesContentsNotTheObject) {
    ReplaceableList<TautXMLCollection> a;
    ReplaceableList<TautXMLCollection> b;
    b->New().CNPJCPF = "11222333000181";
    b->New().CNPJCPF = "12345678909";
    TautXMLCollection* listaDeA = &*a;
    a = b;
    // Assignment fills the list object already in place, so pointers to it stay valid.
    EXPECT_EQ(&*a, listaDeA);
    ASSERT_EQ(a->Count(), 2);
    b->GetItem(0).CNPJCPF = "outro";
    EXPECT_EQ(a->GetItem(0).CNPJCPF, "11222333000181");
    a = a;
    EXPECT_EQ(a->Count(), 2);
}

TEST_F(NFeModelBase, AListNeverWrittenReadsAsEmptyComparesAndCopiesAsOne) {
    // Const, so Count has to answer for a list that nothing has written to yet.
    const ReplaceableList<ModelList<Contado>> nunca;
    EXPECT_EQ(nunca->Count(), 0);
    ReplaceableList<ModelList<Contado>> vazia;
    vazia->Clear();
    ReplaceableList<ModelList<Contado>> cheia;
    cheia->New().nome = "a";
    EXPECT_TRUE(nunca == vazia);
    EXPECT_TRUE(vazia == nunca);
    EXPECT_FALSE(nunca == cheia);

    ReplaceableList<ModelList<Contado>> copia(nunca);
    EXPECT_TRUE(copia == nunca);
    copia = cheia;
    ASSERT_EQ(copia->Count(), 1);
    cheia->GetItem(0).nome = "b";
    EXPECT_EQ(copia->GetItem(0).nome, "a");
    ModelList<Contado>* listaDaCopia = &*copia;
    // Copying from a list never written empties the target but keeps its list object, as the
    // address shows.
    copia = nunca;
    EXPECT_EQ(&*copia, listaDaCopia);
    EXPECT_EQ(copia->Count(), 0);
    // The only item left is the one in cheia; the copy's was freed when it was emptied.
    EXPECT_EQ(Contado::vivos, 1);
}
