#include "fiscal/common/leitura/LeitorConversao.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/XmlStructure.h"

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

// The eight bytes at p as one word, the first of them lowest.
uint64_t PalavraEm(const char* p) {
    static_assert(std::endian::native == std::endian::little, "the first byte is the word's lowest");
    uint64_t palavra = 0;
    std::memcpy(&palavra, p, sizeof palavra);
    return palavra;
}

// The byte b repeated through a word.
constexpr uint64_t EmCadaByte(unsigned char b) { return uint64_t{0x0101010101010101} * b; }

// The bytes of a word that are "<", "&" or CR: a byte equal to c is zero in the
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
    return iguais('<') | iguais('&') | iguais('\r');
}

// The position in a word read at `de` of its first "<", "&" or CR, npos when
// it has none.
template <class Palavra>
size_t MarcaNaPalavraEm(std::string_view texto, size_t de) {
    Palavra palavra;
    std::memcpy(&palavra, texto.data() + de, sizeof palavra);
    const Palavra marcas = MarcasNaPalavra(palavra);
    return marcas == 0 ? std::string_view::npos : de + static_cast<size_t>(std::countr_zero(marcas)) / 8;
}

// Where the first "<", "&" or CR of a text lies, npos when it has none: what
// a parser reads otherwise than written (markup, references, line ends
// written with a CR). A word is looked at a time; the last word read ends
// with the text, and the bytes it shares with the word before hold no mark,
// so its first mark is the text's. Inline in the readers of a text: a call
// costs as much as the look.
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
        if (texto[i] == '<' || texto[i] == '&' || texto[i] == '\r') return i;
    return npos;
}

// The text the content means, trimmed, written over destino: as written when
// it holds no markup, no reference and no CR (nearly every text), else
// decoded as XML decodes it, what cannot be decoded kept as written.
void DecodificarTexto(std::string_view conteudo, std::string& destino) {
    const std::string_view aparado = platform::TrimView(conteudo);
    if (PrimeiraMarca(aparado) == std::string_view::npos) {
        destino.assign(aparado);
        return;
    }
    std::string sala;
    platform::AppendXmlText(conteudo, sala);
    destino.assign(platform::TrimView(sala));
}

// The content of a field that means what canonical XML means, trimmed: CDATA
// sections and references are the characters they stand for, held in sala.
// Most contents hold neither and are their own. Raises platform::Exception
// when the content means nothing a parser accepts: no character of a broken
// reference may join a number or a code.
std::string_view ConteudoCanonico(std::string_view conteudo, std::string& sala) {
    if (PrimeiraMarca(conteudo) == std::string_view::npos) return platform::TrimView(conteudo);
    sala.clear();
    if (!platform::AppendXmlText(conteudo, sala))
        throw platform::Exception("Valor inválido no XML: \"" + std::string(conteudo.substr(0, 80)) +
                                  "\" traz uma referência ou seção CDATA que o XML não admite");
    return platform::TrimView(sala);
}

// A text as the parser gave it with its CR LF pairs dropped, trimmed again:
// a pair is left only where a CR was written as a reference, since the
// parser reads every line end written as it is as LF.
void SemCRLF(std::string& texto) {
    if (texto.find("\r\n") == std::string::npos) return;
    texto = platform::Trim(platform::ReplaceAll(texto, "\r\n", ""));
}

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
            DecodificarTexto(conteudo, valor.Texto());
            return;
        case Familia::TextoBruto:
            valor.Texto().assign(platform::TrimView(conteudo));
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

