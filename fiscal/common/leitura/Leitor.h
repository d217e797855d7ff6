#pragma once
// TLeitor: the field reader under the document readers of the TGerador
// family. It holds one document's text, cuts nested groups out of it by
// element name (rExtrai, levels 1 to 10 under the whole text at level 0) and
// reads typed fields (rCampo) and attributes (rAtributo) of the current
// group. Every operation is a step through the document's structure
// (TTextoLeitor::Estrutura): a group is an element, a field the text of an
// element as canonical XML means it, an attribute the value XML gives it;
// none inside a comment, a processing instruction or a CDATA section, and
// blanks inside tags or an element nested in one of its own name read as a
// parser reads them. The levels and the groups are stretches of the one
// document text, never copies, and its structure serves them all.
#include <array>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/common/conversao/Conversao.h"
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
    // A text field's CR LF pairs are dropped, as the layout drops them from
    // the region of a document's items.
    bool SemQuebrasCRLF = false;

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

    // The item-th element named TagFim (TagInicio's name when empty) whose
    // start tag lies in the group of level nivel - 1, in document order, an
    // element inside an earlier one of the name passed over with it; also
    // sets Grupo and level nivel. TagInicio is the element's name, followed
    // by the attributes (name="value") that the element must have with those
    // values, as XML parses them: an item by its number. A TagFim other than
    // that name names no element. "" when not found. nivel outside 1 to 10
    // raises ERangeError. The result is Grupo itself: a caller that keeps it
    // takes its own copy.
    const TTextoLeitor& rExtrai(int nivel, std::string_view TagInicio, std::string_view TagFim = "", int item = 1);
    // The element `elemento` of the document as level nivel and Grupo: what
    // rExtrai leaves when it finds that element, for a caller that has
    // stepped to it; kNenhum, as a cut that finds nothing, leaves Grupo
    // empty and the level as it was. nivel outside 1 to 10 raises ERangeError.
    const TTextoLeitor& Cortar(int nivel, uint32_t elemento);
    // The field TAG of Grupo converted by kind: the first element of that
    // name (whatever the case of its letters) in Grupo, in document order;
    // "" / 0 when absent, or when the element TAGparada comes before it.
    // Raises platform::Exception for the kinds that are never read, and for
    // a number, date or code whose references or CDATA sections no parser
    // accepts.
    TValorCampo rCampo(TpcnTipoCampo Tipo, std::string_view TAG, std::string_view TAGparada = "");
    // The field of the element `elemento` (kNenhum: absent) as rCampo reads
    // it, TAG naming it (TNomesDeCampos::Localizar gives a table's fields).
    TValorCampo rCampo(TpcnTipoCampo Tipo, std::string_view TAG, uint32_t elemento);
    // The field TAG of Grupo as a code, a key, a CNPJ or CPF or a digit
    // string: its text as canonical XML gives it, trimmed; "" when absent.
    std::string rCampoCanonico(std::string_view TAG, std::string_view TAGparada = "");
    // The "CNPJ" field of Grupo, or the "CPF" field when that is blank, as
    // rCampoCanonico reads them.
    std::string rCampoCNPJCPF(std::string_view TAGparada = "");
    // The attribute's value as XML gives it, trimmed, from the first element
    // that has it, in document order from the element named Tag (from Grupo
    // when Tag is empty; a "<" before the name is passed over). Atributo is
    // the attribute's name, an "=" after it passed over; "Element name"
    // asks for the attribute of the first element of that name.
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
    // Where the last item cut at a level lies, valid while that level's
    // parent is the same text: the next item resumes after it rather than
    // counting the earlier ones again.
    struct Retomada {
        std::string busca;
        unsigned long geracaoPai = 0;
        int item = 0;
        uint32_t elemento = TTextoLeitor::kNenhum;
    };

    // The content of the field converted by kind: the element's, or none.
    TValorCampo Converter(TpcnTipoCampo Tipo, std::string_view tag, uint32_t elemento) const;
    TValorCampo Converter(TpcnTipoCampo Tipo, std::string_view tag, std::string_view conteudo) const;

    // Level 0 is the document.
    std::array<TTextoLeitor, 11> FNivel{};
    // A fresh number whenever a level's text is replaced.
    std::array<unsigned long, 11> FGeracao{};
    unsigned long FContador = 0;
    // Per level, where its last item lies.
    std::array<Retomada, 11> FRetomadas{};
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
