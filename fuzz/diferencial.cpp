// The field reader against libxml2's tree of the same text, parsed through the
// library's door as the signature check parses it (UTF-8, no DTD, no entity,
// no network): the reader must see the elements the tree holds, no more and
// no fewer, read a field's text as the tree has it, cut at the same end, and
// the NF-e reader must take the values the tree puts inside the signed
// element. A text the door refuses is compared with nothing; a text the
// reader refuses is an answer.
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
//
// The values of the note, when the tree has an infNFe that holds no other
// (a signed element holds no other of its name) and TNFeR::LerXml reads the
// text: the number (ide/nNF), the issuer (emit/CNPJ, else emit/CPF when that
// is blank; emit/xNome), the total (total/ICMSTot/vNF), the recipient
// (dest/CNPJ, else dest/CPF; dest/idEstrangeiro; dest/xNome) and the notes
// (infAdic/infCpl, infAdic/infAdFisco), each in the layouts its row is read
// in. The tree's value lies at that path of direct children of the first
// infNFe: a value the reader takes from anywhere else is a finding. A step
// of the path is compared where the reader's search by name must meet it:
// the one element of its name in any case inside the step before, a child
// spelled so, with neither attribute nor element of its own when it is the
// field; none is the empty value. Where a name repeats or lies deeper, the
// reader's search takes the first in the text, as it always has, and the
// value is not compared. The number and the total are the tree's text, as
// canonical XML gives it (references and CDATA the characters they stand
// for), trimmed of white space and read as a decimal: digits, and for the
// total one point between digits and up to four decimals; blank is 0, and a
// text of any other form (a sign, an exponent) is not compared, the reader
// reading it leniently. The CNPJ or CPF is the canonical text, trimmed, with
// line ends compared as a parser makes them on both sides: the reader keeps a
// line end written inside a code as written, and no CNPJ or CPF holds one. The
// names, the foreign id and the notes keep the layout's own text decoding,
// which differs from a parser's for references and CDATA sections by
// design: they are compared, trimmed, line ends as a parser makes them, only
// when the text holds no "&" and no CDATA section at all.
#include <libxml/tree.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "fuzz/Alvo.h"
#include "fuzz/ArvoreXml.h"
#include "fuzz/ValoresNFe.h"
#include "platform/Text.h"
#include "platform/XmlParse.h"

namespace {

using quorlen::common::TIndiceTags;
using quorlen::common::TLeitor;
using quorlen::common::TpcnTipoCampo;
using quorlen::common::TTextoLeitor;
using quorlen::fuzz::ComoArvore;
using quorlen::fuzz::Conferir;
constexpr size_t npos = std::string_view::npos;

struct Elementos {
    std::map<std::string, int> porNome;
    std::map<std::string, int> porNomeSemCaixa;
    // The fields: elements of text alone (no child element), no attribute.
    std::map<std::string, std::string> campos;
    bool prefixo = false;
};

void Colher(const xmlNode* no, Elementos& elementos) {
    for (; no != nullptr; no = no->next) {
        if (no->type != XML_ELEMENT_NODE) continue;
        if (no->ns != nullptr && no->ns->prefix != nullptr) elementos.prefixo = true;
        const std::string nome = reinterpret_cast<const char*>(no->name);
        ++elementos.porNome[nome];
        ++elementos.porNomeSemCaixa[quorlen::platform::UpperCaseAscii(nome)];
        if (no->properties == nullptr && no->nsDef == nullptr && quorlen::fuzz::SoTexto(no))
            elementos.campos[nome] = quorlen::fuzz::TextoDoElemento(no);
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
    quorlen::fuzz::CompararValoresDaNota(texto, documento.get());
    return 0;
}
