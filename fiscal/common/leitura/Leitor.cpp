#include "fiscal/common/leitura/Leitor.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "fiscal/common/leitura/LeitorArquivo.h"
#include "fiscal/common/leitura/LeitorConversao.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "platform/Exception.h"
#include "platform/ScratchText.h"
#include "platform/Text.h"
#include "platform/XmlMarkup.h"
#include "platform/XmlParse.h"

namespace quorlen::common {

TConversaoCampoLeitor ConversaoCampoLeitor;

namespace {

constexpr size_t npos = std::string_view::npos;

// A tag's trimmed name (upper-cased for the case-blind field search), behind
// a "/": the closing tag's name is then a stretch of the same text.
class NomeDeTag {
public:
    NomeDeTag(std::string_view tag, bool maiusculo) : FTexto(tag.size() + 1) {
        FTexto[0] = '/';
        if (!maiusculo) {
            tag.copy(FTexto.data() + 1, tag.size());
            return;
        }
        for (size_t i = 0; i < tag.size(); ++i) FTexto[i + 1] = platform::UpperAscii(tag[i]);
    }

    std::string_view Nome() const { return FTexto.View().substr(1); }
    std::string_view Fechamento() const { return FTexto.View(); }

private:
    platform::ScratchText FTexto;
};

// Position of the first "<" + nome that a start tag's end or white space
// follows: "<S>" first, then "<S" and white space, then "<S:" (a prefix).
size_t BuscarInicio(const TTextoLeitor& texto, std::string_view nome, size_t de, size_t ate) {
    size_t p = texto.BuscarTag(nome, '>', false, de, ate);
    if (p == npos) p = texto.BuscarTag(nome, TIndiceTags::kQualquerBranco, false, de, ate);
    return p != npos ? p : texto.BuscarTag(nome, ':', false, de, ate);
}

// Whether "<" + nome stands somewhere in [de, ate) of the text with room for
// an end mark after it, as any start tag BuscarInicio finds there must: the
// few characters a group without a closing tag may start in are read once,
// rather than searched for each end mark.
bool PodeComecarEm(std::string_view texto, std::string_view nome, size_t de, size_t ate) {
    for (size_t p = de; p + nome.size() + 2 <= ate; ++p)
        if (texto[p] == '<' && texto.compare(p + 1, nome.size(), nome) == 0) return true;
    return false;
}

// Whether position p of the text lies in a start tag, past its "<": the last
// tag opened before p is no end tag and has not closed by then.
bool DentroDeAbertura(const TTextoLeitor& texto, size_t p) {
    const size_t menor = texto.UltimoAntes('<', p);
    if (menor == npos || texto.Texto()[menor + 1] == '/') return false;
    const size_t fim = platform::TagEnd(texto.Texto(), menor + 1);
    return fim == npos || fim > p;
}

// Position of the first occurrence of nome in a start tag, from `de` on,
// followed by a character that segue accepts (any, when segue is null).
size_t BuscarSeguidoDe(const TTextoLeitor& texto, std::string_view nome, bool (*segue)(char), size_t de) {
    for (size_t p = texto.Buscar(nome, de); p != npos; p = texto.Buscar(nome, p + 1)) {
        const size_t depois = p + nome.size();
        if (segue != nullptr && (depois >= texto.size() || !segue(texto.Texto()[depois]))) continue;
        if (DentroDeAbertura(texto, p)) return p;
    }
    return npos;
}

bool Igual(char c) { return c == '='; }

// Position of the attribute in the group's start tags from `de` on: the name
// itself when it already ends in "=", else the name followed by "=", or by
// the white space XML allows around an attribute's "=".
size_t BuscarAtributo(const TTextoLeitor& grupo, std::string_view atributo, size_t de) {
    if (atributo.back() == '=') return BuscarSeguidoDe(grupo, atributo, nullptr, de);
    const size_t p = BuscarSeguidoDe(grupo, atributo, Igual, de);
    return p != npos ? p : BuscarSeguidoDe(grupo, atributo, platform::IsXmlSpace, de);
}

// The attribute's place in the group's own start tag, as BuscarAtributo
// finds it there; npos when that tag does not settle it (the search then
// goes on through the group). The tag must be a listed one at the group's
// start, none of whose characters is a "<": then no opaque stretch holds
// any of them, and an attribute found in it, followed by "=" (by anything,
// for a name that ends in "="), is the first the search would accept.
size_t AtributoDaAbertura(const TTextoLeitor& grupo, std::string_view atributo) {
    std::span<const TIndiceTags::Entrada> tags;
    size_t inicio = 0;
    const std::string_view texto = grupo.Texto();
    if (!grupo.Tags(tags, inicio) || tags.empty() || tags.front().posicao != inicio || texto.size() < 2 ||
        texto[1] == '/')
        return npos;
    const size_t fim = texto.find('>', 1);
    if (fim == npos) return npos;
    const std::string_view abertura = texto.substr(0, fim);
    if (abertura.find('<', 1) != npos) return npos;
    const bool comIgual = atributo.back() == '=';
    for (size_t p = abertura.find(atributo); p != npos; p = abertura.find(atributo, p + 1)) {
        const size_t depois = p + atributo.size();
        if (comIgual) return p;
        if (depois < abertura.size() && abertura[depois] == '=') return p;
    }
    return npos;
}

// The first of the two characters in the text, npos when it holds neither.
size_t PrimeiroDe(std::string_view texto, char a, char b) {
    for (size_t i = 0; i < texto.size(); ++i)
        if (texto[i] == a || texto[i] == b) return i;
    return npos;
}

// Where the item after one searched from `inicio` starts in `pai`: after the
// closing tag `f` that ended the search, or past the item's name when there
// was none.
size_t InicioDoSeguinte(const TTextoLeitor& pai, const TTextoLeitor::Fechamento& f, size_t inicio, size_t nome) {
    return std::min(f.posicao == npos ? inicio + nome + 2 : f.posicao + f.tamanho, pai.size());
}

}  // namespace

void RecusarNaPorta(const TTextoLeitor& texto) {
    // Each would make the reader and a parser see two texts (a DOCTYPE's
    // entities, what follows a NUL): refused at the reader's door, as the
    // parser's door refuses them. Only a text that holds the words is scanned
    // for a DOCTYPE.
    platform::RefuseNul(texto.Texto());
    if (TIndiceTags::TrazPalavraDoctype(texto.Texto()) && texto.TemDoctype()) throw platform::XmlDoctypeRefused();
}

void TLeitor::SetArquivo(std::string texto) {
    TTextoLeitor documento(std::move(texto));
    RecusarNaPorta(documento);
    SetArquivo(documento);
}

void TLeitor::SetArquivo(const TTextoLeitor& texto) {
    FNivel[0] = texto;
    FGeracao[0] = ++FContador;
}

void TLeitor::SetElemento(const TTextoLeitor& elemento) {
    SetArquivo(elemento);
    Grupo = Arquivo();
}

bool TLeitor::CarregarArquivo(const std::filesystem::path& CaminhoArquivo) {
    SetArquivo(LerArquivoTextoLinhas(CaminhoArquivo));
    return true;
}

bool TLeitor::CarregarArquivo(std::istream& Stream) {
    SetArquivo(std::string((std::istreambuf_iterator<char>(Stream)), std::istreambuf_iterator<char>()));
    return true;
}

const TTextoLeitor& TLeitor::Nivel(int nivel) const {
    if (nivel < 0 || nivel > 10) throw platform::ERangeError();
    return FNivel[nivel];
}

size_t TLeitor::InicioDoItem(int nivel, std::string_view S, std::string_view T, std::string_view fecha, int item,
                             Retomada*& usada) {
    usada = nullptr;
    if (item <= 1) return 0;
    std::vector<Retomada>& retomadas = FRetomadas[nivel];
    const unsigned long geracaoPai = FGeracao[nivel - 1];
    // The pair's own place, else one left over from an earlier parent text.
    auto retomada = std::find_if(retomadas.begin(), retomadas.end(),
                                 [&](const Retomada& r) { return r.inicioTag == S && r.fimTag == T; });
    if (retomada == retomadas.end())
        retomada = std::find_if(retomadas.begin(), retomadas.end(),
                                [&](const Retomada& r) { return r.geracaoPai != geracaoPai; });
    if (retomada == retomadas.end()) retomada = retomadas.insert(retomadas.end(), Retomada{});
    if (!retomada->Da(S, T, geracaoPai) || retomada->item > item) {
        retomada->inicioTag = S;
        retomada->fimTag = T;
        retomada->geracaoPai = geracaoPai;
        retomada->item = 1;
        retomada->inicio = 0;
        retomada->proximo = npos;
    }
    // Item k starts after the (k-1)-th closing tag.
    const TTextoLeitor& pai = FNivel[nivel - 1];
    for (; retomada->item < item; ++retomada->item) {
        if (retomada->proximo == npos) {
            retomada->proximo = InicioDoSeguinte(pai, pai.BuscarFechamento(fecha, false, true, retomada->inicio),
                                                 retomada->inicio, T.size());
        }
        retomada->inicio = retomada->proximo;
        retomada->proximo = npos;
    }
    usada = &*retomada;
    return retomada->inicio;
}

const TTextoLeitor& TLeitor::rExtrai(int nivel, std::string_view TagInicio, std::string_view TagFim, int item) {
    if (nivel < 1 || nivel > 10) throw platform::ERangeError();
    const std::string_view S = platform::TrimView(TagInicio);
    const std::string_view tagFim = platform::TrimView(TagFim);
    const NomeDeTag fim(tagFim.empty() ? S : tagFim, false);
    const std::string_view T = fim.Nome();
    const TTextoLeitor& pai = FNivel[nivel - 1];

    // The text searched runs from the item's start through its first closing tag.
    Retomada* retomada = nullptr;
    const size_t inicio = InicioDoItem(nivel, S, T, fim.Fechamento(), item, retomada);
    const TTextoLeitor::Fechamento a = pai.BuscarFechamento(fim.Fechamento(), false, true, inicio);
    if (retomada != nullptr) retomada->proximo = InicioDoSeguinte(pai, a, inicio, T.size());
    const size_t ate = std::min(a.posicao == npos ? inicio + T.size() + 3 : a.posicao + a.tamanho + 1, pai.size());

    const size_t de =
        a.posicao == npos && !PodeComecarEm(pai.Texto(), S, inicio, ate) ? npos : BuscarInicio(pai, S, inicio, ate);
    if (de == npos) {
        Grupo = TTextoLeitor();
        return Grupo;
    }
    // The first closing tag from the item's start is the first from the
    // group's start too, when it lies after it.
    const TTextoLeitor::Fechamento b =
        a.posicao != npos && a.posicao >= de ? a : pai.BuscarFechamento(fim.Fechamento(), false, true, de, ate);
    return Cortar(nivel, de, std::min(b.posicao == npos ? T.size() + 2 : b.posicao - de + b.tamanho, ate - de));
}

const TTextoLeitor& TLeitor::Cortar(int nivel, size_t de, size_t n) {
    if (nivel < 1 || nivel > 10) throw platform::ERangeError();
    const TTextoLeitor& pai = FNivel[nivel - 1];
    const std::string_view grupo = platform::TrimRightView(pai.Texto().substr(std::min(de, pai.size()), n));
    FNivel[nivel].TornarTrecho(pai, de, grupo.size());
    FGeracao[nivel] = ++FContador;
    Grupo = FNivel[nivel];
    return Grupo;
}

TValorCampo TLeitor::Converter(TpcnTipoCampo Tipo, std::string_view tag, std::string_view conteudo) const {
    if (ConversaoCampoLeitor) {
        bool tratado = false;
        TValorCampo resultado;
        ConversaoCampoLeitor(Tipo, std::string(tag), std::string(conteudo), tratado, resultado);
        if (tratado) return resultado;
    }
    return ConverterConteudoCampo(Tipo, tag, conteudo, FloatIsIntString);
}

TValorCampo TLeitor::rCampo(TpcnTipoCampo Tipo, std::string_view TAG, std::string_view TAGparada) {
    const NomeDeTag tag(platform::TrimView(TAG), true);
    const NomeDeTag parada(platform::TrimView(TAGparada), true);
    std::string sala;
    // Without its closing tag a field has no content, wherever it would
    // start: the fields a reader asks for and a document lacks, most of them,
    // cost this one search.
    const size_t fechamento = Grupo.BuscarFechamento(tag.Fechamento(), true, false).posicao;
    if (fechamento == npos) return Converter(Tipo, tag.Nome(), {});
    const size_t abertura = Grupo.BuscarTag(tag.Nome(), '>', true);
    size_t q = fechamento;
    if (!parada.Nome().empty()) {
        q = Grupo.BuscarTag(parada.Nome(), '>', true);
        if (q == npos) q = abertura;
    }
    return Converter(Tipo, tag.Nome(), ConteudoDoCampo(Grupo, tag.Nome().size(), abertura, fechamento, q, sala));
}

TValorCampo TLeitor::rCampo(TpcnTipoCampo Tipo, std::string_view TAG, const TMarcasDoCampo& marcas) {
    TValorCampo valor;
    if (!ConversaoCampoLeitor && TipoConvertido(Tipo)) {
        LerCampoMarcado(Grupo, Tipo, TAG, marcas, FloatIsIntString, valor);
        return valor;
    }
    const std::string_view nome = platform::TrimView(TAG);
    std::string sala;
    const std::string_view conteudo =
        ConteudoDoCampo(Grupo, nome.size(), marcas.abertura, marcas.fechamento, marcas.fechamento, sala);
    const NomeDeTag tag(nome, true);
    return Converter(Tipo, tag.Nome(), conteudo);
}

std::string TLeitor::rCampoCanonico(std::string_view TAG, std::string_view TAGparada) {
    std::string valor;
    LerTextoCanonico(rCampo(TpcnTipoCampo::tcEsp, TAG, TAGparada).AsString(), valor);
    return valor;
}

std::string TLeitor::rCampoCNPJCPF(std::string_view TAGparada) {
    std::string resultado = rCampoCanonico("CNPJ", TAGparada);
    if (platform::TrimView(resultado).empty()) resultado = rCampoCanonico("CPF", TAGparada);
    return resultado;
}

std::string TLeitor::rAtributo(std::string_view Atributo, std::string_view Tag) const {
    const std::string_view atributo = platform::TrimView(Atributo);
    if (atributo.empty()) return {};
    const std::string_view tag = platform::TrimView(Tag);
    const size_t a = tag.empty() ? npos : Grupo.Buscar(tag);
    const bool temTag = a != npos;
    // An attribute is nearly always asked of the group's own start tag,
    // read there without a search of the group.
    size_t b = tag.empty() ? AtributoDaAbertura(Grupo, atributo) : npos;
    if (b == npos) b = BuscarAtributo(Grupo, atributo, 0);
    if (temTag && (b == npos || b < a)) b = BuscarAtributo(Grupo, atributo, a);
    if (b == npos) return {};

    const std::string_view grupo = Grupo.Texto();
    const std::string_view resto = platform::TrimView(grupo.substr(b + atributo.size()));
    const size_t aspas = PrimeiroDe(resto, '"', '\'');
    if (aspas == npos) return {};
    const std::string_view valor = platform::TrimView(resto.substr(aspas + 1));
    const size_t fim = valor.find(resto[aspas]);
    if (fim == npos || fim == 0) return {};
    // A value with no reference and no CDATA section (nearly every one)
    // decodes to itself, trimmed: taken as it stands.
    const std::string_view escrito = valor.substr(0, fim);
    if (PrimeiroDe(escrito, '&', '<') == npos) return std::string(platform::TrimView(escrito));
    return DecodificarTextoXml(escrito);
}

int TLeitor::PosLast(std::string_view SubStr, std::string_view S) { return platform::PosLast(SubStr, S); }

void TLeitor::GroupStore() { FGroup.push_back(Grupo); }

void TLeitor::GroupRestore(bool ARemoveLast) {
    if (FGroup.empty()) {
        Grupo = FNivel[0];
        return;
    }
    Grupo = FGroup.back();
    if (ARemoveLast) FGroup.pop_back();
}

}  // namespace quorlen::common
