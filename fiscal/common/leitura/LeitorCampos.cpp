#include "fiscal/common/leitura/LeitorCampos.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
#include <utility>

#include "fiscal/common/leitura/LeitorIndice.h"
#include "platform/Text.h"

namespace quorlen::common {

namespace {

constexpr size_t npos = std::string_view::npos;
constexpr size_t kTagsPorNome = 16;
// The bytes of a word of the text: a tag's name of fewer letters is told
// by one compare of its word and the name's.
constexpr size_t kLetrasDaPalavra = sizeof(uint64_t);

// Whether the end tag whose white space starts at `branco` of the text closes
// with a ">" after that white space.
bool FechaDepoisDoBranco(std::string_view texto, size_t branco) {
    while (branco < texto.size() && platform::IsXmlSpace(texto[branco])) ++branco;
    return branco < texto.size() && texto[branco] == '>';
}

// Whether the listed tag `fechamento` is the plain end tag "</N>" of the
// start tag `abertura`'s name N, in the very letters the start tag has;
// `assinatura`, the word such an end tag's entry carries, tells most others
// apart at once.
inline bool FechaNaMesmaGrafia(const char* documento, const TIndiceTags::Entrada& abertura,
                               const TIndiceTags::Entrada& fechamento, uint32_t assinatura) {
    const char* const nome = documento + fechamento.posicao + 1;
    return TIndiceTags::Assinatura(fechamento) == assinatura && *nome == '/' &&
           MesmosCaracteres(nome + 1, documento + abertura.posicao + 1, abertura.tamanho);
}

// The word of a listed tag of this name and end mark.
uint32_t AssinaturaDoNome(std::string_view nome, char fim) {
    return TIndiceTags::Assinatura(TIndiceTags::HashDoNome(nome, fim), nome.size(), fim);
}

// The hash a key's word carries, where its slot is.
size_t HashDe(uint32_t assinatura) { return assinatura & 0xFFFF; }

}  // namespace

size_t TNomesDeCampos::Incluir(std::string_view nome) {
    const std::string grafia = "/" + std::string(platform::TrimView(nome));
    std::string fechamento = "/";
    for (const char c : grafia.substr(1)) fechamento += platform::UpperAscii(c);
    if (fechamento.size() == 1 || !TIndiceTags::NomeIndexavel(fechamento)) return kSemNome;
    const std::string_view abertura = std::string_view(fechamento).substr(1);
    const uint32_t assinaturaDaAbertura = AssinaturaDoNome(abertura, '>');
    const size_t existente = NumeroDe(fechamento, assinaturaDaAbertura);
    if (existente < FNomes.size()) return existente;
    const auto numero = static_cast<uint32_t>(FNomes.size());
    // The letters end in a word's room, so that the word of the last name
    // is read within them.
    FLetras.resize(FLetras.size() - std::min(FLetras.size(), kLetrasDaPalavra));
    const size_t letras = FLetras.size();
    FLetras += grafia;
    FLetras += fechamento;
    FLetras.append(kLetrasDaPalavra, '\0');
    const size_t maiusculo = letras + grafia.size();
    const uint32_t assinaturaDoFechamento = AssinaturaDoNome(fechamento, '>');
    Inserir(assinaturaDaAbertura, ChaveDoPapel(numero, Papel::Abertura, letras, maiusculo, assinaturaDoFechamento));
    Inserir(assinaturaDoFechamento, ChaveDoPapel(numero, Papel::Fechamento, letras, maiusculo, 0));
    Inserir(AssinaturaDoNome(fechamento, ' '), ChaveDoPapel(numero, Papel::FechamentoComBranco, letras, maiusculo, 0));
    FNomes.push_back(std::move(fechamento));
    return numero;
}

TNomesDeCampos::Chave TNomesDeCampos::ChaveDoPapel(uint32_t numero, Papel papel, size_t grafia, size_t maiusculo,
                                                   uint32_t fechamento) const {
    // A start tag's name is the end tag's without its "/".
    const size_t barra = papel == Papel::Abertura ? 1 : 0;
    Chave chave{0, 0, numero, static_cast<uint32_t>(grafia + barra), fechamento, papel};
    if (papel != Papel::Abertura) chave.marca = &TMarcasDoCampo::fechamento;
    // The spelled name, behind its "/", ends where its upper-cased one
    // starts.
    const size_t letras = maiusculo - grafia - 1;
    if (papel == Papel::Abertura && letras < kLetrasDaPalavra) {
        std::memcpy(&chave.letras, FLetras.data() + chave.grafia, letras);
        chave.bytes = (uint64_t{1} << 8 * letras) - 1;
    } else if (papel == Papel::Fechamento && letras < kLetrasDaPalavra) {
        // The "/" and the letters fill at most the word.
        std::memcpy(&chave.letras, FLetras.data() + chave.grafia, letras + 1);
        chave.bytes = ~uint64_t{0} >> 8 * (kLetrasDaPalavra - 1 - letras);
    } else {
        // A listed tag's word starts with a character of its name, never
        // with its end mark.
        chave.letras = EmCadaByte('>');
        chave.bytes = ~uint64_t{0};
    }
    return chave;
}

size_t TNomesDeCampos::NumeroDe(std::string_view fechamento, uint32_t assinaturaDaAbertura) const {
    if (FChaves.empty()) return FNomes.size();
    const size_t mascara = FChaves.size() - 1;
    for (size_t i = HashDe(assinaturaDaAbertura) & mascara; FAssinaturas[i] != 0; i = (i + 1) & mascara) {
        const Chave& chave = FChaves[i];
        if (FAssinaturas[i] == assinaturaDaAbertura && chave.papel == Papel::Abertura &&
            FNomes[chave.nome] == fechamento)
            return chave.nome;
    }
    return FNomes.size();
}

void TNomesDeCampos::Reservar(size_t nomes) {
    if (FUsadas > 0) return;
    // Three keys a name, the table at most a quarter full.
    const size_t lugares = std::max<size_t>(32, std::bit_ceil(nomes * 3 * 4));
    FAssinaturas.assign(lugares, 0);
    FChaves.assign(lugares, Chave{});
    FNomes.reserve(nomes);
}

void TNomesDeCampos::Inserir(uint32_t assinatura, const Chave& chave) {
    // Most tags of a group are none of its fields' and must miss at once:
    // the table stays at most a quarter full.
    if ((FUsadas + 1) * 4 > FChaves.size()) {
        const size_t lugares = std::max<size_t>(32, FChaves.size() * 2);
        std::vector<uint32_t> assinaturas(lugares, 0);
        std::vector<Chave> antigas(lugares);
        assinaturas.swap(FAssinaturas);
        antigas.swap(FChaves);
        FUsadas = 0;
        for (size_t i = 0; i < antigas.size(); ++i)
            if (assinaturas[i] != 0) Inserir(assinaturas[i], antigas[i]);
    }
    const size_t mascara = FChaves.size() - 1;
    size_t i = HashDe(assinatura) & mascara;
    while (FAssinaturas[i] != 0) i = (i + 1) & mascara;
    FAssinaturas[i] = assinatura;
    FChaves[i] = chave;
    ++FUsadas;
}

inline const TNomesDeCampos::Chave* TNomesDeCampos::ChaveDe(const uint32_t* assinaturas, const Chave* chaves,
                                                            size_t mascara, const char* letras, const char* documento,
                                                            const TIndiceTags::Entrada& entrada) {
    // A listed tag's name ends at ">", ":" or white space: no name's tag
    // ends at ":", and any white space is looked up as the blank.
    uint32_t assinatura = TIndiceTags::Assinatura(entrada);
    if (entrada.fim != '>') {
        if (entrada.fim == ':') return nullptr;
        assinatura = TIndiceTags::Assinatura(entrada.hash, entrada.tamanho, ' ');
    }
    for (size_t i = entrada.hash & mascara; assinaturas[i] != 0; i = (i + 1) & mascara) {
        if (assinaturas[i] != assinatura) continue;
        const Chave& chave = chaves[i];
        const char* escrito = documento + entrada.posicao + 1;
        // The upper-cased name follows the spelled one, past its "/".
        const char* const maiusculo =
            letras + chave.grafia + entrada.tamanho + (chave.papel == Papel::Abertura ? 1 : 0);
        // Written as the table spells it, nearly always: else letter by letter.
        if (MesmosCaracteres(escrito, letras + chave.grafia, entrada.tamanho) ||
            std::equal(maiusculo, maiusculo + entrada.tamanho, escrito,
                       [](char n, char e) { return platform::UpperAscii(e) == n; }))
            return &chave;
    }
    return nullptr;
}

void TNomesDeCampos::BuscarCadaNome(const TTextoLeitor& grupo, std::span<TMarcasDoCampo> marcas) const {
    for (size_t numero = 0; numero < FNomes.size(); ++numero) {
        const std::string_view fechamento = FNomes[numero];
        marcas[numero] = {grupo.BuscarTag(fechamento.substr(1), '>', true),
                          grupo.BuscarFechamento(fechamento, true, false).posicao};
    }
}

struct TNomesDeCampos::Passe {
    const char* documento;
    size_t inicio;
    std::string_view texto;
    const TIndiceTags::Entrada* ultima;
    std::span<TMarcasDoCampo> marcas;
    // An end tag padded with white space counts only where the name has no
    // plain one in the whole group: kept apart until the pass ends.
    std::vector<std::pair<uint32_t, size_t>> comBranco;
};

const TIndiceTags::Entrada* TNomesDeCampos::MarcarPelaBusca(Passe& passe, const TIndiceTags::Entrada* t) const {
    const Chave* chave =
        ChaveDe(FAssinaturas.data(), FChaves.data(), FChaves.size() - 1, FLetras.data(), passe.documento, *t);
    if (chave == nullptr) return t;
    const size_t p = t->posicao - passe.inicio;
    TMarcasDoCampo& marca = passe.marcas[chave->nome];
    switch (chave->papel) {
        case Papel::Abertura:
            if (marca.abertura == npos) marca.abertura = p;
            // A field's start tag is nearly always followed by its end tag in
            // the same letters: the name's too, taken here without a look-up.
            if (const auto proxima = t + 1;
                proxima != passe.ultima && FechaNaMesmaGrafia(passe.documento, *t, *proxima, chave->fechamento)) {
                if (marca.fechamento == npos) marca.fechamento = proxima->posicao - passe.inicio;
                return proxima;
            }
            break;
        case Papel::Fechamento:
            if (marca.fechamento == npos) marca.fechamento = p;
            break;
        case Papel::FechamentoComBranco:
            if (marca.fechamento == npos && FechaDepoisDoBranco(passe.texto, p + t->tamanho + 1) &&
                std::none_of(passe.comBranco.begin(), passe.comBranco.end(),
                             [&](const auto& visto) { return visto.first == chave->nome; }))
                passe.comBranco.emplace_back(chave->nome, p);
            break;
    }
    return t;
}

bool TNomesDeCampos::Localizar(const TTextoLeitor& grupo, std::span<TMarcasDoCampo> marcas) const {
    // Every byte of a name's marks before the pass is set: the library's
    // fill of bytes does the hundred names of a large table in a few wide
    // stores.
    static_assert(std::is_trivially_copyable_v<TMarcasDoCampo> &&
                  std::has_unique_object_representations_v<TMarcasDoCampo> && npos == ~size_t{0});
    std::memset(static_cast<void*>(marcas.data()), 0xFF, marcas.size_bytes());
    std::span<const TIndiceTags::Entrada> tags;
    size_t inicio = 0;
    if (!grupo.Tags(tags, inicio)) return false;
    if (FChaves.empty()) return true;
    // A look-up in the tag index costs about what the pass spends on a dozen
    // or two of tags: a table of few names in a large group (an item's own
    // fields among all its taxes) is located by the searches.
    if (tags.size() > kTagsPorNome * FNomes.size()) {
        BuscarCadaNome(grupo, marcas);
        return true;
    }
    const std::string_view texto = grupo.Texto();
    const char* const documento = texto.data() - inicio;
    const size_t fim = inicio + texto.size();
    // A tag must lie wholly in the group; every later one ends later, so
    // the tags that do are found once, not asked of each tag in the pass:
    // from the end, where the group's own end tag nearly always ends it.
    const TIndiceTags::Entrada* ultima = tags.data() + tags.size();
    while (ultima != tags.data() && ultima[-1].posicao + ultima[-1].tamanho + 2 > fim) --ultima;
    // Before `seguras` a tag's word, the eight bytes after its "<", lies
    // within the group too.
    const TIndiceTags::Entrada* seguras = ultima;
    while (seguras != tags.data() && seguras[-1].posicao + kLetrasDaPalavra >= fim) --seguras;
    Passe passe{documento, inicio, texto, ultima, marcas, {}};
    // The loop below holds in registers what it reads for every tag; the
    // look-up of any other tag, in a call, keeps its own.
    const uint32_t* const assinaturas = FAssinaturas.data();
    const Chave* const chaves = FChaves.data();
    const size_t mascara = FChaves.size() - 1;
    TMarcasDoCampo* const marcasDosNomes = marcas.data();
    const TIndiceTags::Entrada* t = tags.data();
    for (; t < ultima; ++t) {
        // Most tags of a group are a field's start tag of a short name,
        // written as its table spells it and followed by its plain end tag:
        // each told by one compare of its word, as is a short name's plain
        // end tag alone (a group's, whose start tag some field follows).
        // Most others ending in ">" are no name's, told by their word in the
        // table. Any other takes the look-up.
        const uint32_t assinatura = TIndiceTags::Assinatura(*t);
        if (t->fim == '>') {
            size_t i = t->hash & mascara;
            uint32_t achada;
            while ((achada = assinaturas[i]) != assinatura && achada != 0) i = (i + 1) & mascara;
            if (achada == 0) continue;
            const Chave& chave = chaves[i];
            const uint64_t bytes = chave.bytes;
            if (t < seguras && ((PalavraEm(documento + t->posicao + 1) ^ chave.letras) & bytes) == 0) {
                TMarcasDoCampo& marca = marcasDosNomes[chave.nome];
                if (size_t& lugar = marca.*chave.marca; lugar == npos) lugar = t->posicao - inicio;
                // An end tag's key has no end tag to follow it (its word 0).
                if (const auto proxima = t + 1;
                    proxima < seguras && TIndiceTags::Assinatura(*proxima) == chave.fechamento &&
                    ((PalavraEm(documento + proxima->posicao + 1) ^ ('/' | chave.letras << 8)) & (bytes << 8 | 0xFF)) ==
                        0) {
                    if (marca.fechamento == npos) marca.fechamento = proxima->posicao - inicio;
                    t = proxima;
                }
                continue;
            }
        }
        t = MarcarPelaBusca(passe, t);
    }
    for (const auto& [nome, p] : passe.comBranco)
        if (marcas[nome].fechamento == npos) marcas[nome].fechamento = p;
    return true;
}

}  // namespace quorlen::common
