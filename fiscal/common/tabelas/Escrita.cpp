/*
 * Writes the groups of Subgrupo rows whose tables have no owner's specials, working through
 * untyped object pointers and the functions held in the rows. EscreverSubgrupo has the row's
 * objects picked out one by one, and each is opened, walked row by row and closed. A row that is
 * itself a group leads back into EscreverSubgrupo, with the current object as the parent.
 * Attribute values are gathered before the opening, since a start tag goes out in one call.
 */
#include "fiscal/common/tabelas/Escrita.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fiscal/common/escrita/GeradorFormato.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "platform/Text.h"

namespace quorlen::common::tabelas::escrita {

namespace {

// The group's object opened with the row's tag and ID and its table's
// attribute rows.
void AbrirObjeto(common::TGerador& gerador, const tabelas::Colunas& grupo, const tabelas::GrupoFilho& filho,
                 const void* objeto, const Leiaute& leiaute) {
    if (!filho.comAtributos) {
        AbrirGrupo(gerador, grupo.tag, grupo.ID);
        return;
    }
    AtributosDoGrupo atributos;
    for (const tabelas::LinhaDeSubgrupo& linha : filho.linhas) {
        const tabelas::Colunas& colunas = *linha.colunas;
        // The same test as in EscreverObjeto, so an attribute is offered to the start tag exactly
        // when its row is later checked. The value is read only once the row's condition holds.
        if (!colunas.atributo || !leiaute.Escreve(colunas) || (linha.quando != nullptr && !linha.quando(objeto)))
            continue;
        atributos.Incluir(gerador.Opcoes, colunas, linha.valor(objeto));
    }
    AbrirGrupo(gerador, grupo.tag, grupo.ID, atributos.Lista());
}

// The group's object opened, its table's rows, closed.
void EscreverObjeto(common::TGerador& gerador, const tabelas::Colunas& grupo, const tabelas::GrupoFilho& filho,
                    const void* objeto, const Leiaute& leiaute) {
    AbrirObjeto(gerador, grupo, filho, objeto, leiaute);
    for (const tabelas::LinhaDeSubgrupo& linha : filho.linhas) {
        const tabelas::Colunas& colunas = *linha.colunas;
        if (!leiaute.Escreve(colunas) || (linha.quando != nullptr && !linha.quando(objeto))) continue;
        if (linha.membro == TipoMembro::Grupo) {
            EscreverSubgrupo(gerador, colunas, linha.maximo, *linha.filho, linha.presenteSe, objeto, leiaute);
        } else if (linha.membro == TipoMembro::CNPJouCPF) {
            gerador.wCampoCNPJCPF(std::string(colunas.ID), std::string(linha.idCPF), linha.valor(objeto).AsString(),
                                  colunas.ocorrencias == 1);
        } else if (colunas.atributo) {
            ConferirAtributo(gerador, colunas, linha.valor(objeto));
        } else if (colunas.percentual) {
            // A copy of the columns is changed, not the table's row: with the default form the
            // rate goes out as tcDe2, sizes 1 to 5.
            EscreverValor(gerador, ComoPercentual(colunas, leiaute.percentual), linha.valor(objeto));
        } else {
            EscreverValor(gerador, colunas, linha.valor(objeto));
        }
    }
    FecharGrupo(gerador, grupo.tag);
}

}  // namespace

void AtributosDoGrupo::Incluir(const common::TGeradorOpcoes& opcoes, const tabelas::Colunas& linha,
                               const common::TValorCampo& valor) {
    // Tested before the value is looked at: with four attributes held, a fifth call throws even
    // for an optional empty value.
    if (quantos_ == kMaximo) throw std::logic_error("atributos demais numa abertura de grupo");
    const bool obrigatorio = linha.ocorrencias == 1;
    int minimo = linha.min;
    int maximo = linha.max;
    common::TCampoFormatado formatado;
    common::FormatarCampo(linha.tipo, valor, obrigatorio, opcoes, minimo, maximo, formatado);
    if (formatado.vazio && !obrigatorio) return;
    // The layouts write a text of a start tag as given, its blanks kept
    // unless the row trims it, which the formatting of its kind does.
    const bool comoDado = linha.tipo == common::TpcnTipoCampo::tcStr && !linha.aparado;
    valores_[quantos_] = comoDado ? valor.AsString() : std::move(formatado.texto);
    // The view points into valores_, so the text is stored first, and the list holds only while
    // this object stays alive and in place.
    atributos_[quantos_] = {platform::TrimView(linha.tag), valores_[quantos_]};
    ++quantos_;
}

// The list must not be empty, as the text form reads its first entry; AbrirGrupo sends an empty
// one straight to wGrupo.
void AbrirGrupoComAtributos(common::TGerador& gerador, std::string_view tag, std::string_view ID,
                            std::span<const AtributoDoGrupo> atributos) {
    std::string abertura(tag);
    for (const AtributoDoGrupo& atributo : atributos) {
        abertura.append(" ").append(atributo.nome).append("=\"");
        AnexarEntidadesXml(abertura, atributo.valor);
        abertura.append("\"");
    }
    if (gerador.LayoutArquivoTXT.empty()) {
        gerador.wGrupo(abertura, ID);
        return;
    }
    // The text form would take the first value from the start tag, escaped.
    gerador.gtNivel(ID);
    gerador.gtCampo(atributos.front().nome, atributos.front().valor);
    // With the layout swapped out, wGrupo finds it empty and adds nothing to the text form; the
    // second swap gives it back for the groups that follow.
    std::vector<std::string> layout;
    std::swap(layout, gerador.LayoutArquivoTXT);
    gerador.wGrupo(abertura, ID);
    std::swap(layout, gerador.LayoutArquivoTXT);
}

void AlertaAcimaDoMaximo(common::TGerador& gerador, int maximo, std::string_view ID, std::string_view tag,
                         std::string_view descricao) {
    gerador.wAlerta(ID, tag, descricao,
                    "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(maximo));
}

void EscreverSubgrupo(common::TGerador& gerador, const tabelas::Colunas& grupo, int maximo,
                      const tabelas::GrupoFilho& filho, bool (*presenteSe)(const void*), const void* pai,
                      const Leiaute& leiaute) {
    // For a list, presenteSe is not asked: three entries with a maximo of 2 give three whole
    // groups and one alert, and an empty list gives no group.
    ObjetosDoSubgrupo(gerador, grupo, maximo, filho, presenteSe, pai,
                      [&](const void* objeto) { EscreverObjeto(gerador, grupo, filho, objeto, leiaute); });
}

}  // namespace quorlen::common::tabelas::escrita
