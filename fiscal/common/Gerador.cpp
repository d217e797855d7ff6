/*
 * Builds a document's XML by appending to ArquivoFormatoXML: wGrupo writes the opening and closing
 * tags, wCampo one element with its value. They share the depth in Opcoes.FNivelIdentacao, which
 * wGrupo moves, and the group path in FTagNivel, which wAlerta puts into its messages.
 * FormatarCampo supplies the value's text; a length outside the limits adds an alert, yet the
 * field is still written. NovoDocumento has to run between documents, or text, alerts and depth
 * carry over.
 */
#include "fiscal/common/Gerador.h"

#include <fstream>

#include "fiscal/common/GeradorFormato.h"
#include "fiscal/common/XmlTexto.h"
#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::common {

namespace {

constexpr std::string_view kCRLF = "\r\n";

// True when tag begins with one of the entries of a "|a|b|" list.
bool CorrespondeLista(std::string_view tag, std::string_view lista) {
    size_t inicio = 0;
    while (inicio <= lista.size()) {
        const size_t fim = std::min(lista.find('|', inicio), lista.size());
        const std::string_view entrada = lista.substr(inicio, fim - inicio);
        // A prefix is enough: the entry "det" also matches "detPag". Empty entries, such as the
        // one before the first bar, are skipped because they would match everything.
        if (!entrada.empty() && tag.substr(0, entrada.size()) == entrada) return true;
        inicio = fim + 1;
    }
    return false;
}

}  // namespace

std::string TGerador::Indentacao() const {
    if (!Opcoes.IdentarXML) return {};
    const int brancos = Opcoes.TamanhoIdentacao * Opcoes.FNivelIdentacao;
    // The depth can fall below zero, which must not reach the string's size.
    return std::string(brancos > 0 ? static_cast<size_t>(brancos) : 0, ' ');
}

void TGerador::AnexarXml(std::string_view Texto) {
    ArquivoFormatoXML.append(Texto);
}

void TGerador::wTexto(std::string_view Texto) {
    AnexarXml(Texto);
}

void TGerador::wAlerta(const std::string& ID, const std::string& TAG, const std::string& Descricao,
                       const std::string& Alerta) {
    // A blank alert adds nothing, so wCampo can pass its message on without testing it.
    if (platform::Trim(Alerta).empty()) return;
    std::string linha = Opcoes.FormatoAlerta;
    linha = platform::ReplaceAll(linha, "%TAGNIVEL%", FTagNivel);
    linha = platform::ReplaceAll(linha, "%TAG%", TAG);
    linha = platform::ReplaceAll(linha, "%ID%", ID);
    linha = platform::ReplaceAll(linha, "%MSG%", Alerta);
    linha = platform::ReplaceAll(linha, "%DESCRICAO%", platform::Trim(Descricao));
    ListaDeAlertas.push_back(std::move(linha));
}

// Clears what belongs to one document; Prefixo, the ignore lists and the options other than the
// depth stay as they are.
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

void TGerador::wGrupo(const std::string& TAG, const std::string& ID, bool Identar) {
    const bool fecha = !TAG.empty() && TAG[0] == '/';
    // The prefix goes after the slash, so a closing tag still starts with "/" when it is compared
    // with the ignore lists.
    const std::string t = fecha ? "/" + Prefixo + TAG.substr(1) : Prefixo + TAG;

    gtNivel(ID);
    // The first attribute inside TAG is also handed to gtCampo. In infNFe versao="4.00" the blank
    // is at 7, "=" at 14 and the quotes at 15 and 20, which gives versao and 4.00.
    if (platform::Pos("=\"", t) > 0 || platform::Pos("= \"", t) > 0) {
        const int branco = platform::Pos(" ", t);
        const int igual = platform::Pos("=", t);
        const int aspas1 = platform::Pos("\"", t);
        const int aspas2 = platform::Pos("\"", t, aspas1 + 1);
        gtCampo(platform::Copy(t, branco + 1, igual - branco - 1),
                aspas2 > 0 ? platform::Copy(t, aspas1 + 1, aspas2 - aspas1 - 1) : std::string());
    }

    if (!CorrespondeLista(t, IgnorarTagNivel)) {
        if (!fecha) {
            FTagNivel += "<" + t + ">";
        } else {
            const std::string nome = t.substr(1);
            // An opening det tag may carry attributes, which a search for "<det>" would miss, so
            // the path is cut from the first "<det" on.
            if (nome.rfind("det", 0) == 0) {
                const int det = platform::Pos("<det", FTagNivel);
                FTagNivel = det > 0 ? FTagNivel.substr(0, static_cast<size_t>(det - 1)) : std::string();
            } else {
                const size_t p = FTagNivel.find("<" + nome + ">");
                if (p != std::string::npos) FTagNivel.erase(p, nome.size() + 2);
            }
        }
    }

    // A closing tag steps back before it is written and an opening one steps in afterwards, so the
    // pair lines up.
    if (fecha && Identar) --Opcoes.FNivelIdentacao;
    if (CorrespondeLista(t, IgnorarTagIdentacao)) --Opcoes.FNivelIdentacao;

    AnexarXml(Indentacao() + "<" + t + ">" + (Opcoes.IdentarXML ? std::string(kCRLF) : std::string()));
    if (!fecha && Identar) ++Opcoes.FNivelIdentacao;
}

