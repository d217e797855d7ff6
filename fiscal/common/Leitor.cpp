#include "fiscal/common/Leitor.h"

#include <iterator>

#include "fiscal/common/LeitorArquivo.h"
#include "fiscal/common/LeitorConversao.h"
#include "fiscal/common/XmlTexto.h"
#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::common {

TConversaoCampoLeitor ConversaoCampoLeitor;

namespace {

constexpr size_t npos = std::string_view::npos;

// A stretch of an indexed text. Its searches answer as find on the stretch
// would: the position, within the stretch, of the first "<" + name + end
// mark lying wholly inside it.
class Trecho {
public:
    Trecho(std::string_view texto, TIndiceTags& indice) : FTexto(texto), FInteiro(texto), FIndice(&indice) {}

    std::string_view Texto() const { return FTexto; }
    // Where the stretch starts in the whole text.
    size_t Inicio() const { return FBase; }

    Trecho Sub(size_t de, size_t n = npos) const {
        Trecho parte = *this;
        parte.FTexto = FTexto.substr(de, n);
        parte.FBase = FBase + de;
        return parte;
    }

    // The index lists the text's tags on demand, hence non-const through a
    // const stretch.
    size_t Buscar(std::string_view nome, char fim, bool semCaixa = false) const {
        const size_t p = FIndice->Buscar(FInteiro, nome, fim, semCaixa, FBase, FBase + FTexto.size());
        return p == npos ? npos : p - FBase;
    }

private:
    std::string_view FTexto;
    // The whole text indexed, and where the stretch starts in it.
    std::string_view FInteiro;
    size_t FBase = 0;
    TIndiceTags* FIndice;
};

// 1-based position in the Pascal manner: 0 when absent.
int Posicao(size_t p) {
    return p == npos ? 0 : static_cast<int>(p) + 1;
}

// Position of the attribute in the group from `de` on: the name itself when it
// already ends in "=", else the name followed by "=", or by a blank.
size_t BuscarAtributo(std::string_view grupo, const std::string& atributo, size_t de) {
    if (!atributo.empty() && atributo.back() == '=') return grupo.find(atributo, de);
    const size_t p = grupo.find(atributo + "=", de);
    return p != npos ? p : grupo.find(atributo + " ", de);
}

}  // namespace

void TLeitor::SetArquivo(std::string texto) {
    FArquivo = std::move(texto);
    FGeracao[0] = ++FContador;
    FRetomadas.clear();
}

bool TLeitor::CarregarArquivo(const std::filesystem::path& CaminhoArquivo) {
    SetArquivo(LerArquivoTextoLinhas(CaminhoArquivo));
    return true;
}

bool TLeitor::CarregarArquivo(std::istream& Stream) {
    SetArquivo(std::string((std::istreambuf_iterator<char>(Stream)), std::istreambuf_iterator<char>()));
    return true;
}

std::string_view TLeitor::TextoDoNivel(int nivel) const {
    return nivel == 0 ? std::string_view(FArquivo) : std::string_view(FNivel[nivel]);
}

const std::string& TLeitor::Nivel(int nivel) const {
    if (nivel < 0 || nivel > 10) throw platform::ERangeError();
    return nivel == 0 ? FArquivo : FNivel[nivel];
}

TIndiceTags& TLeitor::IndiceDoNivel(int nivel) {
    if (FGeracaoIndice[nivel] != FGeracao[nivel]) {
        FIndiceNivel[nivel].Reiniciar();
        FGeracaoIndice[nivel] = FGeracao[nivel];
    }
    return FIndiceNivel[nivel];
}

TIndiceTags& TLeitor::IndiceDoGrupo() {
    if (FNivelDoGrupo >= 0 && Grupo == FNivel[FNivelDoGrupo]) return IndiceDoNivel(FNivelDoGrupo);
    // Readers also search the whole document as the group.
    if (Grupo == FArquivo) return IndiceDoNivel(0);
    if (Grupo != FGrupoIndexado) {
        FGrupoIndexado = Grupo;
        FIndiceGrupo.Reiniciar();
    }
    return FIndiceGrupo;
}

