#pragma once
// The locality table: the official IBGE list of municipalities. The program
// carries the list built in (resources/DAZoIBGE.txt, made by
// scripts/make-municipality-table); a file at CacheArquivo, when there is one,
// replaces it, so a site can correct or update the list without a new
// program. The file holds one municipality a line, as
//
//     code;name;UF            e.g.  3550308;São Paulo;SP
//
// (a tab, "|" or "," may stand for the ";") in UTF-8 or Windows-1252. Lines
// whose first field is not a number (a header) are skipped, and fields may be
// enclosed in double quotes. The list is read on the first search after the
// path is set, or after the file appears or goes, and kept in memory.
#include <string>
#include <string_view>
#include <vector>

namespace quorlen::common {

struct TDAZoIBGECidade {
    int CodMunicipio = 0;
    std::string Municipio;
    std::string UF;
};

class TDAZoIBGE {
public:
    const std::string& CacheArquivo() const { return fCacheArquivo; }
    void SetCacheArquivo(std::string_view path) { fCacheArquivo = path; }

    // Each search fills Cidades and answers how many were found; a file at
    // CacheArquivo that cannot be read or holds no municipality raises
    // EDAZoException.
    int BuscarPorCodigo(int ACodMun);
    // Names compare without accents, letter case or repeated blanks; an empty UF
    // searches every state. Not exact: every name containing ACidade, the exact
    // ones first, each group in list order.
    int BuscarPorNome(std::string_view ACidade, std::string_view AUF, bool Exata);

    // The municipalities found by the last search.
    const std::vector<TDAZoIBGECidade>& Cidades() const { return fCidades; }

private:
    struct Municipio {
        TDAZoIBGECidade cidade;
        std::string chave;  // the name as names are compared
    };

    const std::vector<Municipio>& Tabela();

    std::string fCacheArquivo;
    // Where the rows in fTabela came from: the file's path, or empty for the
    // built-in list.
    std::string fFonteLida;
    std::vector<Municipio> fTabela;
    std::vector<TDAZoIBGECidade> fCidades;
};

}  // namespace quorlen::common
