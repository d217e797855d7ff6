/*
 * Builds an XML document as one growing string and feeds the text form from the same calls. A
 * field is formatted into the shared FCampo, checked for presence and size, handed to the text
 * form and then written as an element, while problems become alert lines carrying the current
 * group path. Opening and closing groups keeps that path and the indentation level, so the two
 * must pair up in nesting order. Working buffers are reused from call to call, and NovoDocumento
 * clears what one document would leave to the next.
 */
#include "fiscal/common/escrita/Gerador.h"

#include <fstream>

#include "fiscal/common/escrita/GeradorFormato.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::common {

namespace {

constexpr std::string_view kCRLF = "\r\n";

// True when tag begins with one of the entries of a "|a|b|" list. Only an
// entry that begins with the tag's first letter can match, so the list is
// searched for that letter: every group's opening and closing asks this, and
// most tags share no first letter with any entry.
bool CorrespondeLista(std::string_view tag, std::string_view lista) {
    if (tag.empty()) return false;
    for (size_t inicio = lista.find(tag[0]); inicio != std::string_view::npos;
         inicio = lista.find(tag[0], inicio + 1)) {
        // An entry starts at the head of the list or right after a "|". For the tag "total" in
        // "|det|total|", the "t" that ends "det" is passed over and the one that opens "total" is
        // taken.
        if (inicio > 0 && lista[inicio - 1] != '|') continue;
        const size_t fim = std::min(lista.find('|', inicio), lista.size());
        // The length test refuses an empty entry, which a tag starting with "|" would find and
        // which every tag begins with.
        if (fim > inicio && tag.starts_with(lista.substr(inicio, fim - inicio))) return true;
    }
    return false;
}

// Where "<nome>" first stands in the group path, found without building it:
// every group's closing asks this.
size_t PosicaoDoGrupo(std::string_view caminho, std::string_view nome) {
    // Starting at 1 keeps caminho[p - 1] inside the path. The bracket on either side must match
    // too, so "prod" is not found in "<produto>".
    for (size_t p = caminho.find(nome, 1); p != std::string_view::npos; p = caminho.find(nome, p + 1)) {
        const size_t fim = p + nome.size();
        if (caminho[p - 1] == '<' && fim < caminho.size() && caminho[fim] == '>') return p - 1;
    }
    return std::string_view::npos;
}

// Whether a group's opening carries an attribute: name="value", or
// name= "value" as some callers write it.
bool ComAtributo(std::string_view tag) {
    for (size_t igual = tag.find('='); igual != std::string_view::npos; igual = tag.find('=', igual + 1)) {
        const std::string_view depois = tag.substr(igual + 1);
        if (depois.starts_with('"') || depois.starts_with(" \"")) return true;
    }
    return false;
}

}  // namespace

void TGerador::AnexarIndentacao() {
    if (!Opcoes.IdentarXML) return;
    const int brancos = Opcoes.TamanhoIdentacao * Opcoes.FNivelIdentacao;
    // The level can drop below zero through IgnorarTagIdentacao; without this test the cast to
    // size_t would turn a negative count into a huge one.
    if (brancos > 0) ArquivoFormatoXML.append(static_cast<size_t>(brancos), ' ');
}

// With a prefix the result points into FTagComPrefixo, so it holds only until the next call here
// or the next prefixed wGrupo. Without one it lives as long as the caller's tag.
std::string_view TGerador::TagComPrefixo(std::string_view tag) {
    tag = platform::TrimView(tag);
    if (Prefixo.empty()) return tag;
    FTagComPrefixo.assign(Prefixo).append(tag);
    return FTagComPrefixo;
}

// The text goes in as it stands, with no escaping or indentation, and even under SomenteValidar.
void TGerador::AnexarXml(std::string_view Texto) { ArquivoFormatoXML.append(Texto); }

void TGerador::wTexto(std::string_view Texto) { AnexarXml(Texto); }

void TGerador::wAlerta(std::string_view ID, std::string_view TAG, std::string_view Descricao, std::string_view Alerta) {
    if (platform::TrimView(Alerta).empty()) return;
    // Works on a copy, so the template survives for the next alert. With the default format, path
    // "<ide>", ID "B02" and tag "cUF", the line starts "TAG:<ide> ID:B02/cUF(".
    std::string linha = Opcoes.FormatoAlerta;
    linha = platform::ReplaceAll(linha, "%TAGNIVEL%", FTagNivel);
    linha = platform::ReplaceAll(linha, "%TAG%", TAG);
    linha = platform::ReplaceAll(linha, "%ID%", ID);
    linha = platform::ReplaceAll(linha, "%MSG%", Alerta);
    linha = platform::ReplaceAll(linha, "%DESCRICAO%", platform::TrimView(Descricao));
    ListaDeAlertas.push_back(std::move(linha));
}

