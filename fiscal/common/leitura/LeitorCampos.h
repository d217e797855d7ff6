#pragma once
// TNomesDeCampos: the fields of one table found in a group by one pass over
// the group's tags, in place of a search of the tag index per field. The
// pass gives each name the places the field reader's search would find for
// it (the first start tag, the first end tag, case-blind); TLeitor reads a
// field's value from them as it reads it from its own searches.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/common/leitura/LeitorTexto.h"

namespace quorlen::common {

// Where a field's tags lie in its group, npos where it has none.
struct TMarcasDoCampo {
    // The first "<T>".
    size_t abertura = std::string_view::npos;
    // The first "</T>", else the first "</T" followed by white space up to
    // its ">" (as XML allows and some writers break or pad an end tag).
    size_t fechamento = std::string_view::npos;
};

class TNomesDeCampos {
public:
    static constexpr size_t kSemNome = static_cast<size_t>(-1);

    TNomesDeCampos() = default;

    // The name's number, added now if need be: names that differ only in
    // the case of their letters share one. A name the tag index cannot hold
    // (one with ":" or white space) has none: kSemNome.
    size_t Incluir(std::string_view nome);
    // Room for this many names, made before including them.
    void Reservar(size_t nomes);
    size_t size() const { return FNomes.size(); }
    // The name of this number, upper-cased.
    std::string_view Nome(size_t numero) const { return std::string_view(FNomes[numero]).substr(1); }

    // The marks of every name in the group, by number, found in one pass
    // over its tags, or by searching the tag index for each name when the
    // group holds so many more tags than the table has names that the
    // searches cost less; false when the group's document runs past what
    // its index lists (read its fields by the searches then).
    bool Localizar(const TTextoLeitor& grupo, std::span<TMarcasDoCampo> marcas) const;

private:
    // The marks of every name, each found by the searches of the field
    // reader (TLeitor::rCampo).
    void BuscarCadaNome(const TTextoLeitor& grupo, std::span<TMarcasDoCampo> marcas) const;

    enum class Papel : uint8_t { Abertura, Fechamento, FechamentoComBranco };
    // One tag a name is written as. What a listed tag must match is its
    // word (TIndiceTags::Assinatura: hash, length, end mark, white space
    // written as a blank), kept apart in FAssinaturas; here, the rest: the
    // name's number, where in FLetras the name stands as the table spells it
    // (upper-cased right after it), and for a start tag the word of its plain
    // end tag. The start tag of a name shorter than a word is also its
    // letters as the table spells them, in the `bytes` of a word that the
    // pass compares with the eight characters after a tag's "<"; any other
    // key, letters no tag's word can hold. So too the plain end tag of a
    // name shorter than a word, its "/" and letters (an end tag that follows
    // some other tag than its start tag: a group's). `marca` is the mark a
    // tag of the key sets.
    struct Chave {
        uint64_t letras = 0;
        uint64_t bytes = 0;
        uint32_t nome = 0;
        uint32_t grafia = 0;
        uint32_t fechamento = 0;
        Papel papel = Papel::Abertura;
        size_t TMarcasDoCampo::*marca = &TMarcasDoCampo::abertura;
    };
    // What the pass over one group holds for the tags the compare of words
    // does not settle.
    struct Passe;

    void Inserir(uint32_t assinatura, const Chave& chave);
    // The number of the name (upper-case, behind its "/"); FNomes.size()
    // when it is not included.
    size_t NumeroDe(std::string_view fechamento, uint32_t assinaturaDaAbertura) const;
    // The key the entry is a tag of, among keys of open addressing with their
    // words and letters; null when it is none of the names'.
    static const Chave* ChaveDe(const uint32_t* assinaturas, const Chave* chaves, size_t mascara, const char* letras,
                                const char* documento, const TIndiceTags::Entrada& entrada);
    // Marks the name the tag `t` is of, if any, by the look-up above; the
    // last tag it took: the tag, or its end tag that follows it.
    const TIndiceTags::Entrada* MarcarPelaBusca(Passe& passe, const TIndiceTags::Entrada* t) const;
    // The key of a name's tag in this role, its name at `grafia` and
    // `maiusculo` of FLetras behind its "/".
    Chave ChaveDoPapel(uint32_t numero, Papel papel, size_t grafia, size_t maiusculo, uint32_t fechamento) const;

    // Upper-case, each behind a "/" (the end tag's name is a stretch of it).
    std::vector<std::string> FNomes;
    // Each name as the first table spelled it (which documents write) and
    // upper-cased, each behind a "/", one after the other: the keys' letters.
    std::string FLetras;
    // Open addressing, a power of two at least four times the keys: the
    // keys' words (0 where none is), which the pass probes for every tag,
    // and beside them the keys, read on a match.
    std::vector<uint32_t> FAssinaturas;
    std::vector<Chave> FChaves;
    size_t FUsadas = 0;
};

}  // namespace quorlen::common
