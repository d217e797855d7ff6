#pragma once
// The NF-e 4.00 layout as a schema package gives it (leiauteNFe_v4.00.xsd
// and the basic types it includes), read as plain XML: the children of a group
// of infNFe with their occurrence, for a field the sizes its type allows, and
// the codes its enumeration allows; the attributes of a group likewise.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Xml.h"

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

    // Whether the package has the group at the path below infNFe
    // ("total/ICMSTot", "transp/vol/lacres"; "/infNFeSupl" for a group beside
    // infNFe).
    bool TemGrupo(const std::string& caminho) const;

    // The children of the group at the path, in document order. Raises
    // std::invalid_argument for a path the schema does not have.
    std::vector<ElementoDoEsquema> Filhos(const std::string& caminho) const;

    // The attributes of the group at the path, as fields: each required where
    // its use says so, of the sizes its type allows. Raises
    // std::invalid_argument for a path the schema does not have.
    std::vector<ElementoDoEsquema> Atributos(const std::string& caminho) const;

    // The codes the enumeration of a field's type allows, the field given by
    // its group's path and its name ("ide/tpNF"). A "*" in the path stands
    // for every child group ("det/imposto/ICMS/*/CST": the CST of every ICMS
    // form), and the codes are those of all of them. Raises
    // std::invalid_argument for a path without a group or without an
    // enumerated field.
    std::set<std::string> Codigos(const std::string& caminho) const;

    // The folder QUORLEN_NFE_SCHEMA_PACKAGE names, else the project's copy of
    // the shipped package (resources/schemas/nfe_PL_009_V4).
    static std::filesystem::path PacoteDado();

    // A fragment of XML Schema (one xs:element as the layout declares its
    // children, the prefix xs as the layout binds it) and its place: among
    // the children of the group at the path, just before or just after the
    // child named.
    struct Fragmento {
        std::filesystem::path arquivo;
        std::string grupo;
        enum class Lado { Antes, Depois } lado = Lado::Antes;
        std::string vizinho;
    };

    // Writes into the folder `saida` the package of the folder `pacote` with
    // the fragments put into its layout in their order, so that one may go into
    // a group another brought. Raises std::invalid_argument for a group or a
    // child the layout does not have, or a fragment that is no XML.
    static void GravarComFragmentos(const std::filesystem::path& pacote, const std::filesystem::path& saida,
                                    const std::vector<Fragmento>& fragmentos);

private:
    // The complex types at a path; several where the path has a "*", none
    // where the package lacks it.
    std::vector<platform::XmlNode> Grupos(const std::string& caminho) const;

    struct Documentos;
    std::unique_ptr<Documentos> documentos_;
};

// The codes the enumerations of every element of that name allow, in every
// file of the package ("tpEvento": the event codes of all the event layouts).
std::set<std::string> CodigosNoPacote(const std::string& elemento);

}  // namespace quorlen::test
