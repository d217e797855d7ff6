// The owning list keeps the items a Clear empties it of and hands them back
// as new ones: what callers see is the list they would have with new items.
#include "platform/OwnedList.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace quorlen::platform;

namespace {

// An item with what a model's item holds: texts long enough to live on the
// heap, a member with its own default and a list of its own.
struct Item {
    std::string texto;
    int numero = 7;
    OwnedList<std::string> notas;

    bool operator==(const Item&) const = default;
};

const std::string kLongo = "um texto longo o bastante para morar fora do objeto";

void Preencher(Item& item, int n) {
    item.texto = kLongo + std::to_string(n);
    item.numero = n;
    item.notas.New() = kLongo;
    item.notas.New() = kLongo;
}

std::unique_ptr<Item> Com(const std::string& texto) {
    auto item = std::make_unique<Item>();
    item->texto = texto;
    return item;
}

std::vector<std::string> Textos(const OwnedList<Item>& lista) {
    std::vector<std::string> textos;
    for (const Item& item : lista) textos.push_back(item.texto);
    return textos;
}

}  // namespace

TEST(OwnedListSpares, ItemsAfterAClearAreNewOnesAndTheirListsTooWhenFilledAgain) {
    OwnedList<Item> lista;
    for (int n = 0; n < 3; ++n) Preencher(lista.New(), n);
    lista.Clear();
    EXPECT_EQ(lista.Count(), 0);
    EXPECT_TRUE(lista.Empty());
    EXPECT_TRUE(lista.begin() == lista.end());

    // Fewer items than before, then more: every one is a new item's value,
    // and a list inside one, filled again, holds only what was put in it.
    for (int n = 0; n < 4; ++n) EXPECT_EQ(lista.New(), Item{}) << n;
    EXPECT_EQ(lista.Count(), 4);
    lista.Items(1).notas.New() = "nova";
    EXPECT_EQ(lista.Items(1).notas.Count(), 1);
    EXPECT_EQ(lista.Items(1).notas.Items(0), "nova");
    lista.Clear();
    EXPECT_EQ(lista.Add(), Item{});
    EXPECT_EQ(lista.Count(), 1);
}

TEST(OwnedListSpares, EveryOperationSeesOnlyTheLiveItems) {
    OwnedList<Item> lista;
    for (int n = 0; n < 4; ++n) Preencher(lista.New(), n);
    lista.Clear();
    lista.New().texto = "a";
    // An item handed in goes after the live ones, whatever the list keeps.
    lista.Add(Com("b"));
    lista.New().texto = "c";
    EXPECT_EQ(Textos(lista), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_THROW(lista.Items(3), ERangeError);

    // Copies, comparisons and moves hold the live items alone.
    OwnedList<Item> copia(lista);
    EXPECT_EQ(Textos(copia), Textos(lista));
    EXPECT_TRUE(copia == lista);
    OwnedList<Item> atribuida;
    atribuida.Assign(lista);
    EXPECT_TRUE(atribuida == lista);
    OwnedList<Item> movida(std::move(copia));
    EXPECT_EQ(Textos(movida), Textos(lista));
    EXPECT_EQ(copia.Count(), 0);
    OwnedList<Item> vazia;
    movida = std::move(vazia);
    EXPECT_EQ(movida.Count(), 0);
    EXPECT_EQ(movida.New(), Item{});

    // Removing and replacing work on the live items only.
    lista.SetItem(2, Com("d"));
    EXPECT_EQ(lista.Extract(0)->texto, "a");
    lista.Delete(0);
    EXPECT_EQ(Textos(lista), (std::vector<std::string>{"d"}));
    EXPECT_THROW(lista.Delete(1), ERangeError);
    EXPECT_EQ(lista.New(), Item{});
    EXPECT_EQ(lista.Count(), 2);
}

namespace {

// An item whose construction may fail, as a document's may when its defaults
// need memory.
struct Fragil {
    static inline bool falhar = false;
    Fragil() : texto(kLongo) {
        if (falhar) throw std::runtime_error("sem memória");
    }
    std::string texto;
};

}  // namespace

TEST(OwnedListSpares, AConstructorThatThrowsOnASpareLeavesTheListAsItWas) {
    OwnedList<Fragil> lista;
    for (int n = 0; n < 3; ++n) lista.New().texto = std::to_string(n);
    lista.Clear();
    lista.New().texto = "a";

    Fragil::falhar = true;
    EXPECT_THROW(lista.New(), std::runtime_error);
    Fragil::falhar = false;
    // The failed spare is gone with its memory (the leak checker would say
    // otherwise); the live item and the other spare still serve.
    EXPECT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.Items(0).texto, "a");
    for (int n = 0; n < 3; ++n) EXPECT_EQ(lista.New().texto, kLongo) << n;
    EXPECT_EQ(lista.Count(), 4);
    EXPECT_EQ(lista.Items(0).texto, "a");
}
