/*
 * Reads the NF-e layout and its basic types from an XSD package with libxml2 and answers questions
 * about them by path: whether a group exists, its children and attributes with occurrence and
 * sizes, and the codes a field enumerates. The constructor loads both documents and indexes their
 * named types; Grupos then walks a path to complex types, which Juntar flattens into elements
 * while Tamanho derives lengths from facets and, through Padrao, from patterns.
 * GravarComFragmentos writes a copy of a package with fragments inserted, and CodigosNoPacote
 * gathers inline codes from the schema files without that index.
 */
#include "tests/nfe/support/EsquemaNFe.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>

#include "platform/Xml.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {
namespace {

using platform::XmlNode;

// ---- the length of the texts a pattern matches ----

struct Faixa {
    int minimo = 0;
    int maximo = 0;
};

// kSemLimite absorbs: once either side is unlimited the sum is too, and a finite sum is cut off
// there.
int Somar(int a, int b) { return a >= kSemLimite || b >= kSemLimite ? kSemLimite : std::min(a + b, kSemLimite); }
int Multiplicar(int a, int vezes) {
    if (vezes >= kSemLimite) return a == 0 ? 0 : kSemLimite;
    return a >= kSemLimite ? kSemLimite : std::min(a * vezes, kSemLimite);
}

// A recursive descent over the part of the XML Schema regular expressions the
// layouts use: alternatives, groups, character classes, escapes and the
// quantifiers ?, *, +, {n}, {n,} and {n,m}.
class Padrao {
public:
    // Keeps a view, not a copy, so the pattern's text must outlive the object.
    explicit Padrao(std::string_view texto) : texto_(texto) {}

    Faixa Tudo() {
        const Faixa faixa = Alternativas();
        // Sequencia stops at a closing parenthesis, so one without its opening leaves text unread
        // here and is rejected.
        if (pos_ != texto_.size()) throw std::invalid_argument("padrão não entendido: " + std::string(texto_));
        return faixa;
    }

private:
    Faixa Alternativas() {
        Faixa faixa = Sequencia();
        while (pos_ < texto_.size() && texto_[pos_] == '|') {
            ++pos_;
            const Faixa outra = Sequencia();
            // A choice is as short as its shortest branch and as long as its longest: 1 to 1
            // beside 4 to 4 gives 1 to 4.
            faixa = {std::min(faixa.minimo, outra.minimo), std::max(faixa.maximo, outra.maximo)};
        }
        return faixa;
    }

    Faixa Sequencia() {
        Faixa faixa;
        while (pos_ < texto_.size() && texto_[pos_] != '|' && texto_[pos_] != ')') {
            const Faixa atomo = Quantificado(Atomo());
            faixa = {Somar(faixa.minimo, atomo.minimo), Somar(faixa.maximo, atomo.maximo)};
        }
        return faixa;
    }

    Faixa Atomo() {
        const char c = texto_[pos_++];
        if (c == '(') {
            const Faixa dentro = Alternativas();
            ++pos_;  // ')'
            return dentro;
        }
        if (c == '[') {
            // Counts brackets, since a class may subtract another one inside it, and steps over an
            // escaped character so that an escaped bracket neither opens nor closes. Whatever the
            // class holds, it matches one character.
            for (int profundidade = 1; profundidade > 0; ++pos_) {
                if (texto_[pos_] == '\\') ++pos_;
                else if (texto_[pos_] == '[') ++profundidade;
                else if (texto_[pos_] == ']') --profundidade;
            }
            return {1, 1};
        }
        if (c == '\\') ++pos_;
        // The rest of a character written in more than one byte.
        while (pos_ < texto_.size() && (static_cast<unsigned char>(texto_[pos_]) & 0xC0) == 0x80) ++pos_;
        return {1, 1};
    }

