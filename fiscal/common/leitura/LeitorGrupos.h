#pragma once
// TGruposPresentes: which of a reader's group names a text holds at all, and
// where their tags lie, from one pass over the text's listed tags. A reader
// that cuts many groups of which most are absent (the tax forms an item does
// not use) asks here first, and spares the cut's searches for a group the
// text cannot hold: a cut finds a group only where the text holds a start or
// an end tag of its exact name. A group it holds is cut where the pass found
// its "<name>", "<name " and "</name>", rather than by searching the
// document's index for each; one held once, as most are, from the two places
// the pass kept, with no walk of its tags.
//
// The names' keys (TChavesDeGrupos) are made once and never change, so that
// every reader, on any thread, shares them: a reader made per file pays
// nothing for them.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/common/leitura/LeitorCampos.h"
#include "fiscal/common/leitura/LeitorTexto.h"

namespace quorlen::common {

// The tags a pass looks for, kept apart: the plain start tag "<name>", the
// start tag followed by white space (one with attributes), the plain end tag
// "</name>".
enum class FormaDaTag : uint8_t { Abertura, AberturaComBranco, Fechamento };

class TChavesDeGrupos {
public:
    // The names asked about, by their number in the list: at most 64. The
    // names are kept, not copied.
    explicit TChavesDeGrupos(std::span<const std::string_view> nomes);

    // The names, by number.
    std::span<const std::string_view> Nomes() const { return FNomes; }

private:
    friend class TGruposPresentes;

    static constexpr size_t kFormas = 3;

    // A hash the index gives a tag of a name, the name's number, and the
    // form whose places the pass keeps (none for another tag of the name: a
    // prefixed one, an end tag padded with white space).
    struct Chave {
        uint32_t hash = 0;
        uint8_t numero = 0;
        bool guardada = false;
        FormaDaTag forma = FormaDaTag::Abertura;
        bool usada = false;
    };

    void Inserir(uint32_t hash, uint8_t numero, bool guardada, FormaDaTag forma);
    // Names whose kept tags' hash another key shares are never answered by
    // TGruposPresentes::Primeira: a tag is chained for one name only.
    void AfastarHashesRepetidos();

    std::span<const std::string_view> FNomes;
    // Open addressing, a power of two at least four times the keys: most
    // tags of a text are none of the names' and must miss at once.
    std::vector<Chave> FChaves;
    // Whether each slot of FChaves is taken, apart: a miss reads one byte
    // of a table an eighth of the keys' size.
    std::vector<uint8_t> FOcupadas;
    // The names the index cannot hold: never marked absent.
    uint64_t FSempre = 0;
    // The names Primeira never answers for.
    uint64_t FSemLugares = 0;
    // Per name, its start and end tags as written, "<name></name>": what a
    // listed tag of its hash is compared with.
    std::vector<std::string> FMoldes;
};

class TGruposPresentes {
public:
    static constexpr size_t npos = std::string_view::npos;

    // The keys are kept, not copied.
    explicit TGruposPresentes(const TChavesDeGrupos& chaves) : FChaves(chaves) {}

    // Looks at the text's tags now; a text whose tags the index does not
    // list may hold every name.
    void Marcar(const TTextoLeitor& texto);
    // False only when the text last marked holds no start or end tag of the
    // name of this number.
    bool PodeTer(size_t numero) const { return (FPresentes >> numero & 1) != 0; }
    // The name of this number.
    std::string_view Nome(size_t numero) const { return FChaves.FNomes[numero]; }
    // The keys of the names asked about.
    const TChavesDeGrupos& Chaves() const { return FChaves; }

    // Position in `trecho` of the first tag of this form of the name of this
    // number, written in its case, lying wholly in [de, ate) of trecho: the
    // answer of trecho.BuscarTag(name, '>' or TIndiceTags::kQualquerBranco,
    // false, de, ate), the end tag's name behind its "/", from the pass.
    // npos when there is none, and when the pass cannot tell (trecho is no
    // stretch of the text last marked, whose tags were not listed, or the
    // name shares its tags' hash with another name): the caller searches then.
    size_t Primeira(size_t numero, FormaDaTag forma, const TTextoLeitor& trecho, size_t de, size_t ate) const;
    // Whether Primeira tells, in trecho, every tag of the name a cut may find:
    // the pass can place the name's tags there, and the text marked holds no
    // tag of the name in another form. Its npos is then the search's too.
    bool Responde(size_t numero, const TTextoLeitor& trecho) const;

    // What the pass tells of the group of this name that the field reader's
    // cut (TLeitor::rExtrai) finds when its search starts at `de` of trecho.
    enum class Achado : uint8_t { Sim, Nao, Incerto };
    // Sim: the group is [inicio, fim) of trecho, closed by its first
    // "</name>" from `de` on and opened by the first "<name>" before that
    // end, else by the first "<name" and white space. Nao: the cut finds
    // none. Incerto when the pass cannot tell (Responde is false, or an
    // unclosed group may start right at `de`): the caller cuts then.
    Achado Localizar(size_t numero, const TTextoLeitor& trecho, size_t de, size_t& inicio, size_t& fim) const;

