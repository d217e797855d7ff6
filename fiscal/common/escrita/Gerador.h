#pragma once
// TGerador: the field-level XML text writer under the document writers that
// build their XML as text. A writer opens and closes groups with wGrupo, writes
// each field with wCampo (formatted by its kind, checked for presence and size)
// and appends ready-made text with wTexto. Content problems never raise: they
// become lines of ListaDeAlertas, and the owner takes an empty list as success.
// The same calls fill a pipe-separated text form when a layout is loaded in
// LayoutArquivoTXT (gtNivel, gtCampo, gtAjustarRegistros).
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/xml/XmlTextoValor.h"

namespace quorlen::common {

enum class TpcnFormatoGravacao { fgXML, fgTXT };

struct TGeradorOpcoes {
    char DecimalChar = '.';
    // Check and record alerts, write nothing.
    bool SomenteValidar = false;
    // Indent elements and end each line with CR LF.
    bool IdentarXML = false;
    // Collapse runs of blanks in escaped text.
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    // Current indentation level, kept by wGrupo.
    int FNivelIdentacao = 0;
    // Blanks per indentation level.
    int TamanhoIdentacao = 3;
    // Whole decimal values are written without decimals.
    bool SuprimirDecimais = false;
    // An empty required element is written "<tag/>" rather than "<tag></tag>".
    bool TagVaziaNoFormatoResumido = true;
    std::string FormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
    // What line breaks become in escaped text.
    std::string QuebraLinha;
};

// One field formatted by its kind (GeradorFormato.h).
struct TCampoFormatado {
    std::string texto;
    // The field counts as not given.
    bool vazio = false;
    // An alert the formatting itself raises ("Conteúdo inválido", decimals).
    std::string alerta;
};

class TGerador {
public:
    TGerador() = default;

    // The XML built so far; the owner clears it before a document.
    std::string ArquivoFormatoXML;
    // The text-layout output.
    std::string ArquivoFormatoTXT;
    // The text-layout record templates; empty unless the owner loads a layout.
    std::vector<std::string> LayoutArquivoTXT;
    // The alert lines in the order raised; the owner clears it before a document.
    std::vector<std::string> ListaDeAlertas;
    TGeradorOpcoes Opcoes;
    // Namespace prefix put before every tag name.
    std::string Prefixo;
    // "|entry|entry|": tags beginning with an entry never enter the group path.
    std::string IgnorarTagNivel;
    // "|entry|entry|": tags beginning with an entry step the indentation back.
    std::string IgnorarTagIdentacao;

    // The group path of %TAGNIVEL%: "<tag>" of each open group, outermost first.
    const std::string& TagNivel() const { return FTagNivel; }
    // The ID of the last group opened or closed, upper-cased.
    const std::string& IDNivel() const { return FIDNivel; }
    // Places the following fields in the text-layout records of group ID again
    // (after a sub-group), without copying its records anew.
    void DefinirIDNivel(std::string_view ID);

    // Starts a document afresh: no output, alerts, layout, group path or
    // indentation left from an earlier one; the settings stay.
    void NovoDocumento();

    // A TAG beginning with "/" closes the group.
    void wGrupo(std::string_view TAG, std::string_view ID = "", bool Identar = true);
    // ocorrencias: 1 required, 0 optional, negative skips the field entirely.
    void wCampo(TpcnTipoCampo Tipo, std::string_view ID, std::string_view TAG, int16_t min, int16_t max,
                int16_t ocorrencias, const TValorCampo& valor, std::string_view Descricao = "",
                bool ParseTextoXML = true, std::string_view Atributo = "");
    // A value of a group's start tag (an attribute), checked as wCampo checks
    // a field of the same columns: the alerts of its kind, presence and size,
    // which name no value, as the layouts give a start tag's. Writes nothing:
    // the value goes out with its group's opening.
    void ConferirAtributo(TpcnTipoCampo Tipo, std::string_view ID, std::string_view TAG, int16_t min, int16_t max,
                          int16_t ocorrencias, const TValorCampo& valor, std::string_view Descricao = "");
    // A "CNPJ" or a "CPF" element chosen by the number of digits.
    void wCampoCNPJCPF(const std::string& ID1, const std::string& ID2, const std::string& CNPJCPF,
                       bool obrigatorio = true, bool PreencheZeros = true);
    void wCampoCNPJ(const std::string& ID, const std::string& CNPJ, int cPais, bool obrigatorio);
    void wCampoCPF(const std::string& ID, const std::string& CPF, int cPais, bool obrigatorio);
    // Records nothing when Alerta is blank.
    void wAlerta(std::string_view ID, std::string_view TAG, std::string_view Descricao, std::string_view Alerta);
    void wTexto(std::string_view Texto);
    void AnexarXml(std::string_view Texto);
    // Writes the XML (fgXML) or the text form (fgTXT) followed by CR LF, as UTF-8.
    bool SalvarArquivo(const std::filesystem::path& CaminhoArquivo,
                       TpcnFormatoGravacao FormatoGravacao = TpcnFormatoGravacao::fgXML) const;

    // Text-layout form: copies the records of group ID when it opens or closes.
    void gtNivel(std::string_view ID);
    // Puts a field's formatted value in place of its placeholder in the newest records.
    void gtCampo(std::string_view Tag, std::string_view ConteudoProcessado);
    // The final pass: drops untouched records, empties unfilled placeholders,
    // puts ID in place of "^ID^" and strips the group IDs.
    void gtAjustarRegistros(const std::string& ID);

private:
    // wCampoCNPJ and wCampoCPF: the same rule for either document.
    void wCampoDocumento(const std::string& ID, const std::string& TAG, const std::string& documento, int16_t tamanho,
                         const std::string& Descricao, int cPais, bool obrigatorio, bool (*valido)(std::string_view));
    // Formats the value into FCampo by its kind and raises the alerts of its
    // kind, presence and size; a size's alert names the value when comValor.
    void FormatarEConferir(TpcnTipoCampo Tipo, std::string_view id, std::string_view tag, int min, int max,
                           bool obrigatorio, const TValorCampo& valor, std::string_view Descricao, bool comValor);
    void AnexarIndentacao();
    // Prefixo + the trimmed tag, as a stretch of the tag itself when there is
    // no prefix, else of FTagComPrefixo.
    std::string_view TagComPrefixo(std::string_view tag);

    std::string FTagNivel;
    std::string FIDNivel;
    // Per group ID, the line of the text form where its newest copy begins: a
    // field fills only that copy, never an earlier item's record that left the
    // same field unwritten.
    std::map<std::string, size_t> FInicioCopiaTXT;
    // Kept from one field to the next, so that writing a field allocates
    // nothing once they have grown.
    std::string FTagComPrefixo;
    TCampoFormatado FCampo;
    std::string FRascunho;
};

}  // namespace quorlen::common
