#include "fiscal/common/leitura/LeitorElementos.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "fiscal/common/leitura/LeitorIndice.h"
#include "platform/Text.h"
#include "platform/XmlMarkup.h"

namespace quorlen::common {

namespace {

constexpr size_t npos = std::string_view::npos;

// A tag of the text: where its "<" and its ">" lie, and what it does to the
// depth of the elements around it.
struct Tag {
    enum Tipo { Abertura, Vazia, Fechamento };
    size_t inicio = npos;
    size_t fim = npos;
    Tipo tipo = Abertura;
};

// A tag's name, from just after its "<" (or "</").
std::string_view NomeEm(std::string_view texto, size_t de) {
    size_t fim = de;
    while (fim < texto.size() && !platform::IsXmlSpace(texto[fim]) && texto[fim] != '/' && texto[fim] != '>') ++fim;
    return texto.substr(de, fim - de);
}

bool TemNome(std::string_view texto, const Tag& tag, std::string_view nome) {
    return NomeEm(texto, tag.inicio + (tag.tipo == Tag::Fechamento ? 2 : 1)) == nome;
}

// What the "<" at p opens, when it is a tag; the declaration that opens the
// document is no opaque stretch of the index, and is passed over here.
Tag TagEm(std::string_view texto, size_t p) {
    const size_t fim = platform::TagEnd(texto, p + 1);
    if (fim == npos) return {};
    if (texto[p + 1] == '/') return {p, fim, Tag::Fechamento};
    return {p, fim, texto[fim - 1] == '/' ? Tag::Vazia : Tag::Abertura};
}

// The first tag at or after de, outside comments, processing instructions,
// CDATA sections and declarations; none (inicio npos) when the text holds
// no more, or a tag never closes.
Tag ProximaTag(const TTextoLeitor& texto, size_t de) {
    const std::string_view t = texto.Texto();
    for (size_t p = texto.Buscar("<", de); p != npos; p = texto.Buscar("<", de)) {
        if (p + 1 < t.size() && (t[p + 1] == '?' || t[p + 1] == '!')) {
            const auto opaco = platform::OpaqueMarkupAt(t, p);
            if (!opaco || opaco->end == npos) return {};
            de = opaco->end;
            continue;
        }
        return TagEm(t, p);
    }
    return {};
}

// The end tag of the element whose start tag is `abertura`: the first end
// tag of its name after it, found in the tag index (no element of these
// layouts holds one of its own name); none when it never closes.
// The search starts at `de`, past the start tag, when the caller knows
// where the element's content stands.
Tag FechamentoDe(const TTextoLeitor& texto, const Tag& abertura, size_t de = 0) {
    std::string fecha = "/";
    fecha.append(NomeEm(texto.Texto(), abertura.inicio + 1));
    const TTextoLeitor::Fechamento f = texto.BuscarFechamento(fecha, false, false, std::max(de, abertura.fim + 1));
    if (f.posicao == npos) return {};
    return {f.posicao, f.posicao + f.tamanho - 1, Tag::Fechamento};
}

// The end tag that closes the element whose content resumes at `de`, its
// children from there on passed over whole, or the first child's start tag
// that aoAbrir takes; none when the markup never closes it.
template <typename AoAbrir>
Tag FechamentoDoConteudo(const TTextoLeitor& texto, size_t de, AoAbrir aoAbrir) {
    while (true) {
        const Tag tag = ProximaTag(texto, de);
        if (tag.inicio == npos || tag.tipo == Tag::Fechamento || aoAbrir(tag)) return tag;
        de = (tag.tipo == Tag::Vazia ? tag : FechamentoDe(texto, tag)).fim;
        if (de == npos) return {};
        ++de;
    }
}

// Where the stretch starts in the text, when it lies wholly in it.
size_t PosicaoEm(const TTextoLeitor& texto, const TTextoLeitor& trecho) {
    const std::less_equal<const char*> antes;
    const std::string_view t = texto.Texto();
    const std::string_view s = trecho.Texto();
    if (s.empty() || !antes(t.data(), s.data()) || !antes(s.data() + s.size(), t.data() + t.size())) return npos;
    return static_cast<size_t>(s.data() - t.data());
}

// The element whose start tag is `abertura`, through its end tag.
TTextoLeitor ElementoDesde(const TTextoLeitor& texto, const Tag& abertura) {
    if (abertura.tipo == Tag::Vazia) return texto.Trecho(abertura.inicio, abertura.fim + 1 - abertura.inicio);
    const Tag fechamento = FechamentoDe(texto, abertura);
    if (fechamento.inicio == npos) return {};
    return texto.Trecho(abertura.inicio, fechamento.fim + 1 - abertura.inicio);
}

}  // namespace

TTextoLeitor PrimeiroElemento(const TTextoLeitor& texto, std::string_view nome) {
    const size_t comFim = texto.BuscarTag(nome, '>', false);
    const size_t comBranco = texto.BuscarTag(nome, TIndiceTags::kQualquerBranco, false, 0, comFim);
    std::string vazio(nome);
    vazio += '/';
    const size_t semConteudo = texto.BuscarTag(vazio, '>', false, 0, std::min(comFim, comBranco));
    const size_t inicio = std::min({comFim, comBranco, semConteudo});
    if (inicio == npos) return {};
    // An empty element is its tag alone: the next end tag of its name closes
    // another element, whose fields the signature of this one never covers.
    const Tag abertura = TagEm(texto.Texto(), inicio);
    if (abertura.inicio == npos) return {};
    if (abertura.tipo == Tag::Vazia) return texto.Trecho(inicio, abertura.fim + 1 - inicio);
    std::string fecha = "/";
    fecha.append(nome);
    const TTextoLeitor::Fechamento fim = texto.BuscarFechamento(fecha, false, false, inicio);
    if (fim.posicao == npos) return {};
    return texto.Trecho(inicio, fim.posicao + fim.tamanho - inicio);
}

TTextoLeitor ElementoPai(const TTextoLeitor& texto, const TTextoLeitor& elemento) {
    const size_t de = PosicaoEm(texto, elemento);
    if (de == npos) return {};
    const std::string_view t = texto.Texto();
    // Back from the element to the start tag no end tag closes before it.
    int profundidade = 0;
    Tag abertura;
    for (size_t p = texto.UltimoAntes('<', de); p != npos && abertura.inicio == npos;
         p = p == 0 ? npos : texto.UltimoAntes('<', p)) {
        if (p + 1 < t.size() && (t[p + 1] == '?' || t[p + 1] == '!')) continue;
        const Tag tag = TagEm(t, p);
        if (tag.inicio == npos || tag.fim >= de) return {};
        if (tag.tipo == Tag::Fechamento) {
            ++profundidade;
        } else if (tag.tipo == Tag::Abertura && profundidade-- == 0) {
            abertura = tag;
        }
    }
    if (abertura.inicio == npos) return {};
    const Tag fechamento = FechamentoDe(texto, abertura, de + elemento.size());
    if (fechamento.inicio == npos) return {};
    return texto.Trecho(abertura.inicio, fechamento.fim + 1 - abertura.inicio);
}

TTextoLeitor ElementoFilho(const TTextoLeitor& pai, std::string_view nome, const TTextoLeitor& lido) {
    const std::string_view t = pai.Texto();
    const Tag abertura = ProximaTag(pai, 0);
    if (abertura.inicio != 0 || abertura.tipo != Tag::Abertura) return {};
    const size_t inicioLido = PosicaoEm(pai, lido);
    size_t de = abertura.fim + 1;
    // The child read apart is one step of the walk: its content is never
    // looked at.
    while (true) {
        const Tag achado = FechamentoDoConteudo(pai, de, [&](const Tag& tag) {
            return tag.inicio == inicioLido || (tag.tipo != Tag::Fechamento && TemNome(t, tag, nome));
        });
        if (achado.inicio == npos || achado.tipo == Tag::Fechamento) return {};
        if (achado.inicio != inicioLido) return ElementoDesde(pai, achado);
        de = inicioLido + lido.size();
    }
}

TTextoLeitor AntesDoFilho(const TTextoLeitor& elemento, const TTextoLeitor& filho) {
    const size_t de = PosicaoEm(elemento, filho);
    return de == npos ? elemento : elemento.Trecho(0, de);
}

std::vector<TTextoLeitor> ElementosFilhos(const TTextoLeitor& pai, std::string_view nome) {
    std::vector<TTextoLeitor> filhos;
    const std::string_view t = pai.Texto();
    const Tag abertura = ProximaTag(pai, 0);
    if (abertura.inicio != 0 || abertura.tipo != Tag::Abertura) return filhos;
    for (size_t de = abertura.fim + 1;;) {
        const Tag achado = FechamentoDoConteudo(
            pai, de, [&](const Tag& tag) { return tag.tipo != Tag::Fechamento && TemNome(t, tag, nome); });
        if (achado.inicio == npos || achado.tipo == Tag::Fechamento) return filhos;
        TTextoLeitor filho = ElementoDesde(pai, achado);
        if (filho.empty()) return filhos;
        de = achado.inicio + filho.size();
        filhos.push_back(std::move(filho));
    }
}

std::string_view NomeDoElemento(const TTextoLeitor& elemento) {
    const std::string_view t = elemento.Texto();
    return t.size() < 2 || t[0] != '<' ? std::string_view() : NomeEm(t, 1);
}

}  // namespace quorlen::common
