/*
 * Cuts groups out of one XML document and reads fields of the current group. Text enters through
 * SetArquivo as level 0; rExtrai searches level nivel - 1, and Cortar stores the find as level
 * nivel and as Grupo, from which rCampo, rCampoCanonico and rAtributo read. Levels must therefore
 * be cut from the outside in. Elements are indices into the document's structure, with kNenhum for
 * none. FGeracao numbers each replacement of a level, which tells rExtrai whether the position
 * kept in FRetomadas still holds.
 */
#include "fiscal/common/leitura/Leitor.h"

#include <iterator>
#include <utility>

#include "fiscal/common/leitura/LeitorArquivo.h"
#include "fiscal/common/leitura/LeitorConversao.h"
#include "fiscal/common/leitura/LeitorElementos.h"
#include "platform/Exception.h"
#include "platform/Text.h"
#include "platform/XmlParse.h"

namespace quorlen::common {

// Installing one also changes the path of typed fields: Converter then passes on the element's raw
// content instead of letting LerCampo read the element.
TConversaoCampoLeitor ConversaoCampoLeitor;

namespace {

constexpr uint32_t kNenhum = TTextoLeitor::kNenhum;

// What rExtrai looks for: an element's name and the attributes it must have
// with those values, as XML parses them.
class Procura {
public:
    // With TagInicio det nItem="2", FNome is det and the one required attribute is nItem with the
    // value 2. FNome is a view into the caller's text, which must outlive this object.
    Procura(std::string_view TagInicio, std::string_view TagFim) {
        const std::string_view inicio = platform::TrimView(TagInicio);
        size_t fimDoNome = 0;
        while (fimDoNome < inicio.size() && !platform::IsXmlSpace(inicio[fimDoNome])) ++fimDoNome;
        FNome = inicio.substr(0, fimDoNome);
        const std::string_view fim = platform::TrimView(TagFim);
        if (!fim.empty() && fim != FNome) FNenhum = true;
        if (fimDoNome < inicio.size()) {
            // The attributes are read as a start tag holds them.
            FAbertura = "<" + std::string(inicio) + "/>";
            const platform::XmlStructure abertura(FAbertura);
            // Attributes that do not parse make a search that matches nothing, not an error.
            if (abertura.size() == 0) {
                FNenhum = true;
                return;
            }
            for (const auto& atributo : abertura.Attributes(0))
                FAtributos.emplace_back(atributo.name, abertura.AttributeValue(0, atributo.name));
        }
    }

    bool Nenhum() const { return FNenhum || FNome.empty(); }

