#pragma once
// TLeitor: the text-search reader under the document readers of the TGerador
// family. It holds one document's text, cuts nested groups out of it by tag
// name (rExtrai, levels 1 to 10 under the whole text at level 0) and reads typed
// fields (rCampo) and attributes (rAtributo) of the current group. Nothing is
// parsed: every operation searches literal tag texts, and only the tags a
// parser sees (none inside a comment, a processing instruction or a CDATA
// section, which TTextoLeitor keeps apart). The levels and the
// groups are stretches of the one document text (TTextoLeitor), never copies,
// and its tag index serves them all.
#include <array>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/leitura/LeitorCampos.h"
#include "fiscal/common/leitura/LeitorTexto.h"
#include "fiscal/common/xml/XmlTextoValor.h"

namespace quorlen::common {

// Offered every field before the conversion by kind: (kind, tag as searched,
// content, handled, result). Leaving handled false lets the kind convert it.
using TConversaoCampoLeitor =
    std::function<void(TpcnTipoCampo, const std::string&, const std::string&, bool&, TValorCampo&)>;
// Process-wide; empty unless an application installs one.
extern TConversaoCampoLeitor ConversaoCampoLeitor;

// What the reader's door refuses, as the parser's door does: a text that
// declares a document type (outside a comment or a CDATA section; no fiscal
// layout has one) raises platform::XmlDoctypeRefused, a text in a byte
// encoding holding a NUL platform::XmlNulRefused (platform::RefuseNul).
void RecusarNaPorta(const TTextoLeitor& texto);

class TLeitor {
public:
    TLeitor() = default;

    // The current group, searched by rCampo, rCampoCNPJCPF and rAtributo. A
    // text assigned here is the reader's own copy.
    TTextoLeitor Grupo;
    // Decimals are bare digit strings with implied decimal places.
    bool FloatIsIntString = false;

    // The whole document text (level 0).
    const TTextoLeitor& Arquivo() const { return FNivel[0]; }
    // A text the door refuses (RecusarNaPorta) raises its exception and
    // leaves the reader as it was.
    void SetArquivo(std::string texto);
    // A text of this or another reader (a document saved before reading
    // another one) becomes the document again, with the tag index it has.
    void SetArquivo(const TTextoLeitor& texto);
    // An element of a document (a stretch of it, from its start tag through
    // its end tag) becomes the document and the current group: the readers of
    // signed documents cut their groups from the signed element alone.
    void SetElemento(const TTextoLeitor& elemento);

    // The file decoded (byte-order mark, else valid UTF-8, else Windows-1252),
    // each line followed by CR LF. File errors raise platform::Exception.
    bool CarregarArquivo(const std::filesystem::path& CaminhoArquivo);
    // The stream's whole text, as it is.
    bool CarregarArquivo(std::istream& Stream);

    // The item-th group from TagInicio through the closing tag of TagFim (TagInicio
    // when empty) within the group of level nivel - 1; also sets Grupo and level
    // nivel. "" when not found. nivel outside 1 to 10 raises ERangeError. A start
    // tag is "<" + TagInicio followed by ">", ":" or any XML white space. The
    // result is Grupo itself: a caller that keeps it takes its own copy.
    const TTextoLeitor& rExtrai(int nivel, std::string_view TagInicio, std::string_view TagFim = "", int item = 1);
    // The stretch [de, de + n) of level nivel - 1, its trailing white space
    // left out, as level nivel and Grupo: what rExtrai leaves when it finds a
    // group there, for a caller that knows where the group lies. nivel
    // outside 1 to 10 raises ERangeError.
    const TTextoLeitor& Cortar(int nivel, size_t de, size_t n);
    // The field TAG of Grupo converted by kind; "" / 0 when absent. Raises
    // platform::Exception for the kinds that are never read.
    TValorCampo rCampo(TpcnTipoCampo Tipo, std::string_view TAG, std::string_view TAGparada = "");
    // The field TAG of Grupo as rCampo reads it, from where its tags lie in
    // Grupo (TNomesDeCampos::Localizar gives them for a table's fields).
    TValorCampo rCampo(TpcnTipoCampo Tipo, std::string_view TAG, const TMarcasDoCampo& marcas);
    // The field TAG of Grupo as a code, a key, a CNPJ or CPF or a digit
    // string: its content as canonical XML gives it (LerTextoCanonico); ""
    // when absent.
    std::string rCampoCanonico(std::string_view TAG, std::string_view TAGparada = "");
    // The "CNPJ" field of Grupo, or the "CPF" field when that is blank, as
    // rCampoCanonico reads them.
    std::string rCampoCNPJCPF(std::string_view TAGparada = "");
    // The decoded value of the attribute, taken from the element Tag onward.
    // The name is followed by "=" or by XML white space before it, inside a
    // start tag (a name in an element's text is no attribute).
    std::string rAtributo(std::string_view Atributo, std::string_view Tag = "") const;
    // Last start position of SubStr in S (1-based), 0 when absent.
    static int PosLast(std::string_view SubStr, std::string_view S);

    void GroupStore();
    // Grupo := the top of the stack (popped when ARemoveLast), or the whole text.
    void GroupRestore(bool ARemoveLast = true);

    // The last group extracted at level nivel (0 is the whole text).
    const TTextoLeitor& Nivel(int nivel) const;

    // A reader of its own, for a walk that cuts the groups below the current
    // group without moving this reader's levels (the table walks' Subgrupo
    // rows): made the first time one is asked for and kept for the next
    // walks, which set its document again. A copy of this reader starts
    // without one.
    TLeitor& Reserva() const {
        if (!FReserva.leitor) FReserva.leitor = std::make_unique<TLeitor>();
        return *FReserva.leitor;
    }

private:
    // Where the item-th group for a pair of tags starts in its parent level,
    // valid while that parent is the same text: the next item resumes there
    // rather than skipping the earlier ones again.
    struct Retomada {
        std::string inicioTag;
        std::string fimTag;
        unsigned long geracaoPai = 0;
        int item = 1;
        size_t inicio = 0;
        // Where item + 1 starts, once the cut of this item has found it: the
        // closing tag that ends the item's search is the one the next item
        // starts after, so a list read entry by entry searches for it once.
        size_t proximo = std::string_view::npos;
        bool Da(std::string_view S, std::string_view T, unsigned long geracao) const {
            return geracaoPai == geracao && inicioTag == S && fimTag == T;
        }
    };

    // Where the item-th group of S / T starts in the text of level nivel - 1;
    // `usada`, where the cut keeps where the next item starts (none for the
    // first item).
    size_t InicioDoItem(int nivel, std::string_view S, std::string_view T, std::string_view fecha, int item,
                        Retomada*& usada);
    // The content of the field (upper-case name) converted by kind.
    TValorCampo Converter(TpcnTipoCampo Tipo, std::string_view tag, std::string_view conteudo) const;

    // Level 0 is the document.
    std::array<TTextoLeitor, 11> FNivel{};
    // A fresh number whenever a level's text is replaced.
    std::array<unsigned long, 11> FGeracao{};
    unsigned long FContador = 0;
    // Per level, the places where items resume; at most one per pair of tags.
    std::array<std::vector<Retomada>, 11> FRetomadas{};
    std::vector<TTextoLeitor> FGroup;
    // Reserva's reader; no part of what a copy takes.
    struct ReservaPropria {
        std::unique_ptr<TLeitor> leitor;
        ReservaPropria() = default;
        ReservaPropria(const ReservaPropria&) {}
        ReservaPropria& operator=(const ReservaPropria&) { return *this; }
    };
    mutable ReservaPropria FReserva;
};

}  // namespace quorlen::common
