#pragma once
// The NF-e 4.00 layout as a schema package gives it (leiauteNFe_v4.00.xsd
// and the basic types it includes), read as plain XML: the children of a group
// of infNFe with their occurrence, and for a field the sizes its type allows.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quorlen::test {

// A size without an upper bound.
inline constexpr int kSemLimite = 1 << 30;

// The characters a field's type allows, from its length facets, its
// enumeration and its patterns along the chain of base types.
struct TamanhoNoEsquema {
    int minimo = 0;
    int maximo = kSemLimite;
    // For a decimal type (a pattern with "\.[0-9]{a,b}"): the decimals it
    // allows and the digits before the point.
    bool decimal = false;
    int decimaisMinimo = 0;
    int decimaisMaximo = 0;
    int inteiros = 0;
};

// One child element of a group, in document order.
struct ElementoDoEsquema {
    std::string nome;
    // Its own minOccurs and that of every sequence and choice around it, up
    // to the group, are at least 1, and it is no alternative of a choice.
    bool obrigatorio = true;
    // For one of several alternatives of a choice: whether the choice itself
    // is required.
    bool escolhaObrigatoria = false;
    int maximoOcorrencias = 1;  // kSemLimite for "unbounded"
    bool grupo = false;         // a complex type
    TamanhoNoEsquema tamanho;   // of a field
};

class EsquemaNFe {
public:
    // Reads the package in the folder given: by default PacoteDado(), so
    // that rows of a newer package can be checked before it is shipped.
    explicit EsquemaNFe(const std::filesystem::path& pacote = PacoteDado());
    ~EsquemaNFe();
    EsquemaNFe(const EsquemaNFe&) = delete;
    EsquemaNFe& operator=(const EsquemaNFe&) = delete;

    // The children of the group at the path below infNFe ("total/ICMSTot",
    // "transp/vol/lacres"; "/infNFeSupl" for a group beside infNFe), in
    // document order. Raises std::invalid_argument for a path the schema does
    // not have.
    std::vector<ElementoDoEsquema> Filhos(const std::string& caminho) const;

    // The folder QUORLEN_NFE_SCHEMA_PACKAGE names, else the project's copy of
    // the shipped package (resources/schemas/nfe_PL_009_V4).
    static std::filesystem::path PacoteDado();

private:
    struct Documentos;
    std::unique_ptr<Documentos> documentos_;
};

}  // namespace quorlen::test
