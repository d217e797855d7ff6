#include "fiscal/common/leitura/LeitorGrupos.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

#include "platform/Text.h"

namespace quorlen::common {

namespace {

// Every end mark a listed tag's name may stop at.
constexpr char kFins[] = {'>', ':', ' ', '\t', '\n', '\r'};

}  // namespace

TChavesDeGrupos::TChavesDeGrupos(std::span<const std::string_view> nomes) : FNomes(nomes) {
    if (nomes.size() > 64) throw std::length_error("TChavesDeGrupos: mais de 64 nomes");
    FChaves.resize(std::bit_ceil(nomes.size() * 2 * std::size(kFins) * 4));
    FMoldes.resize(nomes.size());
    for (size_t numero = 0; numero < nomes.size(); ++numero) {
        const std::string_view nome = nomes[numero];
        if (nome.empty() || !TIndiceTags::NomeIndexavel(nome)) {
            FSempre |= uint64_t{1} << numero;
            FSemLugares |= uint64_t{1} << numero;
            continue;
        }
        const std::string fechamento = "/" + std::string(nome);
        FMoldes[numero] = "<" + std::string(nome) + "><" + fechamento + ">";
        const auto n = static_cast<uint8_t>(numero);
        for (const char fim : kFins) {
            const bool branco = platform::IsXmlSpace(fim);
            Inserir(TIndiceTags::HashDoNome(nome, fim), n, fim != ':',
                    branco ? FormaDaTag::AberturaComBranco : FormaDaTag::Abertura);
            Inserir(TIndiceTags::HashDoNome(fechamento, fim), n, fim == '>', FormaDaTag::Fechamento);
        }
    }
    AfastarHashesRepetidos();
    FOcupadas.resize(FChaves.size());
    std::transform(FChaves.begin(), FChaves.end(), FOcupadas.begin(), [](const Chave& chave) { return chave.usada; });
}

void TChavesDeGrupos::Inserir(uint32_t hash, uint8_t numero, bool guardada, FormaDaTag forma) {
    const size_t mascara = FChaves.size() - 1;
    size_t i = hash & mascara;
    while (FChaves[i].usada && !(FChaves[i].hash == hash && FChaves[i].numero == numero)) i = (i + 1) & mascara;
    if (FChaves[i].usada) {
        // The white spaces share one hash, and are one form. Two forms of a
        // name that hash alike cannot be told apart by the pass.
        if (FChaves[i].guardada != guardada || (guardada && FChaves[i].forma != forma))
            FSemLugares |= uint64_t{1} << numero;
        return;
    }
    FChaves[i] = {hash, numero, guardada, forma, true};
}

void TChavesDeGrupos::AfastarHashesRepetidos() {
    // Keys of one hash all lie in the run of keys from its slot on.
    const size_t mascara = FChaves.size() - 1;
    for (const Chave& chave : FChaves) {
        if (!chave.usada || !chave.guardada) continue;
        for (size_t i = chave.hash & mascara; FChaves[i].usada; i = (i + 1) & mascara)
            if (&FChaves[i] != &chave && FChaves[i].hash == chave.hash) {
                FSemLugares |= uint64_t{1} << chave.numero;
                FSemLugares |= uint64_t{1} << FChaves[i].numero;
            }
    }
}

void TGruposPresentes::Marcar(const TTextoLeitor& texto) {
    std::span<const TIndiceTags::Entrada> tags;
    size_t inicio = 0;
    FMarcado = texto;
    FListado = texto.Tags(tags, inicio);
    FInicio = inicio;
    FTags = tags;
    const size_t nomes = FChaves.FNomes.size();
    std::fill_n(FPrimeiras.begin(), nomes * kFormas, kSemTag);
    FUnicos = 0;
    if (!FListado) {
        FPresentes = ~uint64_t{0};
        FOutrasFormas = ~uint64_t{0};
        return;
    }
    if (FProximas.size() < tags.size()) FProximas.resize(tags.size());
    // A tag of another name with one of the names' hashes marks that name
    // too: a search for it then, as without this pass. Read last to first,
    // so that each name's chains run in text order.
    uint64_t presentes = FChaves.FSempre;
    uint64_t outras = 0;
    const size_t mascara = FChaves.FChaves.size() - 1;
    const TChavesDeGrupos::Chave* const chaves = FChaves.FChaves.data();
    const uint8_t* const ocupadas = FChaves.FOcupadas.data();
    for (size_t t = tags.size(); t-- > 0;) {
        const TIndiceTags::Entrada& tag = tags[t];
        if (ocupadas[tag.hash & mascara] == 0) continue;
        for (size_t i = tag.hash & mascara; chaves[i].usada; i = (i + 1) & mascara) {
            if (chaves[i].hash != tag.hash) continue;
            const uint64_t bit = uint64_t{1} << chaves[i].numero;
            presentes |= bit;
            if (!chaves[i].guardada) {
                outras |= bit;
                continue;
            }
            uint32_t& primeira = FPrimeiras[kFormas * chaves[i].numero + static_cast<size_t>(chaves[i].forma)];
            FProximas[t] = primeira;
            primeira = static_cast<uint32_t>(t);
        }
    }
    FPresentes = presentes;
    FOutrasFormas = outras;
    GuardarUnicos(presentes & ~(outras | FChaves.FSemLugares));
}

void TGruposPresentes::GuardarUnicos(uint64_t candidatos) {
    const char* const documento = FMarcado.Texto().data() - FInicio;
    const std::string* const moldes = FChaves.FMoldes.data();
    const auto sozinha = [&](uint32_t t) { return t != kSemTag && FProximas[t] == kSemTag; };
    for (; candidatos != 0; candidatos &= candidatos - 1) {
        const auto numero = static_cast<size_t>(std::countr_zero(candidatos));
        const uint32_t* const primeiras = &FPrimeiras[kFormas * numero];
        const uint32_t simples = primeiras[static_cast<size_t>(FormaDaTag::Abertura)];
        const uint32_t comBranco = primeiras[static_cast<size_t>(FormaDaTag::AberturaComBranco)];
        const uint32_t fechamento = primeiras[static_cast<size_t>(FormaDaTag::Fechamento)];
        const bool plana = simples != kSemTag;
        const uint32_t abertura = plana ? simples : comBranco;
        if (plana == (comBranco != kSemTag) || !sozinha(abertura) || !sozinha(fechamento)) continue;
        // A chained tag shares the name's hash only: its length and its text
        // from its "<" through its end mark (but white space) tell it.
        const TIndiceTags::Entrada& inicio = FTags[abertura];
        const TIndiceTags::Entrada& fim = FTags[fechamento];
        const std::string& molde = moldes[numero];
        const size_t tamanho = FChaves.FNomes[numero].size();
        if (inicio.tamanho != tamanho || fim.tamanho != tamanho + 1 ||
            !(plana ? MesmosCaracteres(documento + inicio.posicao, molde.data(), tamanho + 2)
                    : platform::IsXmlSpace(inicio.fim) &&
                          MesmosCaracteres(documento + inicio.posicao, molde.data(), tamanho + 1)) ||
            !MesmosCaracteres(documento + fim.posicao, molde.data() + tamanho + 2, tamanho + 3))
            continue;
        FLugares[numero] = {inicio.posicao, fim.posicao, plana};
        FUnicos |= uint64_t{1} << numero;
    }
}

bool TGruposPresentes::Responde(size_t numero, const TTextoLeitor& trecho) const {
    return FListado && ((FChaves.FSemLugares | FOutrasFormas) >> numero & 1) == 0 && NoMarcado(trecho);
}

size_t TGruposPresentes::Primeira(size_t numero, FormaDaTag forma, const TTextoLeitor& trecho, size_t de,
                                  size_t ate) const {
    ate = std::min(ate, trecho.size());
    if (!FListado || (FChaves.FSemLugares >> numero & 1) != 0 || de > ate || !NoMarcado(trecho)) return npos;
    const size_t inicio = InicioNoDocumento(trecho);
    const size_t p = NaCadeia(numero, forma, inicio + de, inicio + ate);
    return p == npos ? npos : p - inicio;
}

// Inline: each cut from the marks walks two or three chains, a few per item.
template <bool kSemCaixa>
inline size_t TGruposPresentes::NaCadeia(size_t numero, FormaDaTag forma, size_t de, size_t ate) const {
    const char* const documento = FMarcado.Texto().data() - FInicio;
    const std::string_view nome = FChaves.FNomes[numero];
    const bool fechamento = forma == FormaDaTag::Fechamento;
    const size_t barra = fechamento ? 1 : 0;
    const size_t tamanho = nome.size() + barra;
    for (uint32_t t = FPrimeiras[kFormas * numero + static_cast<size_t>(forma)]; t != kSemTag; t = FProximas[t]) {
        const TIndiceTags::Entrada& tag = FTags[t];
        if (tag.posicao < de) continue;
        // Every later tag ends later: none of them fits either.
        if (tag.posicao + tamanho + 2 > ate) return npos;
        const char* escrito = documento + tag.posicao + 1;
        const bool fimConfere = forma == FormaDaTag::AberturaComBranco ? platform::IsXmlSpace(tag.fim) : tag.fim == '>';
        if (!fimConfere || tag.tamanho != tamanho || (fechamento && *escrito != '/')) continue;
        if (MesmosCaracteres(escrito + barra, nome.data(), nome.size())) return tag.posicao;
        // Written otherwise than the list spells it, rarely: letter by letter.
        if (kSemCaixa && platform::SameText(nome, std::string_view(escrito + barra, nome.size()))) return tag.posicao;
    }
    return npos;
}

TGruposPresentes::Achado TGruposPresentes::LocalizarNasCadeias(size_t numero, const TTextoLeitor& trecho, size_t de,
                                                               size_t& inicio, size_t& fim) const {
    if (!Responde(numero, trecho) || de > trecho.size()) return Achado::Incerto;
    const size_t base = InicioNoDocumento(trecho);
    const size_t limite = base + trecho.size();
    const size_t tamanho = FChaves.FNomes[numero].size();
    const auto abertura = [&](size_t ate) {
        const size_t p = NaCadeia(numero, FormaDaTag::Abertura, base + de, ate);
        return p != npos ? p : NaCadeia(numero, FormaDaTag::AberturaComBranco, base + de, ate);
    };
    const size_t fechamento = NaCadeia(numero, FormaDaTag::Fechamento, base + de, limite);
    if (fechamento == npos)
        // Unclosed, a group is cut only when it starts right at `de`.
        return abertura(std::min(base + de + tamanho + 3, limite)) == npos ? Achado::Nao : Achado::Incerto;
    const size_t depois = fechamento + tamanho + 3;
    const size_t p = abertura(std::min(depois + 1, limite));
    if (p == npos) return Achado::Nao;
    inicio = p - base;
    fim = depois - base;
    return Achado::Sim;
}

bool TGruposPresentes::LocalizarCampo(size_t numero, const TTextoLeitor& trecho, TMarcasDoCampo& marcas) const {
    // Answering, the pass saw no end tag of the name padded with white
    // space: the search for one would find none.
    if (!Responde(numero, trecho)) return false;
    const size_t base = InicioNoDocumento(trecho);
    const size_t limite = base + trecho.size();
    if ((FUnicos >> numero & 1) != 0) {
        // Its one plain start tag and its end tag, in the letters every case
        // matches.
        const Lugar& unico = FLugares[numero];
        const size_t tamanho = Nome(numero).size();
        const auto dentro = [&](size_t p, size_t barra) { return p >= base && p + tamanho + barra + 2 <= limite; };
        marcas = {unico.simples && dentro(unico.abertura, 0) ? unico.abertura - base : npos,
                  dentro(unico.fechamento, 1) ? unico.fechamento - base : npos};
        return true;
    }
    const auto lugar = [base](size_t p) { return p == npos ? npos : p - base; };
    marcas = {lugar(NaCadeia<true>(numero, FormaDaTag::Abertura, base, limite)),
              lugar(NaCadeia<true>(numero, FormaDaTag::Fechamento, base, limite))};
    return true;
}

}  // namespace quorlen::common