std::string TLeitor::rExtrai(int nivel, const std::string& TagInicio, const std::string& TagFim, int item) {
    if (nivel < 1 || nivel > 10) throw platform::ERangeError();
    const std::string S = platform::Trim(TagInicio);
    const std::string T = platform::Trim(TagFim).empty() ? S : platform::Trim(TagFim);
    // The closing tag's name as the index lists it: "</T>" is "/T" ended by ">".
    const std::string fecha = "/" + T;
    TIndiceTags& indicePai = IndiceDoNivel(nivel - 1);
    const Trecho pai(TextoDoNivel(nivel - 1), indicePai);
    Grupo.clear();

    // Item k starts after the (k-1)-th closing tag; the place where the last
    // item read under the same parent started saves rescanning the ones before.
    Retomada& retomada = FRetomadas[{nivel, S, T}];
    if (retomada.geracaoPai != FGeracao[nivel - 1] || retomada.item > item || retomada.item == 0)
        retomada = Retomada{FGeracao[nivel - 1], 1, 0};
    const size_t tamanhoPai = pai.Texto().size();
    for (; retomada.item < item; ++retomada.item) {
        const size_t p = pai.Sub(retomada.inicio).Buscar(fecha, '>');
        retomada.inicio =
            std::min(p == npos ? retomada.inicio + T.size() + 2 : retomada.inicio + p + T.size() + 3, tamanhoPai);
    }

    Trecho texto = pai.Sub(retomada.inicio);
    size_t a = texto.Buscar(fecha, '>');
    if (a == npos) a = texto.Buscar(fecha, ':');
    texto = texto.Sub(0, Posicao(a) + T.size() + 3);

    size_t de = texto.Buscar(S, '>');
    if (de == npos) de = texto.Buscar(S, ' ');
    if (de == npos) de = texto.Buscar(S, ':');
    if (de == npos) return {};

    texto = texto.Sub(de);
    size_t b = texto.Buscar(fecha, '>');
    if (b == npos) b = texto.Buscar(fecha, ':');
    FNivel[nivel] = platform::TrimRight(texto.Texto().substr(0, Posicao(b) + T.size() + 2));
    FGeracao[nivel] = ++FContador;
    // The group is a stretch of its parent: its tags are the parent's.
    FIndiceNivel[nivel].MontarDeTrecho(indicePai, texto.Inicio(), FNivel[nivel].size());
    FGeracaoIndice[nivel] = FGeracao[nivel];
    FNivelDoGrupo = nivel;
    Grupo = FNivel[nivel];
    return FNivel[nivel];
}

std::string TLeitor::ConteudoDoCampo(const std::string& tag, const std::string& parada) {
    const Trecho grupo(Grupo, IndiceDoGrupo());
    const std::string fecha = "/" + tag;
    const int p = Posicao(grupo.Buscar(tag, '>', true));
    const int fim = Posicao(grupo.Buscar(fecha, '>', true));
    int q = fim;
    if (!parada.empty()) {
        q = Posicao(grupo.Buscar(parada, '>', true));
        if (q == 0) q = p;
    }
    if (q < p) return {};
    const int inicio = p > 0 ? p + static_cast<int>(tag.size()) + 2
                             : PosLast(">", std::string_view(Grupo).substr(0, static_cast<size_t>(q))) + 1;
    return platform::Trim(platform::Copy(Grupo, inicio, fim - inicio));
}

TValorCampo TLeitor::rCampo(TpcnTipoCampo Tipo, const std::string& TAG, const std::string& TAGparada) {
    const std::string tag = platform::UpperCaseAscii(platform::Trim(TAG));
    // Most reads have no stop tag.
    const std::string parada = TAGparada.empty() ? std::string() : platform::UpperCaseAscii(platform::Trim(TAGparada));
    const std::string conteudo = ConteudoDoCampo(tag, parada);
    bool tratado = false;
    TValorCampo resultado;
    if (ConversaoCampoLeitor) ConversaoCampoLeitor(Tipo, tag, conteudo, tratado, resultado);
    return tratado ? resultado : ConverterConteudoCampo(Tipo, tag, conteudo, FloatIsIntString);
}

std::string TLeitor::rCampoCNPJCPF(const std::string& TAGparada) {
    std::string resultado = rCampo(TpcnTipoCampo::tcStr, "CNPJ", TAGparada).AsString();
    if (platform::Trim(resultado).empty()) resultado = rCampo(TpcnTipoCampo::tcStr, "CPF", TAGparada).AsString();
    return resultado;
}

std::string TLeitor::rAtributo(const std::string& Atributo, const std::string& Tag) const {
    const std::string atributo = platform::Trim(Atributo);
    if (atributo.empty()) return {};
    const size_t a = Grupo.find(platform::Trim(Tag));
    const bool temTag = !platform::Trim(Tag).empty() && a != npos;
    size_t b = BuscarAtributo(Grupo, atributo, 0);
    if (temTag && (b == npos || b < a)) b = BuscarAtributo(Grupo, atributo, a);
    if (b == npos) return {};

    const std::string resto = platform::Trim(std::string_view(Grupo).substr(b + atributo.size()));
    const size_t aspas = resto.find_first_of("\"'");
    if (aspas == npos) return {};
    const std::string valor = platform::Trim(std::string_view(resto).substr(aspas + 1));
    const size_t fim = valor.find(resto[aspas]);
    if (fim == npos || fim == 0) return {};
    return DecodificarTextoXml(valor.substr(0, fim));
}

int TLeitor::PosLast(std::string_view SubStr, std::string_view S) {
    return platform::PosLast(SubStr, S);
}

void TLeitor::GroupStore() {
    FGroup.push_back(Grupo);
}

void TLeitor::GroupRestore(bool ARemoveLast) {
    if (FGroup.empty()) {
        Grupo = FArquivo;
        return;
    }
    Grupo = FGroup.back();
    if (ARemoveLast) FGroup.pop_back();
}

}  // namespace quorlen::common
