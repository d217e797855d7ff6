// The field reader against libxml2's tree of the same text, parsed through the
// library's door as the signature check parses it (UTF-8, no DTD, no entity,
// no network): the reader must see the elements the tree holds, no more and
// no fewer, and read a field's text as the tree has it, cut at the same end.
// A text the door refuses is compared with nothing; a text the reader
// refuses is an answer.
//
// Compared: texts of ASCII alone (both doors refuse a NUL in a text of bytes),
// with no namespace prefix on an element (the reader takes a prefixed name as
// its prefix, by design). Both read the text as UTF-8, as the signature check
// does, whatever encoding it declares. A text that opens as UTF-16 or UCS-4
// (a NUL among its first two bytes), which the field reader takes as the
// bytes it holds and a parser left to itself decodes, the door given UTF-8
// refuses, as the signature check does: it is compared with nothing.
//
// Per name the tree holds or the text writes after a "<" (in a comment too),
// the start tags the reader's index finds against the tree's elements of
// that name; per field without attributes whose name no other element
// shares in any case, the text rCampo reads, decoded, against the tree's
// text content.
#include <libxml/tree.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "fuzz/Alvo.h"
#include "platform/Text.h"
#include "platform/XmlParse.h"

namespace {

using quorlen::common::TIndiceTags;
using quorlen::common::TLeitor;
using quorlen::common::TpcnTipoCampo;
using quorlen::common::TTextoLeitor;
using quorlen::fuzz::Conferir;
constexpr size_t npos = std::string_view::npos;

struct Elementos {
    std::map<std::string, int> porNome;
    std::map<std::string, int> porNomeSemCaixa;
    // The fields: elements of text alone (no child element), no attribute.
    std::map<std::string, std::string> campos;
    bool prefixo = false;
};

bool SoTexto(const xmlNode* no) {
    for (const xmlNode* filho = no->children; filho != nullptr; filho = filho->next)
        if (filho->type == XML_ELEMENT_NODE || filho->type == XML_ENTITY_REF_NODE) return false;
    return true;
}

void Colher(const xmlNode* no, Elementos& elementos) {
    for (; no != nullptr; no = no->next) {
        if (no->type != XML_ELEMENT_NODE) continue;
        if (no->ns != nullptr && no->ns->prefix != nullptr) elementos.prefixo = true;
        const std::string nome = reinterpret_cast<const char*>(no->name);
        ++elementos.porNome[nome];
        ++elementos.porNomeSemCaixa[quorlen::platform::UpperCaseAscii(nome)];
        if (no->properties == nullptr && no->nsDef == nullptr && SoTexto(no)) {
            xmlChar* conteudo = xmlNodeGetContent(no);
            elementos.campos[nome] = conteudo != nullptr ? reinterpret_cast<const char*>(conteudo) : "";
            xmlFree(conteudo);
        }
        Colher(no->children, elementos);
    }
}

// The start tags of the name the index finds: "<nome>", "<nome" and white
// space, and "<nome/>" (listed under the name "nome/").
int TagsDeAbertura(const TTextoLeitor& texto, const std::string& nome) {
    int total = 0;
    const std::pair<std::string, char> formas[] = {
        {nome, '>'}, {nome, TIndiceTags::kQualquerBranco}, {nome + "/", '>'}};
    for (const auto& [procurado, fim] : formas)
        for (size_t p = texto.BuscarTag(procurado, fim, false); p != npos;
             p = texto.BuscarTag(procurado, fim, false, p + 1))
            ++total;
    return total;
}

// The names written after a "<", wherever it stands.
std::set<std::string> NomesEscritos(std::string_view texto) {
    std::set<std::string> nomes;
    for (size_t p = texto.find('<'); p != npos; p = texto.find('<', p + 1)) {
        const size_t fim = std::min(texto.find_first_of("<>/: \t\r\n", p + 1), texto.size());
        if (fim > p + 1 && texto[p + 1] != '!' && texto[p + 1] != '?') nomes.emplace(texto.substr(p + 1, fim - p - 1));
    }
    return nomes;
}

// The text as the tree has it: line ends made LF, as a parser makes them.
std::string ComoArvore(std::string_view texto) {
    return quorlen::platform::ReplaceAll(quorlen::platform::ReplaceAll(texto, "\r\n", "\n"), "\r", "\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string texto(quorlen::fuzz::Texto(dados, tamanho));
    if (std::any_of(texto.begin(), texto.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) return 0;
    quorlen::platform::XmlDocPtr documento;
    try {
        documento = quorlen::platform::ParseOutsideXml(texto, "UTF-8");
    } catch (const quorlen::platform::Exception&) {
        return 0;
    }
    Elementos elementos;
    Colher(xmlDocGetRootElement(documento.get()), elementos);
    if (elementos.prefixo) return 0;

    TLeitor leitor;
    try {
        leitor.SetArquivo(texto);
    } catch (const quorlen::platform::Exception&) {
        return 0;
    }
    std::set<std::string> nomes = NomesEscritos(texto);
    for (const auto& [nome, quantos] : elementos.porNome) nomes.insert(nome);
    for (const std::string& nome : nomes) {
        const auto noArvore = elementos.porNome.find(nome);
        Conferir(TagsDeAbertura(leitor.Arquivo(), nome) == (noArvore == elementos.porNome.end() ? 0 : noArvore->second),
                 "the reader finds the start tags of a name as the tree holds its elements");
    }
    leitor.Grupo = leitor.Arquivo();
    for (const auto& [nome, conteudo] : elementos.campos) {
        if (elementos.porNomeSemCaixa[quorlen::platform::UpperCaseAscii(nome)] != 1) continue;
        const std::string lido = leitor.rCampo(TpcnTipoCampo::tcEsp, nome).AsString();
        Conferir(quorlen::platform::Trim(quorlen::common::DecodificarTextoXmlExato(ComoArvore(lido))) ==
                     quorlen::platform::Trim(conteudo),
                 "a field's text is the tree's text of the element");
    }
    return 0;
}
