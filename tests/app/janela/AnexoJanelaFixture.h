#pragma once
// The window over a scratch store database, with what the attach buttons'
// tests share: fixture files written with a replacement, a button clicked on
// a file picked in the open dialog, and one value read back from the store.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Text.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "tests/app/janela/GradeJanelaFixture.h"

namespace quorlen::test {

class AnexoJanelaFixture : public GradeJanelaFixture {
protected:
    using Trocas = std::vector<std::pair<std::string, std::string>>;

    // A fixture with a replacement, as a file of the test.
    std::string Arquivo(const char* fixture, const std::string& de = "", const std::string& para = "") {
        return Arquivo(std::filesystem::path(fixture).filename().string(), fixture,
                       de.empty() ? Trocas{} : Trocas{{de, para}});
    }
    // A fixture with replacements, {what, by what}, as the file of the test
    // with that name.
    std::string Arquivo(const std::string& nome, const char* fixture, const Trocas& trocas) {
        std::string texto = ReadFile(FixturePath(fixture));
        for (const auto& [de, para] : trocas) {
            EXPECT_NE(texto.find(de), std::string::npos) << de;
            texto = platform::ReplaceAll(texto, de, para);
        }
        const std::string caminho = (dir_ / nome).string();
        std::ofstream(caminho, std::ios::binary) << texto;
        return caminho;
    }
    // Picks the file in the open dialog and clicks the button.
    void Anexar(const char* botao, const std::string& arquivo) {
        dialogs_.shown.clear();
        dialogs_.files.push_back(arquivo);
        Clicar(botao);
    }
    // The first column of the statement's first row; empty without rows.
    std::string Valor(const std::string& sql) {
        platform::DbConnection conexao(Settings());
        conexao.Connect();
        platform::DbQuery consulta(conexao);
        consulta.Open(platform::DbStatement(sql));
        return consulta.IsEmpty() ? std::string() : consulta.Fields(0).AsString();
    }
};

}  // namespace quorlen::test
