/*
 * Lists files that match a mask, either as the bare names of one folder or as full paths through a
 * tree. Both ways read a folder through one helper, which returns its entries sorted, and then
 * filter them by kind and mask. The tree walk appends to the caller's list, so its recursion fills
 * a single vector.
 */
#include "app/loja/ListarArquivos.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/loja/MascaraArquivo.h"
#include "app/loja/TorLibXE.h"

namespace quorlen::app {

namespace fs = std::filesystem;

namespace {

struct Entrada {
    std::string nome;
    bool pasta;
};

std::vector<Entrada> LerPasta(const std::string& pasta) {
    std::vector<Entrada> entradas;
    std::error_code erro;
    // A read failure partway ends the loop without an exception, and the entries gathered until
    // then are kept.
    for (fs::directory_iterator it(pasta, erro), fim; !erro && it != fim; it.increment(erro)) {
        // An entry whose kind cannot be read counts as a file; its own error code keeps that
        // failure from ending the loop.
        std::error_code tipo;
        entradas.push_back({it->path().filename().string(), it->is_directory(tipo)});
    }
    std::sort(entradas.begin(), entradas.end(), [](const Entrada& a, const Entrada& b) { return a.nome < b.nome; });
    return entradas;
}

}  // namespace

void ListarArquivos(std::vector<std::string>& lista, std::string_view pasta, std::string_view mascaraArquivo,
                    std::string_view mascaraPasta) {
    const std::string base = ComBarraFinal(pasta);
    const std::vector<Entrada> entradas = LerPasta(base);
    std::vector<std::string> subpastas;
    for (const Entrada& e : entradas) {
        if (!e.pasta && NomeConfereMascara(e.nome, mascaraArquivo)) lista.push_back(base + e.nome);
        if (e.pasta && e.nome.front() != '.' && NomeConfereMascara(e.nome, mascaraPasta))
            subpastas.push_back(base + e.nome);
    }
    for (const std::string& sub : subpastas) ListarArquivos(lista, sub, mascaraArquivo, "*.*");
}

std::vector<std::string> ArquivosDaPasta(std::string_view pasta, std::string_view mascara) {
    std::vector<std::string> nomes;
    for (const Entrada& e : LerPasta(ComBarraFinal(pasta)))
        if (!e.pasta && NomeConfereMascara(e.nome, mascara)) nomes.push_back(e.nome);
    return nomes;
}

}  // namespace quorlen::app