    // The marks of the name of this number as a field of trecho: where the
    // field reader's searches (TNomesDeCampos) find its first "<name>" and
    // its first "</name>", the text's letters in any case. False, marks
    // untouched, when the pass cannot tell (Responde is false): a field
    // among a large group's many tags is found so without a walk of them.
    bool LocalizarCampo(size_t numero, const TTextoLeitor& trecho, TMarcasDoCampo& marcas) const;

private:
    // Whether trecho is a stretch of the text last marked.
    bool NoMarcado(const TTextoLeitor& trecho) const;
    // Where trecho starts in the document of the text marked.
    size_t InicioNoDocumento(const TTextoLeitor& trecho) const {
        return static_cast<size_t>(trecho.Texto().data() - FMarcado.Texto().data()) + FInicio;
    }
    // Finds the names the text marked holds once (FUnicos), among those
    // whose tags the pass places, and keeps where they lie (FLugares).
    void GuardarUnicos(uint64_t candidatos);
    // Localizar along the chains, for a name the text holds otherwise than
    // once (FUnicos).
    Achado LocalizarNasCadeias(size_t numero, const TTextoLeitor& trecho, size_t de, size_t& inicio, size_t& fim) const;
    // Primeira's walk along the chain, in [de, ate) of the document; the
    // name's letters in any case with kSemCaixa.
    template <bool kSemCaixa = false>
    size_t NaCadeia(size_t numero, FormaDaTag forma, size_t de, size_t ate) const;

    static constexpr uint32_t kSemTag = ~uint32_t{0};
    static constexpr size_t kFormas = TChavesDeGrupos::kFormas;

    const TChavesDeGrupos& FChaves;
    uint64_t FPresentes = ~uint64_t{0};
    // The names the text marked holds in a form no chain keeps.
    uint64_t FOutrasFormas = ~uint64_t{0};

    // The text last marked, where it starts in its document, and its tags
    // (none when they are not listed).
    TTextoLeitor FMarcado;
    size_t FInicio = 0;
    bool FListado = false;
    std::span<const TIndiceTags::Entrada> FTags;
    // Per name and form, that form's tags among FTags, in text order: the
    // first (kSemTag when none), and each one's next.
    std::array<uint32_t, 64 * kFormas> FPrimeiras{};
    std::vector<uint32_t> FProximas;

    // A name whose group an item holds once, closed, as most are: one start
    // tag (plain or followed by white space), one "</name>", in its letters,
    // and no other tag of it. Where the two lie in the document is then the
    // whole answer of every chain walk: a cut from them walks none.
    struct Lugar {
        uint32_t abertura = 0;
        uint32_t fechamento = 0;
        // Whether the start tag is the plain one.
        bool simples = false;
    };
    uint64_t FUnicos = 0;
    std::array<Lugar, 64> FLugares{};
};

// Inline: the item's readers cut a dozen groups per item, nearly all of them
// held once, each told here by a few compares.
inline TGruposPresentes::Achado TGruposPresentes::Localizar(size_t numero, const TTextoLeitor& trecho, size_t de,
                                                            size_t& inicio, size_t& fim) const {
    if ((FUnicos >> numero & 1) == 0) return LocalizarNasCadeias(numero, trecho, de, inicio, fim);
    if (!NoMarcado(trecho) || de > trecho.size()) return Achado::Incerto;
    const Lugar& lugar = FLugares[numero];
    const size_t tamanho = Nome(numero).size();
    const size_t base = InicioNoDocumento(trecho);
    const size_t desde = base + de;
    const size_t limite = base + trecho.size();
    // As a walk of the chains tells a tag from `desde` on lying wholly
    // before `ate`.
    const auto abertura = [&](size_t ate) { return lugar.abertura >= desde && lugar.abertura + tamanho + 2 <= ate; };
    const size_t depois = size_t{lugar.fechamento} + tamanho + 3;
    if (lugar.fechamento < desde || depois > limite)
        return abertura(std::min(desde + tamanho + 3, limite)) ? Achado::Incerto : Achado::Nao;
    if (!abertura(std::min(depois + 1, limite))) return Achado::Nao;
    inicio = lugar.abertura - base;
    fim = depois - base;
    return Achado::Sim;
}

inline bool TGruposPresentes::NoMarcado(const TTextoLeitor& trecho) const {
    // A stretch of the text marked shares its document.
    const std::string_view marcado = FMarcado.Texto();
    const std::less_equal<const char*> antes;
    return !trecho.empty() && antes(marcado.data(), trecho.Texto().data()) &&
           antes(trecho.Texto().data() + trecho.size(), marcado.data() + marcado.size());
}

}  // namespace quorlen::common