// The layout goes too, so a text layout has to be loaded after this call. FInicioCopiaTXT holds
// line positions in the text form and must be emptied along with it.
void TGerador::NovoDocumento() {
    ArquivoFormatoXML.clear();
    ArquivoFormatoTXT.clear();
    LayoutArquivoTXT.clear();
    ListaDeAlertas.clear();
    Opcoes.FNivelIdentacao = 0;
    FTagNivel.clear();
    FIDNivel.clear();
    FInicioCopiaTXT.clear();
}

void TGerador::wGrupo(std::string_view TAG, std::string_view ID, bool Identar) {
    const bool fecha = !TAG.empty() && TAG[0] == '/';
    // The tag text: "/" + prefix + name when closing, prefix + name otherwise.
    std::string_view t = TAG;
    if (!Prefixo.empty()) {
        FTagComPrefixo.assign(fecha ? "/" : "").append(Prefixo).append(fecha ? TAG.substr(1) : TAG);
        t = FTagComPrefixo;
    }

    // Comes before the gtCampo below, which fills the newest records: the group's own copy has to
    // exist by then.
    gtNivel(ID);
    if (ComAtributo(t)) {
        // Positions count from 1, with 0 for not found. In det nItem="1" the blank is at 4, "=" at
        // 10 and the quotes at 11 and 13, which gives the name nItem and the value 1. Only the
        // first attribute reaches the text form.
        const int branco = platform::Pos(" ", t);
        const int igual = platform::Pos("=", t);
        const int aspas1 = platform::Pos("\"", t);
        const int aspas2 = platform::Pos("\"", t, aspas1 + 1);
        gtCampo(platform::Copy(t, branco + 1, igual - branco - 1),
                aspas2 > 0 ? platform::Copy(t, aspas1 + 1, aspas2 - aspas1 - 1) : std::string());
    }

    // The list is compared with the whole tag text, so an entry must include the prefix, and a
    // closing matches only an entry that begins with "/".
    if (!CorrespondeLista(t, IgnorarTagNivel)) {
        if (!fecha) {
            FTagNivel.append("<").append(t).append(">");
        } else {
            const std::string_view nome = t.substr(1);
            if (nome.substr(0, 3) == "det") {
                // The opening of such a group may be stored with its attribute, which the exact
                // search below would miss, so the path is cut from "<det" onwards: <total><det
                // nItem="1"><prod> becomes <total>.
                const size_t det = FTagNivel.find("<det");
                FTagNivel.resize(det == std::string::npos ? 0 : det);
            } else {
                const size_t p = PosicaoDoGrupo(FTagNivel, nome);
                // The 2 counts the brackets: closing "prod" in "<ide><prod>" erases six characters
                // and leaves "<ide>".
                if (p != std::string::npos) FTagNivel.erase(p, nome.size() + 2);
            }
        }
    }

    // A closing steps back before its line is indented and an opening steps forward after, so both
    // stand in the same column. With three blanks per level, a group at level 1 has its tags at 3
    // and its fields at 6.
    if (fecha && Identar) --Opcoes.FNivelIdentacao;
    if (CorrespondeLista(t, IgnorarTagIdentacao)) --Opcoes.FNivelIdentacao;

    AnexarIndentacao();
    AnexarXml("<");
    AnexarXml(t);
    AnexarXml(">");
    if (Opcoes.IdentarXML) AnexarXml(kCRLF);
    if (!fecha && Identar) ++Opcoes.FNivelIdentacao;
}