    bool Aceita(const platform::XmlStructure& estrutura, uint32_t e) const {
        if (!estrutura.NameIs(e, FNome)) return false;
        // Presence is tested apart from the value, so a required empty value is not met by an
        // element that lacks the attribute.
        for (const auto& [nome, valor] : FAtributos)
            if (!estrutura.HasAttribute(e, nome) || estrutura.AttributeValue(e, nome) != valor) return false;
        return true;
    }

private:
    // A member rather than a local, so that the parsed text lives as long as the name views in
    // FAtributos.
    std::string FAbertura;
    std::string_view FNome;
    std::vector<std::pair<std::string_view, std::string>> FAtributos;
    bool FNenhum = false;
};

}  // namespace

namespace {

// Whether the text holds the words "<!DOCTYPE" anywhere, found by their rare
// "!": what a text must hold for a look at its structure to be worth it.
bool TrazPalavraDoctype(std::string_view texto) {
    // The test p > 0 protects the look back at the "<". A "!" at the very end is harmless, since
    // compare accepts a start equal to the size.
    for (size_t p = texto.find('!'); p != std::string_view::npos; p = texto.find('!', p + 1))
        if (p > 0 && texto[p - 1] == '<' && texto.compare(p + 1, 7, "DOCTYPE") == 0) return true;
    return false;
}

}  // namespace

void RecusarNaPorta(const TTextoLeitor& texto) {
    // Each would make the reader and a parser see two texts (a DOCTYPE's
    // entities, what follows a NUL): refused at the reader's door, as the
    // parser's door refuses them.
    platform::RefuseNul(texto.Texto());
    // The cheap word search comes first, so most texts need no look at their structure. TemDoctype
    // then decides, because the word may stand in a comment or a CDATA section.
    if (TrazPalavraDoctype(texto.Texto()) && texto.TemDoctype()) throw platform::XmlDoctypeRefused();
}

void TLeitor::SetArquivo(std::string texto) {
    // Checked as a local first, so an exception leaves level 0 and its generation untouched.
    TTextoLeitor documento(std::move(texto));
    RecusarNaPorta(documento);
    SetArquivo(documento);
}

void TLeitor::SetArquivo(const TTextoLeitor& texto) {
    // Only level 0 changes. Grupo, the deeper levels and the stored groups still belong to the
    // earlier text until they are cut or restored anew; the new generation stops level 1 from
    // resuming in the old document.
    FNivel[0] = texto;
    FGeracao[0] = ++FContador;
}

void TLeitor::SetElemento(const TTextoLeitor& elemento) {
    SetArquivo(elemento);
    // Unlike after SetArquivo alone, fields can be read at once, without a cut.
    Grupo = Arquivo();
}

bool TLeitor::CarregarArquivo(const std::filesystem::path& CaminhoArquivo) {
    SetArquivo(LerArquivoXmlLinhas(CaminhoArquivo));
    // Failures arrive as exceptions, so false is never returned.
    return true;
}

bool TLeitor::CarregarArquivo(std::istream& Stream) {
    // Takes the raw characters from the current position to the end, blanks and line breaks
    // included, and passes them through the door check of the string overload.
    SetArquivo(std::string((std::istreambuf_iterator<char>(Stream)), std::istreambuf_iterator<char>()));
    return true;
}

const TTextoLeitor& TLeitor::Nivel(int nivel) const {
    // Level 0 is allowed here, unlike in the cuts, which need a parent level.
    if (nivel < 0 || nivel > 10) throw platform::ERangeError();
    return FNivel[nivel];
}

const TTextoLeitor& TLeitor::rExtrai(int nivel, std::string_view TagInicio, std::string_view TagFim, int item) {
    if (nivel < 1 || nivel > 10) throw platform::ERangeError();
    const Procura procura(TagInicio, TagFim);
    const TTextoLeitor& pai = FNivel[nivel - 1];
    // Only Grupo is emptied; the level and its resume position stay as they were.
    if (procura.Nenhum()) return Grupo = TTextoLeitor();
    const TTextoLeitor::Faixa faixa = pai.Elementos();
    const platform::XmlStructure& estrutura = pai.Estrutura();
    // Zero and negative items count as the first.
    item = std::max(item, 1);

    // A list read entry by entry resumes after the entry cut last.
    Retomada& retomada = FRetomadas[nivel];
    std::string busca(platform::TrimView(TagInicio));
    // The NUL keeps the two names apart, so different pairs cannot join into the same search key.
    busca += '\0';
    busca += platform::TrimView(TagFim);
    int contados = 0;
    uint32_t e = faixa.primeiro;
    uint32_t achado = kNenhum;
    // Resuming needs the same parent text, the same search and an item not before the last one.
    // After item 2, a request for item 3 starts with contados 2 just past that element; a request
    // for item 2 again finds it without a search.
    if (retomada.geracaoPai == FGeracao[nivel - 1] && retomada.busca == busca && retomada.item <= item &&
        retomada.elemento != kNenhum) {
        contados = retomada.item;
        if (contados == item) achado = retomada.elemento;
        e = estrutura[retomada.elemento].after;
    }
    while (achado == kNenhum && e < faixa.fim) {
        if (!procura.Aceita(estrutura, e)) {
            // Moves on by one index and so enters the children of an element that does not match,
            // which lets a group be found at any depth.
            ++e;
            continue;
        }
        // An element inside one of the name is no entry of its own.
        if (++contados == item) {
            achado = e;
            break;
        }
        e = estrutura[e].after;
    }
    // A miss stores kNenhum, so the next search at this level starts from the beginning.
    retomada = {std::move(busca), FGeracao[nivel - 1], achado == kNenhum ? 0 : item, achado};
    return Cortar(nivel, achado);
}

const TTextoLeitor& TLeitor::Cortar(int nivel, uint32_t elemento) {
    // Checked before the element, so a wrong level raises even when there is nothing to cut.
    if (nivel < 1 || nivel > 10) throw platform::ERangeError();
    // Nothing cut leaves the level as it was.
    if (elemento == kNenhum) return Grupo = TTextoLeitor();
    FNivel[nivel].TornarElemento(FNivel[nivel - 1], elemento);
    // Makes the resume position of the level below stale. This level's own stays valid, as it
    // depends on the parent's generation.
    FGeracao[nivel] = ++FContador;
    Grupo = FNivel[nivel];
    return Grupo;
}

TValorCampo TLeitor::Converter(TpcnTipoCampo Tipo, std::string_view tag, std::string_view conteudo) const {
    if (ConversaoCampoLeitor) {
        bool tratado = false;
        TValorCampo resultado;
        // The hook gets the content trimmed, and is asked for absent fields too, with empty
        // content.
        ConversaoCampoLeitor(Tipo, std::string(tag), std::string(platform::TrimView(conteudo)), tratado, resultado);
        if (tratado) return resultado;
    }
    return ConverterConteudoCampo(Tipo, tag, conteudo, FloatIsIntString);
}

TValorCampo TLeitor::Converter(TpcnTipoCampo Tipo, std::string_view tag, uint32_t elemento) const {
    // Only the conversions by name take the tag; a typed field read from
    // its element never does.
    if (elemento == kNenhum)
        return Converter(Tipo, platform::UpperCaseAscii(platform::TrimView(tag)), std::string_view());
    // The element is an index into Grupo's structure, so it must come from the document Grupo
    // belongs to.
    if (ConversaoCampoLeitor || !TipoConvertido(Tipo))
        return Converter(Tipo, platform::UpperCaseAscii(platform::TrimView(tag)),
                         Grupo.Estrutura().RawContent(elemento));
    TValorCampo valor;
    LerCampo({Grupo.Estrutura(), elemento, FloatIsIntString, SemQuebrasCRLF}, Tipo, valor);
    return valor;
}

TValorCampo TLeitor::rCampo(TpcnTipoCampo Tipo, std::string_view TAG, std::string_view TAGparada) {
    uint32_t e = PrimeiroCampo(Grupo, platform::TrimView(TAG));
    if (e != kNenhum && !platform::TrimView(TAGparada).empty()) {
        const uint32_t parada = PrimeiroCampo(Grupo, platform::TrimView(TAGparada));
        // Relies on kNenhum comparing above any real index: an absent TAGparada then never hides
        // the field.
        if (parada < e) e = kNenhum;
    }
    return Converter(Tipo, TAG, e);
}

TValorCampo TLeitor::rCampo(TpcnTipoCampo Tipo, std::string_view TAG, uint32_t elemento) {
    return Converter(Tipo, TAG, elemento);
}

std::string TLeitor::rCampoCanonico(std::string_view TAG, std::string_view TAGparada) {
    uint32_t e = PrimeiroCampo(Grupo, platform::TrimView(TAG));
    if (e != kNenhum && !platform::TrimView(TAGparada).empty()) {
        const uint32_t parada = PrimeiroCampo(Grupo, platform::TrimView(TAGparada));
        if (parada < e) e = kNenhum;
    }
    std::string valor;
    // Does not pass through Converter, so the hook is not asked, and neither FloatIsIntString nor
    // SemQuebrasCRLF is handed on.
    if (e != kNenhum) LerTextoCanonico({Grupo.Estrutura(), e}, valor);
    return valor;
}

std::string TLeitor::rCampoCNPJCPF(std::string_view TAGparada) {
    std::string resultado = rCampoCanonico("CNPJ", TAGparada);
    // TAGparada limits both searches, so a CPF after it is not picked up either.
    if (platform::TrimView(resultado).empty()) resultado = rCampoCanonico("CPF", TAGparada);
    return resultado;
}

std::string TLeitor::rAtributo(std::string_view Atributo, std::string_view Tag) const {
    std::string_view atributo = platform::TrimView(Atributo);
    // Removed before the split at the blank, so "det nItem=" and "det nItem" both give the tag det
    // and the attribute nItem.
    if (!atributo.empty() && atributo.back() == '=')
        atributo = platform::TrimView(atributo.substr(0, atributo.size() - 1));
    // "Element name": the attribute of the first element of that name.
    std::string_view tag = platform::TrimView(Tag);
    const size_t branco = atributo.find_first_of(" \t\r\n");
    const bool doElemento = branco != std::string_view::npos;
    if (doElemento) {
        // An element named inside Atributo takes the place of the Tag argument.
        tag = atributo.substr(0, branco);
        atributo = platform::TrimView(atributo.substr(branco));
    }
    if (!tag.empty() && tag.front() == '<') tag.remove_prefix(1);
    if (atributo.empty()) return {};
    const TTextoLeitor::Faixa faixa = Grupo.Elementos();
    const platform::XmlStructure& estrutura = Grupo.Estrutura();
    uint32_t e = faixa.primeiro;
    if (!tag.empty()) {
        e = estrutura.FirstNamed(faixa.primeiro, faixa.fim, tag);
        // In this form only the first element of the name is asked; the search does not go on to
        // later ones.
        if (doElemento) return e == kNenhum ? std::string() : platform::Trim(estrutura.AttributeValue(e, atributo));
        // A Tag not found in the group falls back to searching from the group's start.
        if (e == kNenhum) e = faixa.primeiro;
    }
    for (; e < faixa.fim; ++e)
        if (estrutura.HasAttribute(e, atributo)) return platform::Trim(estrutura.AttributeValue(e, atributo));
    return {};
}

int TLeitor::PosLast(std::string_view SubStr, std::string_view S) { return platform::PosLast(SubStr, S); }

// Pairs with GroupRestore around cuts that move Grupo away from the group being read.
void TLeitor::GroupStore() { FGroup.push_back(Grupo); }

void TLeitor::GroupRestore(bool ARemoveLast) {
    if (FGroup.empty()) {
        Grupo = FNivel[0];
        return;
    }
    // Only Grupo comes back. The levels keep their latest cuts, so a following rExtrai still
    // searches whatever level nivel - 1 holds now.
    Grupo = FGroup.back();
    if (ARemoveLast) FGroup.pop_back();
}

}  // namespace quorlen::common