    // Scales the atom by the quantifier that follows, if there is one: {1,3} turns 1 to 1 into 1
    // to 3, and {3,} turns it into 3 to kSemLimite.
    Faixa Quantificado(Faixa atomo) {
        if (pos_ >= texto_.size()) return atomo;
        int de = 1;
        int ate = 1;
        switch (texto_[pos_]) {
            case '?':
                de = 0;
                break;
            case '*':
                de = 0;
                ate = kSemLimite;
                break;
            case '+':
                ate = kSemLimite;
                break;
            case '{': {
                const size_t fim = texto_.find('}', pos_);
                const std::string_view dentro = texto_.substr(pos_ + 1, fim - pos_ - 1);
                const size_t virgula = dentro.find(',');
                de = std::stoi(std::string(dentro.substr(0, virgula)));
                ate = virgula == std::string_view::npos ? de
                      : virgula + 1 == dentro.size()    ? kSemLimite
                                                        : std::stoi(std::string(dentro.substr(virgula + 1)));
                pos_ = fim;
                break;
            }
            default:
                return atomo;
        }
        ++pos_;
        return {Multiplicar(atomo.minimo, de), Multiplicar(atomo.maximo, ate)};
    }

    std::string_view texto_;
    size_t pos_ = 0;
};

// The decimals of a decimal pattern: the quantifier after its last
// "\.[0-9]" (the branches before it write zero in its several forms).
bool DecimaisDoPadrao(const std::string& padrao, int& minimo, int& maximo) {
    // Just this spelling counts as decimal; with another one the function returns false and leaves
    // both outputs as they were. For {2,4} the results are 2 and 4, for {2} they are 2 and 2.
    const std::string marca = "\\.[0-9]{";
    const size_t onde = padrao.rfind(marca);
    if (onde == std::string::npos) return false;
    const size_t inicio = onde + marca.size();
    const std::string dentro = padrao.substr(inicio, padrao.find('}', inicio) - inicio);
    const size_t virgula = dentro.find(',');
    minimo = std::stoi(dentro.substr(0, virgula));
    maximo = virgula == std::string::npos ? minimo : std::stoi(dentro.substr(virgula + 1));
    return true;
}

// An absent attribute takes the default in padrao, here a number and not a pattern; the callers
// pass 1, the default XML Schema gives minOccurs and maxOccurs.
int NumeroDe(const XmlNode& no, std::string_view atributo, int padrao) {
    const std::string texto = no.Attribute(atributo).Text();
    if (texto.empty()) return padrao;
    return texto == "unbounded" ? kSemLimite : std::stoi(texto);
}

// Turns xs:string into string. The index is keyed by bare names, so a reference has to lose its
// prefix before the lookup.
std::string SemPrefixo(const std::string& nome) {
    const size_t doisPontos = nome.find(':');
    return doisPontos == std::string::npos ? nome : nome.substr(doisPontos + 1);
}

// The branches of a choice: its elements, sequences and inner choices.
size_t Alternativas(const XmlNode& escolha) {
    const std::vector<XmlNode> filhos = escolha.Children();
    return static_cast<size_t>(std::count_if(filhos.begin(), filhos.end(), [](const XmlNode& filho) {
        const std::string tipo = filho.LocalName();
        return tipo == "element" || tipo == "sequence" || tipo == "choice";
    }));
}

// Schema lengths count characters while the string holds UTF-8 bytes, so continuation bytes are
// left out: é takes two bytes and counts as one.
int Caracteres(const std::string& texto) {
    return static_cast<int>(std::count_if(texto.begin(), texto.end(),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The shortest and longest texts an XML Schema pattern matches (kSemLimite for
// a pattern that repeats without bound), in characters.
TamanhoNoEsquema TamanhoDoPadrao(const std::string& padrao) {
    // Take 0|0\.[0-9]{2}|[1-9]{1}[0-9]{0,12}(\.[0-9]{2})? as the pattern: its branches match 1, 4
    // and 1 to 16 characters, so the range is 1 to 16. With 2 decimals the integer digits are 16 -
    // 1 - 2 = 13, the 1 being the separator.
    const Faixa faixa = Padrao(padrao).Tudo();
    TamanhoNoEsquema tamanho{faixa.minimo, faixa.maximo};
    tamanho.decimal = DecimaisDoPadrao(padrao, tamanho.decimaisMinimo, tamanho.decimaisMaximo);
    if (tamanho.decimal) tamanho.inteiros = faixa.maximo - 1 - tamanho.decimaisMaximo;
    return tamanho;
}

}  // namespace

// Owns the two parsed documents and the index of their named types. The nodes in the maps belong
// to those documents, so they are of use just as long as this object lives.
struct EsquemaNFe::Documentos {
    platform::XmlDocument leiaute;
    platform::XmlDocument tipos;
    std::map<std::string, XmlNode> simples;
    std::map<std::string, XmlNode> complexos;

    // Records the direct children of the root, which are the types that can be referred to by
    // name; types nested in elements are found through their element instead. A name seen again
    // replaces the earlier node.
    void Indexar(const platform::XmlDocument& documento) {
        for (const XmlNode& no : documento.Root().Children()) {
            const std::string nome = no.Attribute("name").Text();
            if (no.LocalName() == "simpleType") simples[nome] = no;
            if (no.LocalName() == "complexType") complexos[nome] = no;
        }
    }

    // The complex type of an element: its own, or the one it names.
    XmlNode TipoComplexo(const XmlNode& elemento) const {
        if (XmlNode proprio = elemento.FindAnyNs("complexType")) return proprio;
        const auto achado = complexos.find(SemPrefixo(elemento.Attribute("type").Text()));
        // An empty node means the element has no complex type, and that is how Juntar and Grupos
        // tell a field from a group.
        return achado == complexos.end() ? XmlNode() : achado->second;
    }

    // The elements among the sequences and choices of a complex type, in
    // document order, without entering the elements.
    static void Elementos(const XmlNode& conteudo, std::vector<XmlNode>& elementos) {
        for (const XmlNode& filho : conteudo.Children()) {
            const std::string tipo = filho.LocalName();
            if (tipo == "element") elementos.push_back(filho);
            if (tipo == "sequence" || tipo == "choice") Elementos(filho, elementos);
        }
    }

    // The element of that name among them.
    static XmlNode Elemento(const XmlNode& conteudo, const std::string& nome) {
        std::vector<XmlNode> elementos;
        Elementos(conteudo, elementos);
        const auto achado = std::find_if(elementos.begin(), elementos.end(), [&](const XmlNode& elemento) {
            return elemento.Attribute("name").Text() == nome;
        });
        return achado == elementos.end() ? XmlNode() : *achado;
    }

    // The simple type of a field: its own, or the one it names.
    XmlNode TipoSimples(const XmlNode& elemento) const {
        if (XmlNode proprio = elemento.FindAnyNs("simpleType")) return proprio;
        const auto achado = simples.find(SemPrefixo(elemento.Attribute("type").Text()));
        return achado == simples.end() ? XmlNode() : achado->second;
    }

    // The codes a field allows: the enumeration nearest to the field along
    // the chain of base types; none when no type in the chain has one.
    std::set<std::string> Enumeracao(const XmlNode& elemento) const {
        std::set<std::string> codigos;
        // Stops at the first type with codes, so a restriction that lists fewer codes than its
        // base hides the base's longer list. A base outside the index, such as a built-in type,
        // ends the chain.
        for (XmlNode tipo = TipoSimples(elemento); tipo && codigos.empty();) {
            const XmlNode restricao = tipo.FindAnyNs("restriction");
            for (const XmlNode& faceta : restricao.FindAll("enumeration"))
                codigos.insert(faceta.Attribute("value").Text());
            const auto base = simples.find(SemPrefixo(restricao.Attribute("base").Text()));
            tipo = base == simples.end() ? XmlNode() : base->second;
        }
        return codigos;
    }

    // Serves elements and attributes alike, since both name a type or hold one inside. The limits
    // only narrow from the defaults of TamanhoNoEsquema, minima rising and maxima falling, because
    // a value has to satisfy its type and that type's bases.
    TamanhoNoEsquema Tamanho(const XmlNode& elemento) const {
        XmlNode tipo = TipoSimples(elemento);
        TamanhoNoEsquema tamanho;
        bool comprimento[2] = {false, false};
        bool comEnumeracao = false;
        // From the most derived type to its bases: a length facet or an
        // enumeration counts where first given, every pattern counts.
        while (tipo) {
            const XmlNode restricao = tipo.FindAnyNs("restriction");
            // Starts inverted so that the first value sets both ends. If none comes, maximo stays
            // 0 and the test below skips the enumeration.
            Faixa enumeracao{kSemLimite, 0};
            Faixa padroes{kSemLimite, 0};
            bool temPadrao = false;
            for (const XmlNode& faceta : restricao.Children()) {
                const std::string nome = faceta.LocalName();
                const std::string valor = faceta.Attribute("value").Text();
                if ((nome == "minLength" || nome == "length") && !comprimento[0]) {
                    tamanho.minimo = std::max(tamanho.minimo, std::stoi(valor));
                }
                if ((nome == "maxLength" || nome == "length") && !comprimento[1]) {
                    tamanho.maximo = std::min(tamanho.maximo, std::stoi(valor));
                }
                if (nome == "enumeration" && !comEnumeracao) {
                    enumeracao = {std::min(enumeracao.minimo, Caracteres(valor)),
                                  std::max(enumeracao.maximo, Caracteres(valor))};
                }
                if (nome == "pattern") {
                    const TamanhoNoEsquema doPadrao = TamanhoDoPadrao(valor);
                    // Patterns of one type are alternatives, so their ranges are joined: lengths
                    // 11 and 14 give 11 to 14. Patterns of a type and its base must both match,
                    // which is why the joined range then narrows the result.
                    padroes = {std::min(padroes.minimo, doPadrao.minimo), std::max(padroes.maximo, doPadrao.maximo)};
                    temPadrao = true;
                    if (doPadrao.decimal) {
                        tamanho.decimal = true;
                        tamanho.decimaisMinimo = doPadrao.decimaisMinimo;
                        tamanho.decimaisMaximo = doPadrao.decimaisMaximo;
                        tamanho.inteiros = doPadrao.inteiros;
                    }
                }
                // Marked after the tests above, or the facet would block itself; from here on, the
                // same limit in a base is passed over.
                comprimento[0] = comprimento[0] || nome == "minLength" || nome == "length";
                comprimento[1] = comprimento[1] || nome == "maxLength" || nome == "length";
            }
            if (enumeracao.maximo > 0) {
                tamanho.minimo = std::max(tamanho.minimo, enumeracao.minimo);
                tamanho.maximo = std::min(tamanho.maximo, enumeracao.maximo);
                comEnumeracao = true;
            }
            if (temPadrao) {
                tamanho.minimo = std::max(tamanho.minimo, padroes.minimo);
                tamanho.maximo = std::min(tamanho.maximo, padroes.maximo);
            }
            const auto base = simples.find(SemPrefixo(restricao.Attribute("base").Text()));
            tipo = base == simples.end() ? XmlNode() : base->second;
        }
        return tamanho;
    }

    // Flattens sequences and choices into one list in document order. obrigatorio says that
    // nothing around the content makes it optional, alternativa that a choice with several
    // branches encloses it, and escolhaObrigatoria that the nearest such choice must itself be
    // made.
    void Juntar(const XmlNode& conteudo, bool obrigatorio, bool alternativa, bool escolhaObrigatoria,
                std::vector<ElementoDoEsquema>& filhos) const {
        for (const XmlNode& filho : conteudo.Children()) {
            const std::string tipo = filho.LocalName();
            const bool presente = obrigatorio && NumeroDe(filho, "minOccurs", 1) >= 1;
            if (tipo == "sequence") {
                Juntar(filho, presente, alternativa, escolhaObrigatoria, filhos);
            } else if (tipo == "choice") {
                // For a required choice between CNPJ and CPF both elements come out with
                // obrigatorio false and escolhaObrigatoria true. A choice with a single branch
                // leaves nothing to choose, so it is treated as a sequence.
                const bool variasAlternativas = Alternativas(filho) > 1;
                Juntar(filho, presente && !variasAlternativas, alternativa || variasAlternativas,
                       variasAlternativas ? presente : escolhaObrigatoria, filhos);
            } else if (tipo == "element") {
                ElementoDoEsquema elemento;
                elemento.nome = filho.Attribute("name").Text();
                elemento.obrigatorio = presente && !alternativa;
                elemento.escolhaObrigatoria = escolhaObrigatoria;
                elemento.maximoOcorrencias = NumeroDe(filho, "maxOccurs", 1);
                elemento.grupo = static_cast<bool>(TipoComplexo(filho));
                if (!elemento.grupo) elemento.tamanho = Tamanho(filho);
                filhos.push_back(elemento);
            }
        }
    }
};

std::filesystem::path EsquemaNFe::PacoteDado() {
    // An unset variable and an empty one both fall back to the package among the test schemas.
    const char* pacote = std::getenv("QUORLEN_NFE_SCHEMA_PACKAGE");
    return pacote != nullptr && *pacote != '\0' ? std::filesystem::path(pacote) : SchemaPath("nfe_PL_009_V4");
}

EsquemaNFe::EsquemaNFe(const std::filesystem::path& pacote) : documentos_(std::make_unique<Documentos>()) {
    documentos_->leiaute.LoadFromXml(ReadFile(pacote / "leiauteNFe_v4.00.xsd"));
    documentos_->tipos.LoadFromXml(ReadFile(pacote / "tiposBasico_v4.00.xsd"));
    // Indexed in this order, a type named in both documents ends up being the one from
    // tiposBasico_v4.00.xsd.
    documentos_->Indexar(documentos_->leiaute);
    documentos_->Indexar(documentos_->tipos);
}

EsquemaNFe::~EsquemaNFe() = default;

// Returns every complex type the path leads to, as a name may occur in more than one place of a
// level and * takes all groups there; an empty list means no such group. Filhos and Atributos use
// the first one, Codigos joins them all.
std::vector<XmlNode> EsquemaNFe::Grupos(const std::string& caminho) const {
    // A path that starts with "/" is below NFe, beside infNFe.
    const bool doNFe = caminho.starts_with('/');
    std::vector<XmlNode> tipos{
        doNFe ? documentos_->complexos.at("TNFe")
              : documentos_->TipoComplexo(Documentos::Elemento(documentos_->complexos.at("TNFe"), "infNFe"))};
    size_t inicio = doNFe ? 1 : 0;
    while (inicio <= caminho.size()) {
        // For ide/gExemplo the first turn takes ide and moves to 4, the second takes gExemplo up
        // to the end and moves past it, which ends the loop.
        const size_t barra = std::min(caminho.find('/', inicio), caminho.size());
        const std::string nome = caminho.substr(inicio, barra - inicio);
        std::vector<XmlNode> filhos;
        for (const XmlNode& tipo : tipos) {
            std::vector<XmlNode> elementos;
            Documentos::Elementos(tipo, elementos);
            for (const XmlNode& elemento : elementos) {
                const XmlNode filho = documentos_->TipoComplexo(elemento);
                if (filho && (nome == "*" || elemento.Attribute("name").Text() == nome)) filhos.push_back(filho);
            }
        }
        if (filhos.empty()) return {};
        tipos = std::move(filhos);
        inicio = barra + 1;
    }
    return tipos;
}

bool EsquemaNFe::TemGrupo(const std::string& caminho) const { return !Grupos(caminho).empty(); }

std::vector<ElementoDoEsquema> EsquemaNFe::Atributos(const std::string& caminho) const {
    const std::vector<XmlNode> grupos = Grupos(caminho);
    if (grupos.empty()) throw std::invalid_argument("o esquema não tem o grupo " + caminho);
    std::vector<ElementoDoEsquema> atributos;
    for (const XmlNode& no : grupos.front().Children()) {
        if (no.LocalName() != "attribute") continue;
        ElementoDoEsquema atributo;
        atributo.nome = no.Attribute("name").Text();
        atributo.obrigatorio = no.Attribute("use").Text() == "required";
        atributo.tamanho = documentos_->Tamanho(no);
        atributos.push_back(atributo);
    }
    return atributos;
}

std::vector<ElementoDoEsquema> EsquemaNFe::Filhos(const std::string& caminho) const {
    const std::vector<XmlNode> grupos = Grupos(caminho);
    if (grupos.empty()) throw std::invalid_argument("o esquema não tem o grupo " + caminho);
    std::vector<ElementoDoEsquema> filhos;
    // The group is taken as present: whether it may be left out is a matter for its row in the
    // parent.
    documentos_->Juntar(grupos.front(), true, false, false, filhos);
    return filhos;
}

void EsquemaNFe::GravarComFragmentos(const std::filesystem::path& pacote, const std::filesystem::path& saida,
                                     const std::vector<Fragmento>& fragmentos) {
    const EsquemaNFe esquema(pacote);
    const platform::XmlDocument& leiaute = esquema.documentos_->leiaute;
    for (const Fragmento& fragmento : fragmentos) {
        const std::vector<XmlNode> grupos = esquema.Grupos(fragmento.grupo);
        const XmlNode vizinho = grupos.empty() ? XmlNode() : Documentos::Elemento(grupos.front(), fragmento.vizinho);
        // The neighbour may lie in a type of the other document, and just the layout is written
        // back, so a fragment placed there would be lost.
        if (!vizinho || vizinho.Handle()->doc != leiaute.Root().Handle()->doc)
            throw std::invalid_argument("o leiaute não tem " + fragmento.grupo + "/" + fragmento.vizinho);
        // Parsed where it goes, so that it takes the layout's prefixes.
        const std::string texto = ReadFile(fragmento.arquivo);
        xmlNodePtr nos = nullptr;
        if (xmlParseInNodeContext(vizinho.Handle()->parent, texto.data(), static_cast<int>(texto.size()),
                                  XML_PARSE_NONET, &nos) != XML_ERR_OK) {
            xmlFreeNodeList(nos);
            throw std::invalid_argument("fragmento de esquema ilegível: " + fragmento.arquivo.string());
        }
        xmlNodePtr ultimo = vizinho.Handle();
        while (nos != nullptr) {
            xmlNodePtr no = nos;
            // Read before linking, because inserting the node changes its next pointer.
            nos = nos->next;
            // Placed before, a then b end up as a, b, neighbour, since each goes right in front of
            // it. Placed after, the insertion point has to advance to keep that order; libxml2 may
            // merge adjacent text nodes and free the one passed in, so the returned node is the
            // one to go on from.
            if (fragmento.lado == Fragmento::Lado::Antes) {
                xmlAddPrevSibling(vizinho.Handle(), no);
            } else {
                ultimo = xmlAddNextSibling(ultimo, no);
            }
        }
    }
    std::filesystem::create_directories(saida);
    // The copy comes before the layout is written, or it would overwrite the changed file with the
    // package's own.
    std::filesystem::copy(pacote, saida,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ofstream arquivo(saida / "leiauteNFe_v4.00.xsd", std::ios::binary | std::ios::trunc);
    arquivo << leiaute.Xml();
    if (!arquivo.flush()) throw std::runtime_error("não foi possível gravar o leiaute em " + saida.string());
}

std::set<std::string> EsquemaNFe::Codigos(const std::string& caminho) const {
    // The field is what follows the last slash and the group what precedes it, so the path needs
    // both.
    const size_t barra = caminho.rfind('/');
    const std::string campo = caminho.substr(barra + 1);
    std::set<std::string> codigos;
    for (const XmlNode& grupo : Grupos(caminho.substr(0, barra))) {
        const XmlNode elemento = Documentos::Elemento(grupo, campo);
        if (!elemento) continue;
        const std::set<std::string> doGrupo = documentos_->Enumeracao(elemento);
        codigos.insert(doGrupo.begin(), doGrupo.end());
    }
    // Covers a missing group, a missing field and a field with no enumeration, all of which leave
    // the set empty.
    if (codigos.empty()) throw std::invalid_argument("o esquema não enumera os códigos de " + caminho);
    return codigos;
}

namespace {

// The codes of the inline enumerations of the elements of that name below a
// node.
void JuntarCodigos(const XmlNode& no, const std::string& elemento, std::set<std::string>& codigos) {
    // Goes through the whole subtree, inside matched elements too; a type the element refers to by
    // name is not followed.
    for (const XmlNode& filho : no.Children()) {
        if (filho.LocalName() == "element" && filho.Attribute("name").Text() == elemento) {
            for (const XmlNode& faceta :
                 filho.FindAnyNs("simpleType").FindAnyNs("restriction").FindAll("enumeration")) {
                codigos.insert(faceta.Attribute("value").Text());
            }
        }
        JuntarCodigos(filho, elemento, codigos);
    }
}

}  // namespace

// Reads nfe_PL_009_V4 whatever QUORLEN_NFE_SCHEMA_PACKAGE says, without entering subdirectories.
// Unlike Codigos, it returns an empty set when nothing is found.
std::set<std::string> CodigosNoPacote(const std::string& elemento) {
    std::set<std::string> codigos;
    for (const auto& arquivo : std::filesystem::directory_iterator(SchemaPath("nfe_PL_009_V4"))) {
        if (arquivo.path().extension() != ".xsd") continue;
        const std::string texto = ReadFile(arquivo.path());
        // Only the files naming the element are parsed: most have none, and
        // one reply's file (retEnvConfRecebto) says UTF-8 but is written in
        // Latin-1, which no parser accepts.
        if (texto.find("\"" + elemento + "\"") == std::string::npos) continue;
        platform::XmlDocument esquema;
        esquema.LoadFromXml(texto);
        JuntarCodigos(esquema.Root(), elemento, codigos);
    }
    return codigos;
}

}  // namespace quorlen::test
