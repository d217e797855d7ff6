#include "fiscal/common/leitura/LeitorConversao.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fiscal/common/leitura/LeitorIndice.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::common {

namespace {

enum class Familia { Texto, TextoBruto, Int32, Int64, Data, DataHora, Hora, DataHoraFlexivel, Decimal, NaoLido };

// Where a part of a date or time stands in the content (1-based start, length);
// a start of 0 means the part is not in the form.
struct Parte {
    int inicio = 0;
    int tamanho = 0;
};

struct FormaData {
    Parte ano, mes, dia, hora, minuto, segundo;
};

struct ConversaoTipo {
    TpcnTipoCampo tipo;
    Familia familia;
    FormaData forma;
    // Implied decimal places of the decimal kinds.
    int casas;
};

// One row per kind, in the kinds' order: a kind's value is its row.
constexpr std::array<ConversaoTipo, 24> kConversoes{{
    {TpcnTipoCampo::tcStr, Familia::Texto, {}, 0},
    {TpcnTipoCampo::tcInt, Familia::Int32, {}, 0},
    {TpcnTipoCampo::tcDat, Familia::Data, {{1, 4}, {6, 2}, {9, 2}, {}, {}, {}}, 0},
    {TpcnTipoCampo::tcDatHor, Familia::DataHoraFlexivel, {}, 0},
    {TpcnTipoCampo::tcEsp, Familia::TextoBruto, {}, 0},
    {TpcnTipoCampo::tcDe2, Familia::Decimal, {}, 2},
    {TpcnTipoCampo::tcDe3, Familia::Decimal, {}, 3},
    {TpcnTipoCampo::tcDe4, Familia::Decimal, {}, 4},
    {TpcnTipoCampo::tcDe5, Familia::Decimal, {}, 5},
    {TpcnTipoCampo::tcDe6, Familia::Decimal, {}, 6},
    {TpcnTipoCampo::tcDe7, Familia::Decimal, {}, 7},
    {TpcnTipoCampo::tcDe8, Familia::Decimal, {}, 8},
    {TpcnTipoCampo::tcDe10, Familia::Decimal, {}, 10},
    {TpcnTipoCampo::tcHor, Familia::Hora, {{}, {}, {}, {1, 2}, {4, 2}, {7, 2}}, 0},
    {TpcnTipoCampo::tcDatCFe, Familia::Data, {{1, 4}, {5, 2}, {7, 2}, {}, {}, {}}, 0},
    {TpcnTipoCampo::tcHorCFe, Familia::Hora, {{}, {}, {}, {1, 2}, {3, 2}, {5, 2}}, 0},
    {TpcnTipoCampo::tcDatVcto, Familia::Data, {{7, 4}, {4, 2}, {1, 2}, {}, {}, {}}, 0},
    {TpcnTipoCampo::tcDatHorCFe, Familia::DataHora, {{1, 4}, {5, 2}, {7, 2}, {9, 2}, {11, 2}, {13, 2}}, 0},
    {TpcnTipoCampo::tcBoolStr, Familia::NaoLido, {}, 0},
    {TpcnTipoCampo::tcStrOrig, Familia::NaoLido, {}, 0},
    {TpcnTipoCampo::tcNumStr, Familia::NaoLido, {}, 0},
    {TpcnTipoCampo::tcInt64, Familia::Int64, {}, 0},
    {TpcnTipoCampo::tcDe1, Familia::NaoLido, {}, 0},
    {TpcnTipoCampo::tcDatBol, Familia::Data, {{5, 4}, {3, 2}, {1, 2}, {}, {}, {}}, 0},
}};
static_assert(NaOrdemDosTipos(kConversoes));
static_assert([] {
    for (const ConversaoTipo& c : kConversoes) {
        const bool texto = c.familia == Familia::Texto || c.familia == Familia::TextoBruto;
        if (TipoConvertido(c.tipo) != (c.familia != Familia::NaoLido) || TipoDeTexto(c.tipo) != texto) return false;
    }
    return true;
}());

// The three written forms of tcDatHor: DD/MM/YYYY?hh:nn:ss with "T" or a blank
// between date and time, DD/MM/YYYYhh:nn:ss, and YYYY-MM-DDThh:nn:ss.
constexpr FormaData kDataHoraBarrasSeparada{{7, 4}, {4, 2}, {1, 2}, {12, 2}, {15, 2}, {18, 2}};
constexpr FormaData kDataHoraBarrasJunta{{7, 4}, {4, 2}, {1, 2}, {11, 2}, {14, 2}, {17, 2}};
constexpr FormaData kDataHoraIso{{1, 4}, {6, 2}, {9, 2}, {12, 2}, {15, 2}, {18, 2}};

// The characters of a part, clipped to the text; a part at 0 is one the form
// does not have, and reads as nothing (where Copy would start at the first).
std::string_view TextoDaParte(std::string_view x, Parte parte) {
    const size_t inicio = static_cast<size_t>(parte.inicio - 1);
    return inicio >= x.size() ? std::string_view() : x.substr(inicio, static_cast<size_t>(parte.tamanho));
}

// A part of digits alone, as documents write dates, is their number; any
// other text is read by the platform's conversion, which raises for what is
// no number.
int LerParte(std::string_view x, Parte parte) {
    if (parte.inicio == 0) return 0;
    const std::string_view texto = TextoDaParte(x, parte);
    int numero = 0;
    for (const char c : texto) {
        if (!platform::IsDigit(c)) return platform::StrToInt(texto);
        numero = numero * 10 + (c - '0');
    }
    return texto.empty() ? platform::StrToInt(texto) : numero;
}

platform::TDateTime LerData(std::string_view x, const FormaData& forma) {
    return platform::EncodeDate(LerParte(x, forma.ano), LerParte(x, forma.mes), LerParte(x, forma.dia));
}

// segundoTolerante: a missing or non-numeric second reads as 0.
platform::TDateTime LerHora(std::string_view x, const FormaData& forma, bool segundoTolerante = false) {
    const int segundo =
        segundoTolerante ? platform::StrToIntDef(TextoDaParte(x, forma.segundo), 0) : LerParte(x, forma.segundo);
    return platform::EncodeTime(LerParte(x, forma.hora), LerParte(x, forma.minuto), segundo);
}

platform::TDateTime LerDataHoraFlexivel(std::string_view x) {
    const FormaData& forma = x.find('/') == std::string_view::npos                ? kDataHoraIso
                             : (x.size() >= 11 && (x[10] == 'T' || x[10] == ' ')) ? kDataHoraBarrasSeparada
                                                                                  : kDataHoraBarrasJunta;
    return LerData(x, forma) + LerHora(x, forma, true);
}

// The bytes of a word that are "<" or "&": a byte equal to c is zero in the
// word xor c, and the lowest byte whose subtraction borrows is the first such
// byte (the bytes after it may borrow falsely, never one before). Palavra is
// uint64_t or uint32_t.
template <class Palavra>
Palavra MarcasNaPalavra(Palavra palavra) {
    constexpr Palavra kUns = static_cast<Palavra>(0x0101010101010101);
    constexpr Palavra kAltos = static_cast<Palavra>(0x8080808080808080);
    const auto iguais = [&](unsigned char c) {
        const Palavra x = palavra ^ static_cast<Palavra>(kUns * c);
        return static_cast<Palavra>((x - kUns) & ~x & kAltos);
    };
    return iguais('<') | iguais('&');
}

// The position in a word read at `de` of its first "<" or "&", npos when it
// has none.
template <class Palavra>
size_t MarcaNaPalavraEm(std::string_view texto, size_t de) {
    Palavra palavra;
    std::memcpy(&palavra, texto.data() + de, sizeof palavra);
    const Palavra marcas = MarcasNaPalavra(palavra);
    return marcas == 0 ? std::string_view::npos : de + static_cast<size_t>(std::countr_zero(marcas)) / 8;
}

// Where the first "<" or "&" of a text lies, npos when it has none. A word is
// looked at a time; the last word read ends with the text, and the bytes it
// shares with the word before hold no mark, so its first mark is the text's.
// Inline in the readers of a text: a call costs as much as the look.
[[gnu::always_inline]] inline size_t PrimeiraMarca(std::string_view texto) {
    static_assert(std::endian::native == std::endian::little, "the first byte is the word's lowest");
    constexpr size_t npos = std::string_view::npos;
    const size_t n = texto.size();
    if (n >= sizeof(uint64_t)) {
        for (size_t i = 0; i + sizeof(uint64_t) < n; i += sizeof(uint64_t))
            if (const size_t p = MarcaNaPalavraEm<uint64_t>(texto, i); p != npos) return p;
        return MarcaNaPalavraEm<uint64_t>(texto, n - sizeof(uint64_t));
    }
    if (n >= sizeof(uint32_t)) {
        const size_t p = MarcaNaPalavraEm<uint32_t>(texto, 0);
        return p != npos ? p : MarcaNaPalavraEm<uint32_t>(texto, n - sizeof(uint32_t));
    }
    for (size_t i = 0; i < n; ++i)
        if (texto[i] == '<' || texto[i] == '&') return i;
    return npos;
}

// A trimmed text whose first "<" or "&" lies at primeira, each "&amp;" turned
// into "&", written over destino. False, destino then holding anything, when
// from there it holds markup (a CDATA section opens with "<") or any
// reference (every one opens with "&") but "&amp;" followed by neither a
// letter nor "#": the decoder's passes would then do more than turn each
// "&amp;" into "&", or the "&" they leave would start another reference.
bool TrocarEComerciais(std::string_view texto, size_t primeira, std::string& destino) {
    constexpr size_t npos = std::string_view::npos;
    constexpr std::string_view kEComercial = "&amp;";
    destino.clear();
    // The decoded text is shorter: one allocation at most.
    destino.reserve(texto.size());
    size_t copiado = 0;
    for (size_t e = primeira; e != npos;) {
        const size_t depois = e + kEComercial.size();
        if (texto.substr(e, kEComercial.size()) != kEComercial ||
            (depois < texto.size() && (texto[depois] == '#' || platform::IsLetter(texto[depois]))))
            return false;
        destino.append(texto.substr(copiado, e + 1 - copiado));
        copiado = depois;
        const size_t proxima = PrimeiraMarca(texto.substr(depois));
        e = proxima == npos ? npos : depois + proxima;
    }
    destino.append(texto.substr(copiado));
    return true;
}

// Element text as DecodificarTextoXml decodes it, written over destino. Most
// fields hold no reference, or only the "&amp;" of a name, and are spared the
// decoder's copies and passes.
void DecodificarConteudo(std::string_view conteudo, std::string& destino) {
    const std::string_view texto = platform::TrimView(conteudo);
    const size_t primeira = PrimeiraMarca(texto);
    if (primeira == std::string_view::npos) {
        destino.assign(texto);
    } else if (!TrocarEComerciais(texto, primeira, destino)) {
        destino = DecodificarTextoXml(conteudo);
    }
}

// The content of a field that means what canonical XML means (every kind
// but the decoded texts): CDATA sections and references are the characters
// they stand for, held in sala. Most contents hold neither and are their
// own. Raises platform::Exception when the content means nothing a parser
// accepts: no character of a broken reference may join a number.
std::string_view ConteudoCanonico(std::string_view conteudo, std::string& sala) {
    if (PrimeiraMarca(conteudo) == std::string_view::npos) return conteudo;
    if (!DecodificarTextoXmlCanonico(conteudo, sala))
        throw platform::Exception("Valor inválido no XML: \"" + std::string(conteudo.substr(0, 80)) +
                                  "\" traz uma referência ou seção CDATA que o XML não admite");
    return platform::TrimView(sala);
}

// 1-based position in the Pascal manner: 0 when absent.
int Posicao(size_t p) { return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1; }

// Digits with at most one "." between digits, fifteen digits at most: the
// digits as a whole number and how many of them follow the point. False for
// any other form, which the general conversion reads. Inline in each reading
// of a decimal, its results kept in registers: the money fields are read by
// the dozen per item.
[[gnu::always_inline]] inline bool DecimalSimples(std::string_view x, uint64_t& numero, size_t& casas) {
    constexpr size_t kMaximoDeDigitos = 15;
    if (x.size() > kMaximoDeDigitos + 1) return false;
    // Kept here rather than in numero: the loop then holds it in a register.
    uint64_t n = 0;
    size_t i = 0;
    // The digits from i on into n; false when there is none.
    const auto digitos = [&] {
        const size_t de = i;
        for (; i < x.size(); ++i) {
            const auto digito = static_cast<unsigned>(static_cast<unsigned char>(x[i]) - '0');
            if (digito > 9) break;
            n = n * 10 + digito;
        }
        return i > de;
    };
    if (!digitos()) return false;
    size_t ponto = x.size();
    if (i < x.size()) {
        if (x[i] != '.') return false;
        ponto = ++i;
        if (!digitos() || i < x.size()) return false;
    } else if (x.size() > kMaximoDeDigitos) {
        return false;
    }
    numero = n;
    casas = x.size() - ponto;
    return true;
}

// DecimalSimples of a decimal of one to eight characters that ends at fim,
// with eight characters of its text before fim: the word that ends with it is
// read at once, each character turned into its digit and the bytes before the
// decimal into leading zeros. The point, where there is one, is taken out by
// moving the digits before it up one byte, and the eight digits are combined
// by pairs, fours and eights.
[[gnu::always_inline]] inline bool DecimalDaPalavra(const char* fim, size_t n, uint64_t& numero, size_t& casas) {
    const uint64_t palavra = PalavraEm(fim - sizeof(uint64_t));
    const size_t primeiro = sizeof palavra - n;
    uint64_t digitos = (palavra ^ EmCadaByte('0')) & (~uint64_t{0} << (8 * primeiro));
    // A point's byte is '.' ^ '0'; the lowest byte whose subtraction borrows
    // is the first point (a byte after it may borrow falsely).
    const uint64_t x = digitos ^ EmCadaByte('.' ^ '0');
    const uint64_t pontos = (x - EmCadaByte(1)) & ~x & EmCadaByte(0x80);
    casas = 0;
    if (pontos != 0) {
        const auto ponto = static_cast<size_t>(std::countr_zero(pontos)) / 8;
        // A digit of the decimal on either side of it.
        if (ponto <= primeiro || ponto == sizeof palavra - 1) return false;
        const uint64_t antes = (uint64_t{1} << (8 * ponto)) - 1;
        digitos = (digitos & ~((antes << 8) | 0xFF)) | ((digitos & antes) << 8);
        casas = sizeof palavra - 1 - ponto;
    }
    // Every byte a digit, 9 at most (a second point, or any other character,
    // is more): none reaches 0x80 when 0x76 is added.
    if (((digitos + EmCadaByte(0x76)) | digitos) & EmCadaByte(0x80)) return false;
    digitos = (digitos * 10 + (digitos >> 8)) & 0x00FF00FF00FF00FF;
    digitos = (digitos * 100 + (digitos >> 16)) & 0x0000FFFF0000FFFF;
    numero = (digitos * 10000 + (digitos >> 32)) & 0xFFFFFFFF;
    return true;
}

// The simple decimal as the whole number over a power of ten. Both are exact
// doubles and the division rounds correctly, so the value is the one the
// general conversion gives, without its passes over the text.
double DecimalComoReal(uint64_t numero, size_t casas) {
    static constexpr std::array<double, 16> kPotencias{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    return static_cast<double>(numero) / kPotencias[casas];
}

bool DecimalSimples(std::string_view x, double& valor) {
    uint64_t numero = 0;
    size_t casas = 0;
    if (!DecimalSimples(x, numero, casas)) return false;
    valor = DecimalComoReal(numero, casas);
    return true;
}

// A simple decimal of four places at most, below 2^39 ten-thousandths, as the
// money it is exactly. Its double d (the correctly rounded quotient) gives
// the same in every store: Currency::FromDouble(d) lies within 2^-12 of the
// whole number of ten-thousandths and rounds to it; ToDouble() divides that
// number by 10^4, the same quotient correctly rounded again, so it is d; and
// the text of either is the decimal without trailing zeros (d's shortest
// form, for no other decimal of 15 digits or fewer rounds to it).
bool DecimalComoMoeda(uint64_t numero, size_t casas, platform::Currency& moeda) {
    static constexpr std::array<uint64_t, 5> kEscalas{10000, 1000, 100, 10, 1};
    constexpr uint64_t kLimite = uint64_t{1} << 39;
    // The largest number of each count of places, kLimite / kEscalas[casas].
    static constexpr std::array<uint64_t, 5> kLimites{kLimite / 10000, kLimite / 1000, kLimite / 100, kLimite / 10,
                                                      kLimite};
    if (casas >= kEscalas.size() || numero >= kLimites[casas]) return false;
    moeda = platform::Currency::FromScaled(static_cast<int64_t>(numero * kEscalas[casas]));
    return true;
}

bool DecimalComoMoeda(std::string_view x, platform::Currency& moeda) {
    uint64_t numero = 0;
    size_t casas = 0;
    return DecimalSimples(x, numero, casas) && DecimalComoMoeda(numero, casas, moeda);
}

}  // namespace

double LerDecimal(std::string_view x, int casas, bool floatIsIntString) {
    double valor = 0;
    if (!floatIsIntString) return DecimalSimples(x, valor) ? valor : platform::TextoParaFloatPadrao(x, 0);
    std::string digitos(x);
    if (static_cast<int>(digitos.size()) < casas) digitos.insert(0, casas - digitos.size(), '0');
    const size_t corte = digitos.size() - casas;
    return platform::StrToFloat((corte == 0 ? "0" : digitos.substr(0, corte)) + "." + digitos.substr(corte));
}

const TValorCampo& ValorSemConteudo(TpcnTipoCampo tipo) {
    static const std::array<TValorCampo, kConversoes.size()> kVazios = [] {
        std::array<TValorCampo, kConversoes.size()> vazios;
        for (const ConversaoTipo& c : kConversoes)
            if (c.familia != Familia::NaoLido)
                vazios[static_cast<size_t>(c.tipo)] = ConverterConteudoCampo(c.tipo, {}, {}, false);
        return vazios;
    }();
    return kVazios[static_cast<size_t>(tipo)];
}

TValorCampo ConverterConteudoCampo(TpcnTipoCampo tipo, std::string_view tag, std::string_view conteudo,
                                   bool floatIsIntString) {
    TValorCampo valor;
    ConverterConteudoCampo(tipo, tag, conteudo, floatIsIntString, valor);
    return valor;
}

void ConverterConteudoCampo(TpcnTipoCampo tipo, std::string_view tag, std::string_view conteudo, bool floatIsIntString,
                            TValorCampo& valor) {
    const ConversaoTipo& c = kConversoes[static_cast<size_t>(tipo)];
    switch (c.familia) {
        case Familia::NaoLido:
            throw platform::Exception("Tag <" + std::string(tag) + "> com conteúdo inválido. " + std::string(conteudo));
        case Familia::Texto:
            DecodificarConteudo(conteudo, valor.Texto());
            return;
        case Familia::TextoBruto:
            valor.Texto().assign(conteudo);
            return;
        default:
            break;
    }
    std::string sala;
    conteudo = ConteudoCanonico(conteudo, sala);
    switch (c.familia) {
        case Familia::Int32:
            valor = LerDigitos<int32_t>(conteudo);
            return;
        case Familia::Int64:
            valor = LerDigitos<int64_t>(conteudo);
            return;
        default:
            break;
    }
    if (conteudo.empty()) {
        valor = 0.0;
        return;
    }
    switch (c.familia) {
        case Familia::Data:
            valor = LerData(conteudo, c.forma);
            return;
        case Familia::Hora:
            valor = LerHora(conteudo, c.forma);
            return;
        case Familia::DataHora:
            valor = LerData(conteudo, c.forma) + LerHora(conteudo, c.forma);
            return;
        case Familia::DataHoraFlexivel:
            valor = LerDataHoraFlexivel(conteudo);
            return;
        default:
            valor = LerDecimal(conteudo, c.casas, floatIsIntString);
            return;
    }
}

std::string_view ConteudoDoCampo(const TTextoLeitor& grupo, size_t nome, size_t abertura, size_t fechamento,
                                 size_t parada, std::string& sala) {
    if (fechamento == std::string_view::npos) return {};
    const int fim = Posicao(fechamento);
    const int p = Posicao(abertura);
    if (Posicao(parada) < p) return {};
    // Without its plain start tag the field starts after the last tag before
    // its end or the stop tag (a ">" in the text is text); the comments in
    // it are no part of its text.
    const int inicio = p > 0 ? p + static_cast<int>(nome) + 2
                             : Posicao(grupo.UltimoFimDeTag(static_cast<size_t>(std::max(Posicao(parada) - 1, 0)))) + 1;
    if (fim - inicio <= 0) return {};
    return platform::TrimView(
        grupo.SemMarcacaoOpaca(static_cast<size_t>(inicio - 1), static_cast<size_t>(fim - inicio), sala));
}

namespace {

// The trimmed content of a located field whose name has `nome` letters: as
// ConteudoDoCampo gives it, taken at once for a field with its start tag.
std::string_view ConteudoMarcado(const TTextoLeitor& grupo, size_t nome, const TMarcasDoCampo& marcas,
                                 std::string& sala) {
    constexpr size_t npos = std::string_view::npos;
    if (marcas.abertura == npos || marcas.fechamento == npos)
        return ConteudoDoCampo(grupo, nome, marcas.abertura, marcas.fechamento, marcas.fechamento, sala);
    // After "<" the name and ">"; nothing when the end tag comes no later.
    const size_t inicio = marcas.abertura + nome + 2;
    if (marcas.fechamento <= inicio) return {};
    return platform::TrimView(grupo.SemMarcacaoOpaca(inicio, marcas.fechamento - inicio, sala));
}

// The text between a located field's start tag and its end tag as the group
// writes it; empty when either tag is missing or nothing lies between them.
// A value with no "<" and no white space at its ends (nearly every number and
// code) is its own content: ConteudoMarcado would give it as it stands.
std::string_view TrechoMarcado(const TTextoLeitor& grupo, size_t nome, const TMarcasDoCampo& marcas) {
    constexpr size_t npos = std::string_view::npos;
    if (marcas.abertura == npos || marcas.fechamento == npos) return {};
    const size_t inicio = marcas.abertura + nome + 2;
    if (marcas.fechamento <= inicio) return {};
    return grupo.Texto().substr(std::min(inicio, grupo.Texto().size()), marcas.fechamento - inicio);
}

// DecimalSimples of a located field's stretch (TrechoMarcado): read as one
// word (DecimalDaPalavra) when it has eight characters at most and eight of
// the group end with it, as a field's content nearly always does.
[[gnu::always_inline]] inline bool DecimalMarcado(const TTextoLeitor& grupo, size_t nome, const TMarcasDoCampo& marcas,
                                                  uint64_t& numero, size_t& casas) {
    constexpr size_t npos = std::string_view::npos;
    const std::string_view texto = grupo.Texto();
    const size_t inicio = marcas.abertura + nome + 2;
    const size_t fim = marcas.fechamento;
    // One to eight characters (fim - inicio - 1 wraps round for none).
    if (marcas.abertura != npos && fim - inicio - 1 < sizeof(uint64_t) && fim <= texto.size() &&
        fim >= sizeof(uint64_t))
        return DecimalDaPalavra(texto.data() + fim, fim - inicio, numero, casas);
    return DecimalSimples(TrechoMarcado(grupo, nome, marcas), numero, casas);
}

// A decimal of the kind read from its content, 0 for none.
double DecimalOuZero(std::string_view conteudo, TpcnTipoCampo tipo, bool floatIsIntString) {
    return conteudo.empty() ? 0.0
                            : LerDecimal(conteudo, kConversoes[static_cast<size_t>(tipo)].casas, floatIsIntString);
}

}  // namespace

void LerCampoMarcado(const TTextoLeitor& grupo, TpcnTipoCampo tipo, std::string_view nome, const TMarcasDoCampo& marcas,
                     bool floatIsIntString, TValorCampo& valor, bool decimalComoMoeda) {
    std::string sala;
    const std::string_view conteudo = ConteudoMarcado(grupo, platform::TrimView(nome).size(), marcas, sala);
    platform::Currency moeda;
    if (decimalComoMoeda && !floatIsIntString && TipoDecimal(tipo) && DecimalComoMoeda(conteudo, moeda)) {
        valor = moeda;
        return;
    }
    // The upper-cased name serves only the error of a kind never read, which
    // this kind is not: a table's rows, read by the hundred per item, are
    // spared building it.
    ConverterConteudoCampo(tipo, {}, conteudo, floatIsIntString, valor);
}

namespace {

// The readings of a located field whose stretch of the group is not its own
// content (comments, CDATA, references, white space at its ends, a decimal
// in any other form), in functions of their own: the common case then runs
// in a frame that saves no registers and builds no room for a text.
[[gnu::noinline]] void LerTextoDoConteudo(const TTextoLeitor& grupo, TpcnTipoCampo tipo, size_t nome,
                                          const TMarcasDoCampo& marcas, std::string& membro) {
    std::string sala;
    const std::string_view conteudo = ConteudoMarcado(grupo, nome, marcas, sala);
    if (kConversoes[static_cast<size_t>(tipo)].familia == Familia::TextoBruto) {
        membro.assign(conteudo);
    } else {
        DecodificarConteudo(conteudo, membro);
    }
}

[[gnu::noinline]] double RealDoConteudo(const TTextoLeitor& grupo, TpcnTipoCampo tipo, size_t nome,
                                        const TMarcasDoCampo& marcas, bool floatIsIntString) {
    std::string sala;
    std::string canonico;
    // The money a plain decimal would pass through gives back this very
    // double (DecimalComoMoeda).
    return DecimalOuZero(ConteudoCanonico(ConteudoMarcado(grupo, nome, marcas, sala), canonico), tipo,
                         floatIsIntString);
}

[[gnu::noinline]] platform::Currency MoedaDoConteudo(const TTextoLeitor& grupo, TpcnTipoCampo tipo, size_t nome,
                                                     const TMarcasDoCampo& marcas, bool floatIsIntString) {
    std::string sala;
    std::string canonico;
    const std::string_view conteudo = ConteudoCanonico(ConteudoMarcado(grupo, nome, marcas, sala), canonico);
    platform::Currency moeda;
    if (!floatIsIntString && DecimalComoMoeda(conteudo, moeda)) return moeda;
    return platform::Currency::FromDouble(DecimalOuZero(conteudo, tipo, floatIsIntString));
}

}  // namespace

void LerTextoMarcado(const TTextoLeitor& grupo, TpcnTipoCampo tipo, size_t nome, const TMarcasDoCampo& marcas,
                     std::string& membro) {
    // Most texts hold no markup and no white space at their ends: they are
    // their own content, and decode to themselves when they hold no
    // reference, or only the "&amp;" of a name, turned into "&" straight
    // from the group.
    const std::string_view trecho = TrechoMarcado(grupo, nome, marcas);
    if (!trecho.empty() && static_cast<unsigned char>(trecho.front()) > ' ' &&
        static_cast<unsigned char>(trecho.back()) > ' ') {
        const size_t primeira = PrimeiraMarca(trecho);
        if (primeira == std::string_view::npos) {
            membro.assign(trecho);
            return;
        }
        if (kConversoes[static_cast<size_t>(tipo)].familia == Familia::Texto &&
            TrocarEComerciais(trecho, primeira, membro))
            return;
    }
    LerTextoDoConteudo(grupo, tipo, nome, marcas, membro);
}

void LerTextoCanonico(std::string_view conteudo, std::string& destino) {
    std::string canonico;
    destino.assign(ConteudoCanonico(platform::TrimView(conteudo), canonico));
}

void LerTextoCanonicoMarcado(const TTextoLeitor& grupo, size_t nome, const TMarcasDoCampo& marcas,
                             std::string& membro) {
    // A code or a key is nearly always its own content, with no markup and
    // no white space at its ends.
    const std::string_view trecho = TrechoMarcado(grupo, nome, marcas);
    if (!trecho.empty() && static_cast<unsigned char>(trecho.front()) > ' ' &&
        static_cast<unsigned char>(trecho.back()) > ' ' && PrimeiraMarca(trecho) == std::string_view::npos) {
        membro.assign(trecho);
        return;
    }
    std::string sala;
    LerTextoCanonico(ConteudoMarcado(grupo, nome, marcas, sala), membro);
}

int32_t LerInteiroMarcado(const TTextoLeitor& grupo, size_t nome, const TMarcasDoCampo& marcas) {
    std::string sala;
    std::string canonico;
    return LerDigitos<int32_t>(ConteudoCanonico(ConteudoMarcado(grupo, nome, marcas, sala), canonico));
}

double LerRealMarcado(const TTextoLeitor& grupo, TpcnTipoCampo tipo, size_t nome, const TMarcasDoCampo& marcas,
                      bool floatIsIntString) {
    // A plain decimal is its own content (TrechoMarcado).
    uint64_t numero = 0;
    size_t casas = 0;
    if (!floatIsIntString && DecimalMarcado(grupo, nome, marcas, numero, casas)) return DecimalComoReal(numero, casas);
    return RealDoConteudo(grupo, tipo, nome, marcas, floatIsIntString);
}

platform::Currency LerMoedaMarcada(const TTextoLeitor& grupo, TpcnTipoCampo tipo, size_t nome,
                                   const TMarcasDoCampo& marcas, bool floatIsIntString) {
    // A plain decimal is its own content (TrechoMarcado).
    uint64_t numero = 0;
    size_t casas = 0;
    platform::Currency moeda;
    if (!floatIsIntString && DecimalMarcado(grupo, nome, marcas, numero, casas) &&
        DecimalComoMoeda(numero, casas, moeda))
        return moeda;
    return MoedaDoConteudo(grupo, tipo, nome, marcas, floatIsIntString);
}

bool TipoDecimal(TpcnTipoCampo tipo) { return kConversoes[static_cast<size_t>(tipo)].familia == Familia::Decimal; }

}  // namespace quorlen::common
