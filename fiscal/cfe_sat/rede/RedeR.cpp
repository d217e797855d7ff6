/*
 * Fills a TRede from the "config" group by walking kCamposRede, the same table the writer walks.
 * For each row std::visit picks the Ler overload that fits the member's type, and Texto chooses by
 * the row's exato mark between the untouched text and the common field reader.
 */
#include "fiscal/cfe_sat/rede/RedeR.h"

#include "fiscal/cfe_sat/rede/RedeCampos.h"
#include "fiscal/common/leitura/LeitorElementos.h"
#include "fiscal/common/tabelas/Leitura.h"
#include "platform/Text.h"

namespace quorlen::sat {
namespace {

using common::TLeitor;
using common::TpcnTipoCampo;
using rede::CampoRede;

// The element's text exactly as written, references decoded and blanks kept;
// "" when the element is absent.
std::string TextoExato(const common::TTextoLeitor& grupo, std::string_view tag) {
    const uint32_t e = common::PrimeiroCampo(grupo, tag);
    if (e == common::TTextoLeitor::kNenhum) return {};
    std::string sala;
    std::string_view texto;
    grupo.Estrutura().Text(e, sala, texto);
    // The view may point into sala, which dies on return, so the characters are copied out.
    return std::string(texto);
}

std::string Texto(TLeitor& leitor, const CampoRede& campo) {
    if (campo.exato) return TextoExato(leitor.Grupo, campo.tag);
    return leitor.rCampo(TpcnTipoCampo::tcStr, std::string(campo.tag)).AsString();
}

void Ler(TLeitor& leitor, const CampoRede& campo, std::string& valor) { valor = Texto(leitor, campo); }

void Ler(TLeitor& leitor, const CampoRede& campo, int32_t& valor) {
    valor = leitor.rCampo(TpcnTipoCampo::tcInt, std::string(campo.tag)).AsInteger();
}

// An unknown code reads as the first member; the flag is not looked at.
void Ler(TLeitor& leitor, const CampoRede& campo, TTipoInterface& valor) {
    bool ok = false;
    valor = InterfaceRedeDeTexto(ok, Texto(leitor, campo));
}

// An absent seg arrives here as empty text, which is the code of segNONE.
void Ler(TLeitor& leitor, const CampoRede& campo, TSegSemFio& valor) {
    bool ok = false;
    valor = SegurancaRedeDeTexto(ok, Texto(leitor, campo));
}

void Ler(TLeitor& leitor, const CampoRede& campo, TTipoLan& valor) {
    bool ok = false;
    valor = TipoLanDeTexto(ok, Texto(leitor, campo));
}

}  // namespace

bool TRedeR::LerXml() {
    Rede.Clear();
    // The Ler calls below look for their tags inside the group cut here, so this comes before
    // them. A missing group is no failure: the result is still true.
    if (!common::tabelas::leitura::CortarGrupo(Leitor, 1, "config")) return true;
    for (const CampoRede& campo : rede::kCamposRede) {
        std::visit([&](auto membro) { Ler(Leitor, campo, Rede.*membro); }, campo.membro);
    }
    return true;
}

}  // namespace quorlen::sat
