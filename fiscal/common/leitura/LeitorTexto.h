#pragma once
// TTextoLeitor: a text the field reader reads, held as a stretch of a
// document that every text cut from it shares. Cutting a group copies
// nothing, and the document's structure (platform/XmlStructure.h), made by
// the first question any of its stretches is asked, serves them all: a
// group is an element of it, and every cut and field is a step through its
// elements, never a search of the text. A text a caller hands over becomes
// a document of its own. The texts are immutable; like the reader, they
// belong to one thread (the structure is made on demand).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/XmlStructure.h"

namespace quorlen::common {

class TTextoLeitor {
public:
    static constexpr size_t npos = std::string_view::npos;
    static constexpr uint32_t kNenhum = platform::XmlStructure::kNone;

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
        FElemento = texto.FElemento;
        return *this;
    }
    explicit TTextoLeitor(std::string texto);
    // The text `texto`, the same characters as origem's text from `de`
    // through the end of its element `elemento`, with its structure made
    // from origem's (platform::XmlStructure::OfElement) rather than by a
    // scan of its own: the documents of a batch already scanned.
    TTextoLeitor(std::string texto, const platform::XmlStructure& origem, uint32_t elemento, size_t de);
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

    // The structure of the text's document, made the first time any of its
    // stretches is asked; an empty text's is empty. Inline: asked for every
    // field read.
    const platform::XmlStructure& Estrutura() const {
        return FDocumento && FDocumento->estrutura ? *FDocumento->estrutura : EstruturaNova();
    }
    // The element of the document this text is, from its start tag through
    // its end tag; kNenhum when it is none (a whole document around its root,
    // a stretch cut otherwise, an empty text).
    uint32_t Elemento() const;
    // The elements whose start tag lies in this text, in document order: an
    // element and its descendants, or every element of a document.
    struct Faixa {
        uint32_t primeiro = 0;
        uint32_t fim = 0;
    };
    Faixa Elementos() const;
    // The element e of this text's document as a text of its own, sharing
    // the document; empty for kNenhum.
    TTextoLeitor DoElemento(uint32_t e) const;
    // This text becomes the element e (not kNenhum) of texto's document; a
    // text that shares that document keeps it as it holds it (the reader
    // cuts its levels by the thousand per document).
    void TornarElemento(const TTextoLeitor& texto, uint32_t e);
    // Whether this text is the whole of its document (a text handed over,
    // not a stretch cut from one).
    bool DocumentoInteiro() const { return FDocumento && FTexto.size() == FDocumento->texto.size(); }
    // Whether the document declares a document type.
    bool TemDoctype() const { return FDocumento && Estrutura().HasDoctype(); }

    friend bool operator==(const TTextoLeitor& a, std::string_view b) { return a.FTexto == b; }
    friend std::ostream& operator<<(std::ostream& saida, const TTextoLeitor& texto) { return saida << texto.FTexto; }

private:
    struct Documento {
        std::string texto;
        std::optional<platform::XmlStructure> estrutura;
    };

    const platform::XmlStructure& EstruturaNova() const;
    // Where this text starts in its document.
    size_t Inicio() const { return static_cast<size_t>(FTexto.data() - FDocumento->texto.data()); }

    std::shared_ptr<Documento> FDocumento;
    std::string_view FTexto;
    // The element this text is, once known (kDesconhecido before).
    static constexpr uint32_t kDesconhecido = kNenhum - 1;
    mutable uint32_t FElemento = kDesconhecido;
};

}  // namespace quorlen::common
