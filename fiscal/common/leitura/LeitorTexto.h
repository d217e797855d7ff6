#pragma once
// TTextoLeitor: a text the field reader searches, held as a stretch of a
// document that every text cut from it shares. Cutting a group copies
// nothing, and the document's tag index, listed by the first search of any of
// its stretches, serves them all. A text a caller hands over becomes a
// document of its own. The texts are immutable; like the reader, they belong
// to one thread (the index is listed on demand).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "fiscal/common/leitura/LeitorIndice.h"

namespace quorlen::common {

class TTextoLeitor {
public:
    static constexpr size_t npos = std::string_view::npos;

    TTextoLeitor() = default;
    TTextoLeitor(const TTextoLeitor&) = default;
    TTextoLeitor(TTextoLeitor&&) noexcept = default;
    TTextoLeitor& operator=(TTextoLeitor&&) noexcept = default;
    // A text of the same document takes the stretch alone: the reader sets
    // its group on every cut, and each change of the document's count of
    // owners is an atomic operation once the program runs threads.
    TTextoLeitor& operator=(const TTextoLeitor& texto) {
        if (FDocumento != texto.FDocumento) FDocumento = texto.FDocumento;
        FTexto = texto.FTexto;
        return *this;
    }
    explicit TTextoLeitor(std::string texto);
    TTextoLeitor& operator=(std::string texto);
    TTextoLeitor& operator=(std::string_view texto);
    TTextoLeitor& operator=(const char* texto);

    std::string_view Texto() const { return FTexto; }
    operator std::string_view() const { return FTexto; }  // NOLINT: read wherever a text is
    // Callers that keep the text take their own copy.
    operator std::string() const { return std::string(FTexto); }  // NOLINT
    bool empty() const { return FTexto.empty(); }
    size_t size() const { return FTexto.size(); }

    // The stretch [de, de + n) of this text (clipped to it), sharing its document.
    TTextoLeitor Trecho(size_t de, size_t n = npos) const;
    // This text becomes texto.Trecho(de, n); a text that shares texto's
    // document keeps it as it holds it (the reader cuts its levels by the
    // thousand per document).
    void TornarTrecho(const TTextoLeitor& texto, size_t de, size_t n);

    // Position of the first "<" + nome + fim lying wholly in [de, ate) of this
    // text, as a plain search of the text would find it; npos when there is
    // none. fim is one of the index's end marks; semCaixa: nome is upper-case
    // and the text's ASCII letters are compared upper-cased.
    size_t BuscarTag(std::string_view nome, char fim, bool semCaixa, size_t de = 0, size_t ate = npos) const;

    // An end tag found: where its "<" lies and how long it runs.
    struct Fechamento {
        size_t posicao = npos;
        size_t tamanho = 0;
    };
    // The first closing tag in [de, ate) of this text whose name (with its
    // "/", upper-case when semCaixa) is fecha: "</T>", else, with prefixo,
    // "</T:", else "</T" and white space up to its ">", as XML allows and
    // some writers break or pad the tag. The last is looked for only in a
    // document that has such a tag.
    Fechamento BuscarFechamento(std::string_view fecha, bool semCaixa, bool prefixo, size_t de = 0,
                                size_t ate = npos) const;

    // What a reader finds when it reads the text as markup rather than through
    // its tags: a comment, a processing instruction, a CDATA section or a
    // declaration of the document holds no tag and no attribute.
    //
    // Position of the first `literal` at or after de that does not start in an
    // opaque stretch of the document; npos when there is none.
    size_t Buscar(std::string_view literal, size_t de = 0) const;
    // Position of the first "<" + prefixo at or after de, as Buscar gives it,
    // found by the index's search for a tag's start.
    size_t BuscarInicioDeTag(std::string_view prefixo, size_t de = 0) const;
    // Position of the last character c before ate outside the opaque stretches.
    size_t UltimoAntes(char c, size_t ate) const;
    // Position of the ">" that ends the last tag starting before ate (a ">"
    // in its quoted attribute values or in the text after it passed over);
    // the last ">" before ate when that tag does not close before it.
    size_t UltimoFimDeTag(size_t ate) const;
    // The stretch [de, de + n) of this text without the comments, processing
    // instructions and declarations in it (a CDATA section is text and stays):
    // the stretch itself when it holds none, else a text built in sala.
    std::string_view SemMarcacaoOpaca(size_t de, size_t n, std::string& sala) const;
    // Whether an end tag of the document may have white space after its name.
    bool PodeTerFechamentoComBranco() const { return FDocumento && FDocumento->indice.PodeTerFechamentoComBranco(); }
    // Whether an end tag of the document may have ":" after its name ("</T:"),
    // which a cut by the name takes too (TLeitor::rExtrai).
    bool PodeTerFechamentoComPrefixo() const { return !FDocumento || FDocumento->indice.PodeTer(true, ':'); }
    // Whether the document declares a document type.
    bool TemDoctype() const;

    // The tags of the document's index whose "<" lies in this text, in its
    // order, their positions the document's; inicio is where this text
    // starts in the document. False when the document runs past what the
    // index lists (then only the searches find tags).
    bool Tags(std::span<const TIndiceTags::Entrada>& tags, size_t& inicio) const;

    friend bool operator==(const TTextoLeitor& a, std::string_view b) { return a.FTexto == b; }
    friend std::ostream& operator<<(std::ostream& saida, const TTextoLeitor& texto) { return saida << texto.FTexto; }

private:
    struct Documento {
        std::string texto;
        TIndiceTags indice;
    };

    // The stretch of this text without the opaque stretches in it, as
    // SemMarcacaoOpaca gives it.
    std::string_view SemOpacosDoTrecho(std::string_view trecho, std::string& sala) const;
    // Where this text starts in its document.
    size_t Inicio() const { return static_cast<size_t>(FTexto.data() - FDocumento->texto.data()); }
    // The opaque stretch of the document holding position p of this text.
    const TIndiceTags::Opaco* OpacoEm(size_t p) const {
        return FDocumento->indice.OpacoEm(FDocumento->texto, Inicio() + p);
    }

    std::shared_ptr<Documento> FDocumento;
    std::string_view FTexto;
};

inline void TTextoLeitor::TornarTrecho(const TTextoLeitor& texto, size_t de, size_t n) {
    FTexto = texto.FTexto.substr(std::min(de, texto.FTexto.size()), n);
    if (FTexto.empty()) {
        FDocumento.reset();
    } else if (FDocumento != texto.FDocumento) {
        FDocumento = texto.FDocumento;
    }
}

// Inline: every field read comes through here; most documents hold no
// comment, and their stretches are taken as they stand.
inline std::string_view TTextoLeitor::SemMarcacaoOpaca(size_t de, size_t n, std::string& sala) const {
    const std::string_view trecho = FTexto.substr(std::min(de, FTexto.size()), n);
    if (!FDocumento || trecho.empty() || FDocumento->indice.SemOpacos()) return trecho;
    return SemOpacosDoTrecho(trecho, sala);
}

// Inline: every field read comes through here, often more than once.
inline size_t TTextoLeitor::BuscarTag(std::string_view nome, char fim, bool semCaixa, size_t de, size_t ate) const {
    ate = std::min(ate, FTexto.size());
    if (!FDocumento || de > ate) return npos;
    const size_t inicio = Inicio();
    const size_t p = FDocumento->indice.Buscar(FDocumento->texto, nome, fim, semCaixa, inicio + de, inicio + ate);
    return p == npos ? npos : p - inicio;
}

}  // namespace quorlen::common
