#pragma once
// TLeitor: the text-search reader under the document readers of the TGerador
// family. It holds one document's text, cuts nested groups out of it by tag
// name (rExtrai, levels 1 to 10 under the whole text at level 0) and reads typed
// fields (rCampo) and attributes (rAtributo) of the current group. Nothing is
// parsed: every operation searches literal tag texts.
#include <array>
#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "fiscal/common/Conversao.h"
#include "fiscal/common/LeitorIndice.h"
#include "fiscal/common/XmlTextoValor.h"

namespace quorlen::common {

// Offered every field before the conversion by kind: (kind, tag as searched,
// content, handled, result). Leaving handled false lets the kind convert it.
using TConversaoCampoLeitor =
    std::function<void(TpcnTipoCampo, const std::string&, const std::string&, bool&, TValorCampo&)>;
// Process-wide; empty unless an application installs one.
extern TConversaoCampoLeitor ConversaoCampoLeitor;

class TLeitor {
public:
    TLeitor() = default;

    // The current group, searched by rCampo, rCampoCNPJCPF and rAtributo.
    std::string Grupo;
    // Decimals are bare digit strings with implied decimal places.
    bool FloatIsIntString = false;

    // The whole document text (level 0).
    const std::string& Arquivo() const { return FArquivo; }
    void SetArquivo(std::string texto);

    // The file decoded (byte-order mark, else valid UTF-8, else Windows-1252),
    // each line followed by CR LF. File errors raise platform::Exception.
    bool CarregarArquivo(const std::filesystem::path& CaminhoArquivo);
    // The stream's whole text, as it is.
    bool CarregarArquivo(std::istream& Stream);

    // The item-th group from TagInicio through the closing tag of TagFim (TagInicio
    // when empty) within the group of level nivel - 1; also sets Grupo and level
    // nivel. "" when not found. nivel outside 1 to 10 raises ERangeError.
    std::string rExtrai(int nivel, const std::string& TagInicio, const std::string& TagFim = "", int item = 1);
    // The field TAG of Grupo converted by kind; "" / 0 when absent. Raises
    // platform::Exception for the kinds that are never read.
    TValorCampo rCampo(TpcnTipoCampo Tipo, const std::string& TAG, const std::string& TAGparada = "");
    // The "CNPJ" field of Grupo, or the "CPF" field when that is blank.
    std::string rCampoCNPJCPF(const std::string& TAGparada = "");
    // The decoded value of the attribute, taken from the element Tag onward.
    std::string rAtributo(const std::string& Atributo, const std::string& Tag = "") const;
    // Last start position of SubStr in S (1-based), 0 when absent.
    static int PosLast(std::string_view SubStr, std::string_view S);

    void GroupStore();
    // Grupo := the top of the stack (popped when ARemoveLast), or the whole text.
    void GroupRestore(bool ARemoveLast = true);

    // The last group extracted at level nivel (0 is the whole text).
    const std::string& Nivel(int nivel) const;

private:
    // Where the last item read at a level, for a pair of tags, starts in its
    // parent text; valid while the parent is the same text.
    struct Retomada {
        unsigned long geracaoPai = 0;
        int item = 0;
        size_t inicio = 0;
    };

    std::string_view TextoDoNivel(int nivel) const;
    // The tag index of a level's text, started over when that text was replaced.
    TIndiceTags& IndiceDoNivel(int nivel);
    // The tag index of Grupo. Callers may assign Grupo at will, so the text
    // indexed is compared (and kept, when it is not a level's text): that is
    // far cheaper than the searches it saves.
    TIndiceTags& IndiceDoGrupo();
    // The trimmed content of field tag (upper-case) of Grupo, before conversion.
    std::string ConteudoDoCampo(const std::string& tag, const std::string& parada);

    std::string FArquivo;
    std::array<std::string, 11> FNivel{};
    // A fresh number whenever a level's text is replaced; level 0 is FArquivo.
    std::array<unsigned long, 11> FGeracao{};
    unsigned long FContador = 0;
    std::vector<std::string> FGroup;
    std::map<std::tuple<int, std::string, std::string>, Retomada> FRetomadas;
    std::array<TIndiceTags, 11> FIndiceNivel{};
    // The generation of the level text each index was built from.
    std::array<unsigned long, 11> FGeracaoIndice{};
    // The level whose text rExtrai last put in Grupo; -1 when none.
    int FNivelDoGrupo = -1;
    std::string FGrupoIndexado;
    TIndiceTags FIndiceGrupo;
};

}  // namespace quorlen::common