// Inlined into both callers: every field's writing goes through it, and out
// of line the call of nine arguments made writing a note some percent slower.
[[gnu::always_inline]] inline void TGerador::FormatarEConferir(TpcnTipoCampo Tipo, std::string_view id,
                                                               std::string_view tag, int min, int max, bool obrigatorio,
                                                               const TValorCampo& valor, std::string_view Descricao,
                                                               bool comValor) {
    // Copies, because FormatarCampo widens them for decimal kinds: a maximum of 15 becomes 16 to
    // make room for the separator.
    int lo = min;
    int hi = max;
    FormatarCampo(Tipo, valor, obrigatorio, Opcoes, lo, hi, FCampo);
    if (!FCampo.alerta.empty()) wAlerta(id, tag, Descricao, FCampo.alerta);

    static constexpr std::string_view kNenhumValor = "Nenhum valor informado";
    std::string_view msg;
    // A minimum of 0 lets a required field stay empty without an alert, as wCampoCNPJCPF relies
    // on.
    if (obrigatorio && FCampo.vazio && lo > 0) msg = kNenhumValor;
    const int tamanho = platform::LengthCP(FCampo.texto);
    // An empty text is never too short, only missing. The size is that of the formatted text,
    // before wCampo escapes it.
    if (tamanho > 0 && tamanho < lo && msg.empty()) msg = "Tamanho menor que o mínimo permitido";
    if (tamanho > hi) msg = "Tamanho maior que o máximo permitido";
    // The alert quotes the value as given, not its formatted text.
    if (comValor && !msg.empty() && msg != kNenhumValor && !FCampo.vazio)
        wAlerta(id, tag, Descricao, std::string(msg) + " [" + valor.AsString() + "]");
    else if (!msg.empty()) wAlerta(id, tag, Descricao, msg);
}

void TGerador::wCampo(TpcnTipoCampo Tipo, std::string_view ID, std::string_view TAG, int16_t min, int16_t max,
                      int16_t ocorrencias, const TValorCampo& valor, std::string_view Descricao, bool ParseTextoXML,
                      std::string_view Atributo) {
    // Leaves before formatting, so a skipped field raises neither alerts nor conversion errors.
    if (ocorrencias < 0) return;
    const bool obrigatorio = ocorrencias == 1;
    const std::string_view tag = TagComPrefixo(TAG);
    const std::string_view atributo = platform::TrimView(Atributo);
    FormatarEConferir(Tipo, platform::TrimView(ID), tag, min, max, obrigatorio, valor, Descricao, true);

    if (Opcoes.SomenteValidar) return;
    // An optional empty field is handed over as well, with empty content, hence the call before
    // the return below. The text form gets the value unescaped.
    gtCampo(tag, FCampo.vazio ? std::string_view() : std::string_view(FCampo.texto));
    if (FCampo.vazio && !obrigatorio) return;

    AnexarIndentacao();
    AnexarXml("<");
    AnexarXml(tag);
    if (!atributo.empty()) {
        AnexarXml(" ");
        AnexarXml(atributo);
    }
    // Only a required field gets here empty.
    if (FCampo.vazio) {
        if (Opcoes.TagVaziaNoFormatoResumido) {
            AnexarXml("/>");
        } else {
            AnexarXml("></");
            AnexarXml(tag);
            AnexarXml(">");
        }
    } else {
        AnexarXml(">");
        // With ParseTextoXML false the caller must supply text that is already valid XML content.
        if (ParseTextoXML)
            AnexarTextoXmlNormalizado(ArquivoFormatoXML, FRascunho, Opcoes.RetirarEspacos, FCampo.texto,
                                      Opcoes.RetirarAcentos, true, Opcoes.QuebraLinha);
        else AnexarXml(FCampo.texto);
        AnexarXml("</");
        AnexarXml(tag);
        AnexarXml(">");
    }
    if (Opcoes.IdentarXML) AnexarXml(kCRLF);
}

// Unlike wCampo, this names the tag without Prefixo, and a negative ocorrencias counts as optional
// instead of skipping the check.
void TGerador::ConferirAtributo(TpcnTipoCampo Tipo, std::string_view ID, std::string_view TAG, int16_t min, int16_t max,
                                int16_t ocorrencias, const TValorCampo& valor, std::string_view Descricao) {
    FormatarEConferir(Tipo, platform::TrimView(ID), platform::TrimView(TAG), min, max, ocorrencias == 1, valor,
                      Descricao, false);
}

bool TGerador::SalvarArquivo(const std::filesystem::path& CaminhoArquivo, TpcnFormatoGravacao FormatoGravacao) const {
    // Binary mode keeps the CR LF pairs as built on platforms that translate line ends.
    std::ofstream arquivo(CaminhoArquivo, std::ios::binary | std::ios::trunc);
    if (!arquivo) throw platform::Exception("Não foi possível criar o arquivo " + CaminhoArquivo.string());
    arquivo << (FormatoGravacao == TpcnFormatoGravacao::fgXML ? ArquivoFormatoXML : ArquivoFormatoTXT) << kCRLF;
    if (!arquivo) throw platform::Exception("Não foi possível gravar o arquivo " + CaminhoArquivo.string());
    return true;
}

}  // namespace quorlen::common
