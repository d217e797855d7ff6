#include "fiscal/common/leitura/LeitorCampos.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/Text.h"

namespace quorlen::common {

namespace {

constexpr size_t npos = std::string_view::npos;
constexpr size_t kTagsPorNome = 16;

// Whether the end tag whose white space starts at `branco` of the text closes
// with a ">" after that white space.
bool FechaDepoisDoBranco(std::string_view texto, size_t branco) {
    while (branco < texto.size() && platform::IsXmlSpace(texto[branco])) ++branco;
    return branco < texto.size() && texto[branco] == '>';
}

// Whether the listed tag `fechamento` is the plain end tag "</N>" of the
// start tag `abertura`'s name N, in the very letters the start tag has.
inline bool FechaNaMesmaGrafia(const char* documento, const TIndiceTags::Entrada& abertura,
                               const TIndiceTags::Entrada& fechamento) {
    const char* const nome = documento + fechamento.posicao + 1;
    return fechamento.fim == '>' && fechamento.tamanho == abertura.tamanho + 1 && *nome == '/' &&
           MesmosCaracteres(nome + 1, documento + abertura.posicao + 1, abertura.tamanho);
}

}  // namespace

size_t TNomesDeCampos::Incluir(std::string_view nome) {
    const std::string grafia = "/" + std::string(platform::TrimView(nome));
    std::string fechamento = "/";
    for (const char c : grafia.substr(1)) fechamento += platform::UpperAscii(c);
    if (fechamento.size() == 1 || !TIndiceTags::NomeIndexavel(fechamento)) return kSemNome;
    const std::string_view abertura = std::string_view(fechamento).substr(1);
    const uint32_t hashDaAbertura = TIndiceTags::HashDoNome(abertura, '>');
    const size_t existente = NumeroDe(fechamento, hashDaAbertura);
    if (existente < FNomes.size()) return existente;
    const auto numero = static_cast<uint32_t>(FNomes.size());
    const size_t letras = FLetras.size();
    FLetras += grafia;
    FLetras += fechamento;
    const size_t maiusculo = letras + grafia.size();
    Inserir(ChaveDoPapel(hashDaAbertura, numero, Papel::Abertura, letras, maiusculo));
    Inserir(ChaveDoPapel(TIndiceTags::HashDoNome(fechamento, '>'), numero, Papel::Fechamento, letras, maiusculo));
    Inserir(
        ChaveDoPapel(TIndiceTags::HashDoNome(fechamento, ' '), numero, Papel::FechamentoComBranco, letras, maiusculo));
    FNomes.push_back(std::move(fechamento));
    return numero;
}

TNomesDeCampos::Chave TNomesDeCampos::ChaveDoPapel(uint32_t hash, uint32_t numero, Papel papel, size_t grafia,
                                                   size_t maiusculo) const {
    // A start tag's name is the end tag's without its "/".
    const size_t barra = papel == Papel::Abertura ? 1 : 0;
    return {hash,
            numero,
            papel,
            true,
            static_cast<uint32_t>(FLetras.size() - maiusculo - barra),
            static_cast<uint32_t>(grafia + barra),
            static_cast<uint32_t>(maiusculo + barra)};
}

size_t TNomesDeCampos::NumeroDe(std::string_view fechamento, uint32_t hashDaAbertura) const {
    if (FChaves.empty()) return FNomes.size();
    const size_t mascara = FChaves.size() - 1;
    for (size_t i = hashDaAbertura & mascara; FChaves[i].usada; i = (i + 1) & mascara) {
        const Chave& chave = FChaves[i];
        if (chave.hash == hashDaAbertura && chave.papel == Papel::Abertura && FNomes[chave.nome] == fechamento)
            return chave.nome;
    }
    return FNomes.size();
}

void TNomesDeCampos::Reservar(size_t nomes) {
    if (FUsadas > 0) return;
    // Three keys a name, the table at most a quarter full.
    FChaves.assign(std::max<size_t>(32, std::bit_ceil(nomes * 3 * 4)), Chave{});
    FNomes.reserve(nomes);
}

void TNomesDeCampos::Inserir(const Chave& chave) {
    // Most tags of a group are none of its fields' and must miss at once:
    // the table stays at most a quarter full.
    if ((FUsadas + 1) * 4 > FChaves.size()) {
        std::vector<Chave> antigas(std::max<size_t>(32, FChaves.size() * 2));
        antigas.swap(FChaves);
        FUsadas = 0;
        for (const Chave& antiga : antigas)
            if (antiga.usada) Inserir(antiga);
    }
    const size_t mascara = FChaves.size() - 1;
    size_t i = chave.hash & mascara;
    while (FChaves[i].usada) i = (i + 1) & mascara;
    FChaves[i] = chave;
    ++FUsadas;
}

inline const TNomesDeCampos::Chave* TNomesDeCampos::ChaveDe(const Chave* chaves, size_t mascara, const char* letras,
                                                            const char* documento,
                                                            const TIndiceTags::Entrada& entrada) {
    for (size_t i = entrada.hash & mascara; chaves[i].usada; i = (i + 1) & mascara) {
        const Chave& chave = chaves[i];
        if (chave.hash != entrada.hash || chave.tamanho != entrada.tamanho) continue;
        // A listed tag's name ends at ">", ":" or white space.
        const bool branco = entrada.fim != '>' && entrada.fim != ':';
        if (chave.papel == Papel::FechamentoComBranco ? !branco : entrada.fim != '>') continue;
        const char* escrito = documento + entrada.posicao + 1;
        const char* const maiusculo = letras + chave.maiusculo;
        // Written as the table spells it, nearly always: else letter by letter.
        if (MesmosCaracteres(escrito, letras + chave.grafia, chave.tamanho) ||
            std::equal(maiusculo, maiusculo + chave.tamanho, escrito,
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
    // An end tag padded with white space counts only where the name has no
    // plain one in the whole group: kept apart until the pass ends.
    std::vector<std::pair<uint32_t, size_t>> comBranco;
    const Chave* const chaves = FChaves.data();
    const size_t mascara = FChaves.size() - 1;
    const char* const letras = FLetras.data();
    // A tag must lie wholly in the group; every later one ends later, so
    // the tags that do are found once, not asked of each tag in the pass.
    const auto ultima = std::partition_point(tags.begin(), tags.end(), [fim](const TIndiceTags::Entrada& tag) {
        return tag.posicao + tag.tamanho + 2 <= fim;
    });
    for (auto t = tags.begin(); t != ultima; ++t) {
        const TIndiceTags::Entrada& tag = *t;
        const Chave* chave = ChaveDe(chaves, mascara, letras, documento, tag);
        if (chave == nullptr) continue;
        const size_t p = tag.posicao - inicio;
        TMarcasDoCampo& marca = marcas[chave->nome];
        switch (chave->papel) {
            case Papel::Abertura:
                if (marca.abertura == npos) marca.abertura = p;
                // A field's start tag is nearly always followed by its end
                // tag in the same letters: the name's too, taken here
                // without a look-up.
                if (const auto proxima = t + 1; proxima != ultima && FechaNaMesmaGrafia(documento, tag, *proxima)) {
                    if (marca.fechamento == npos) marca.fechamento = proxima->posicao - inicio;
                    t = proxima;
                }
                break;
            case Papel::Fechamento:
                if (marca.fechamento == npos) marca.fechamento = p;
                break;
            case Papel::FechamentoComBranco:
                if (marca.fechamento == npos && FechaDepoisDoBranco(texto, p + tag.tamanho + 1) &&
                    std::none_of(comBranco.begin(), comBranco.end(),
                                 [&](const auto& visto) { return visto.first == chave->nome; }))
                    comBranco.emplace_back(chave->nome, p);
                break;
        }
    }
    for (const auto& [nome, p] : comBranco)
        if (marcas[nome].fechamento == npos) marcas[nome].fechamento = p;
    return true;
}

}  // namespace quorlen::common