namespace {

std::string_view ConteudoDe(const TCampoLido& campo) { return campo.estrutura.RawContent(campo.elemento); }

// A text field that holds elements (a reply that carries a document in its
// text) is its content as written: the elements are the text.
bool TextoComElementos(const TCampoLido& campo, TpcnTipoCampo tipo) {
    return kConversoes[static_cast<size_t>(tipo)].familia == Familia::Texto &&
           campo.estrutura.FirstChild(campo.elemento) != platform::XmlStructure::kNone;
}

// A content that is its own value: no markup, no reference, no CR, no white
// space at its ends (nearly every number and code).
bool ConteudoProprio(std::string_view conteudo) {
    return !conteudo.empty() && static_cast<unsigned char>(conteudo.front()) > ' ' &&
           static_cast<unsigned char>(conteudo.back()) > ' ' && PrimeiraMarca(conteudo) == std::string_view::npos;
}

// DecimalSimples of a field's content: read as one word (DecimalDaPalavra)
// when it has eight characters at most and eight of the document end with
// it, as a field's content nearly always does.
[[gnu::always_inline]] inline bool DecimalDoCampo(const TCampoLido& campo, uint64_t& numero, size_t& casas) {
    const platform::XmlStructure::Element& elemento = campo.estrutura[campo.elemento];
    const size_t n = elemento.contentEnd - elemento.contentStart;
    if (n - 1 < sizeof(uint64_t) && elemento.contentEnd >= sizeof(uint64_t))
        return DecimalDaPalavra(campo.estrutura.Text().data() + elemento.contentEnd, n, numero, casas);
    return DecimalSimples(ConteudoDe(campo), numero, casas);
}

// A decimal of the kind read from its content, 0 for none.
double DecimalOuZero(std::string_view conteudo, TpcnTipoCampo tipo, bool floatIsIntString) {
    return conteudo.empty() ? 0.0
                            : LerDecimal(conteudo, kConversoes[static_cast<size_t>(tipo)].casas, floatIsIntString);
}

// The readings of a field whose content is not its own value (markup,
// references, white space at its ends, a decimal in any other form), in
// functions of their own: the common case then runs in a frame that saves no
// registers and builds no room for a text.
[[gnu::noinline]] void LerTextoDoConteudo(const TCampoLido& campo, TpcnTipoCampo tipo, std::string& membro) {
    if (kConversoes[static_cast<size_t>(tipo)].familia == Familia::TextoBruto || TextoComElementos(campo, tipo)) {
        membro.assign(platform::TrimView(ConteudoDe(campo)));
        return;
    }
    DecodificarTexto(ConteudoDe(campo), membro);
    if (campo.semQuebrasCRLF) SemCRLF(membro);
}

[[gnu::noinline]] double RealDoConteudo(const TCampoLido& campo, TpcnTipoCampo tipo) {
    std::string sala;
    // The money a plain decimal would pass through gives back this very
    // double (DecimalComoMoeda).
    return DecimalOuZero(ConteudoCanonico(ConteudoDe(campo), sala), tipo, campo.floatIsIntString);
}

[[gnu::noinline]] platform::Currency MoedaDoConteudo(const TCampoLido& campo, TpcnTipoCampo tipo) {
    std::string sala;
    const std::string_view conteudo = ConteudoCanonico(ConteudoDe(campo), sala);
    platform::Currency moeda;
    if (!campo.floatIsIntString && DecimalComoMoeda(conteudo, moeda)) return moeda;
    return platform::Currency::FromDouble(DecimalOuZero(conteudo, tipo, campo.floatIsIntString));
}

}  // namespace

void LerCampo(const TCampoLido& campo, TpcnTipoCampo tipo, TValorCampo& valor, bool decimalComoMoeda) {
    if (decimalComoMoeda && !campo.floatIsIntString && TipoDecimal(tipo)) {
        uint64_t numero = 0;
        size_t casas = 0;
        platform::Currency moeda;
        if (DecimalDoCampo(campo, numero, casas) && DecimalComoMoeda(numero, casas, moeda)) {
            valor = moeda;
            return;
        }
    }
    if (TextoComElementos(campo, tipo)) {
        valor.Texto().assign(platform::TrimView(ConteudoDe(campo)));
        return;
    }
    // The upper-cased name serves only the error of a kind never read, which
    // this kind is not: a table's rows, read by the hundred per item, are
    // spared building it.
    ConverterConteudoCampo(tipo, {}, ConteudoDe(campo), campo.floatIsIntString, valor);
    if (campo.semQuebrasCRLF && kConversoes[static_cast<size_t>(tipo)].familia == Familia::Texto)
        SemCRLF(valor.Texto());
}

void LerTexto(const TCampoLido& campo, TpcnTipoCampo tipo, std::string& membro) {
    const std::string_view conteudo = ConteudoDe(campo);
    if (ConteudoProprio(conteudo)) {
        membro.assign(conteudo);
        return;
    }
    LerTextoDoConteudo(campo, tipo, membro);
}

void LerTextoCanonico(const TCampoLido& campo, std::string& membro) {
    const std::string_view conteudo = ConteudoDe(campo);
    if (ConteudoProprio(conteudo)) {
        membro.assign(conteudo);
        return;
    }
    std::string sala;
    membro.assign(ConteudoCanonico(conteudo, sala));
}

int32_t LerInteiro(const TCampoLido& campo) {
    std::string sala;
    return LerDigitos<int32_t>(ConteudoCanonico(ConteudoDe(campo), sala));
}

double LerReal(const TCampoLido& campo, TpcnTipoCampo tipo) {
    uint64_t numero = 0;
    size_t casas = 0;
    if (!campo.floatIsIntString && DecimalDoCampo(campo, numero, casas)) return DecimalComoReal(numero, casas);
    return RealDoConteudo(campo, tipo);
}

platform::Currency LerMoeda(const TCampoLido& campo, TpcnTipoCampo tipo) {
    uint64_t numero = 0;
    size_t casas = 0;
    platform::Currency moeda;
    if (!campo.floatIsIntString && DecimalDoCampo(campo, numero, casas) && DecimalComoMoeda(numero, casas, moeda))
        return moeda;
    return MoedaDoConteudo(campo, tipo);
}

bool TipoDecimal(TpcnTipoCampo tipo) { return kConversoes[static_cast<size_t>(tipo)].familia == Familia::Decimal; }

}  // namespace quorlen::common
