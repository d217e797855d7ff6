#pragma once
// Table-driven checks shared by the tests of the code tables: a list of
// (member, code) cases runs through a table's writer and reader.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

namespace quorlen::test {

template <typename E>
using Escritor = std::string (*)(E);
template <typename E>
using Leitor = E (*)(bool&, std::string_view);

template <typename E>
struct TCaso {
    E Valor;
    std::string_view Codigo;
};

// Each case writes its code and reads back from it with ok true (a null writer
// or reader is skipped), and the cases name every member of ordinal below
// `membros`, so that a member left out of a table shows.
template <typename E>
void ConferirIdaEVolta(const char* tabela, std::initializer_list<TCaso<E>> casos, Escritor<E> escrever,
                       Leitor<E> ler, int membros) {
    SCOPED_TRACE(tabela);
    std::set<int> vistos;
    for (const auto& caso : casos) {
        SCOPED_TRACE("code \"" + std::string(caso.Codigo) + "\", member " +
                     std::to_string(static_cast<int>(caso.Valor)));
        if (escrever) {
            EXPECT_EQ(escrever(caso.Valor), caso.Codigo);
        }
        if (ler) {
            bool ok = false;
            EXPECT_EQ(static_cast<int>(ler(ok, caso.Codigo)), static_cast<int>(caso.Valor));
            EXPECT_TRUE(ok);
        }
        vistos.insert(static_cast<int>(caso.Valor));
    }
    for (int ordinal = 0; ordinal < membros; ++ordinal) {
        EXPECT_TRUE(vistos.count(ordinal)) << "member " << ordinal << " has no case";
    }
}

// A text outside the table reads as the given value (the table's first row)
// with ok false.
template <typename E>
void ConferirDesconhecido(const char* tabela, Leitor<E> ler, std::string_view texto, E esperado) {
    SCOPED_TRACE(std::string(tabela) + " reading \"" + std::string(texto) + "\"");
    bool ok = true;
    EXPECT_EQ(static_cast<int>(ler(ok, texto)), static_cast<int>(esperado));
    EXPECT_FALSE(ok);
}

}  // namespace quorlen::test