void TGerador::wCampo(TpcnTipoCampo Tipo, const std::string& ID, const std::string& TAG, int16_t min, int16_t max,
                      int16_t ocorrencias, const TValorCampo& valor, const std::string& Descricao, bool ParseTextoXML,
                      const std::string& Atributo) {
    // Negative means do not write, 1 means required; other counts are treated as optional.
    if (ocorrencias < 0) return;
    const bool obrigatorio = ocorrencias == 1;
    const std::string id = platform::Trim(ID);
    const std::string tag = Prefixo + platform::Trim(TAG);
    std::string atributo = platform::Trim(Atributo);
    int lo = min;
    int hi = max;

    // lo and hi are copies because decimal kinds widen them for the separator, and the checks
    // below need the widened limits.
    const TCampoFormatado campo = FormatarCampo(Tipo, valor, obrigatorio, Opcoes, lo, hi);
    if (!campo.alerta.empty()) wAlerta(id, tag, Descricao, campo.alerta);

    static const std::string kNenhumValor = "Nenhum valor informado";
    std::string msg;
    if (obrigatorio && campo.vazio && lo > 0) msg = kNenhumValor;
    // Counted in code points, so an accented letter is one character, and before the XML
    // normalization further down.
    const int tamanho = platform::LengthCP(campo.texto);
    if (tamanho > 0 && tamanho < lo && msg.empty()) msg = "Tamanho menor que o mínimo permitido";
    if (tamanho > hi) msg = "Tamanho maior que o máximo permitido";
    if (!msg.empty() && msg != kNenhumValor && !campo.vazio) msg += " [" + valor.AsString() + "]";
    wAlerta(id, tag, Descricao, msg);

    // Validation alone has gathered its alerts by now and writes no text.
    if (Opcoes.SomenteValidar) return;
    gtCampo(tag, campo.vazio ? std::string() : campo.texto);
    if (!atributo.empty()) atributo = " " + atributo;

    const std::string fimLinha = Opcoes.IdentarXML ? std::string(kCRLF) : std::string();
    if (campo.vazio) {
        // An empty optional field leaves no element; an empty required one keeps its tag.
        if (!obrigatorio) return;
        AnexarXml(Indentacao() + "<" + tag + atributo +
                  (Opcoes.TagVaziaNoFormatoResumido ? "/>" : "></" + tag + ">") + fimLinha);
        return;
    }
    const std::string conteudo =
        ParseTextoXML
            ? NormalizarTextoXml(Opcoes.RetirarEspacos, campo.texto, Opcoes.RetirarAcentos, true, Opcoes.QuebraLinha)
            : campo.texto;
    AnexarXml(Indentacao() + "<" + tag + atributo + ">" + conteudo + "</" + tag + ">" + fimLinha);
}

bool TGerador::SalvarArquivo(const std::filesystem::path& CaminhoArquivo, TpcnFormatoGravacao FormatoGravacao) const {
    // Binary mode keeps the line ends as built on platforms that would translate them.
    std::ofstream arquivo(CaminhoArquivo, std::ios::binary | std::ios::trunc);
    if (!arquivo) throw platform::Exception("Não foi possível criar o arquivo " + CaminhoArquivo.string());
    arquivo << (FormatoGravacao == TpcnFormatoGravacao::fgXML ? ArquivoFormatoXML : ArquivoFormatoTXT) << kCRLF;
    if (!arquivo) throw platform::Exception("Não foi possível gravar o arquivo " + CaminhoArquivo.string());
    return true;
}

}  // namespace quorlen::common
