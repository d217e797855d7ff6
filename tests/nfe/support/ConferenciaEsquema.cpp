/*
 * Compares field-table rows, already reduced to LinhaConferida, with what EsquemaNFe reads from
 * the schema, and returns the disagreements as Divergencia values. Conferir handles one group: it
 * pairs children with rows by name, then looks for rows left over, then compares attributes.
 * ConferirComSubgrupos repeats that down the child groups, and ConferirTabelas over a list of
 * tables, dropping repeats. The Conferencia helper writes into the vector Conferir returns, so
 * findings come out in the order the checks run.
 */
#include "tests/nfe/support/ConferenciaEsquema.h"

#include <algorithm>
#include <string_view>

#include "fiscal/common/tabelas/Subgrupo.h"

namespace quorlen::test {

using namespace common::tabelas;

namespace {

using common::TpcnTipoCampo;

// The decimals each decimal kind writes.
constexpr struct {
    TpcnTipoCampo tipo;
    int decimais;
} kDecimais[] = {
    {TpcnTipoCampo::tcDe1, 1}, {TpcnTipoCampo::tcDe2, 2}, {TpcnTipoCampo::tcDe3, 3},
    {TpcnTipoCampo::tcDe4, 4}, {TpcnTipoCampo::tcDe5, 5}, {TpcnTipoCampo::tcDe6, 6},
    {TpcnTipoCampo::tcDe7, 7}, {TpcnTipoCampo::tcDe8, 8}, {TpcnTipoCampo::tcDe10, 10},
};

// -1 for a kind that is no decimal.
int DecimaisDoTipo(TpcnTipoCampo tipo) {
    for (const auto& linha : kDecimais)
        if (linha.tipo == tipo) return linha.decimais;
    return -1;
}

// An upper bound at or past kSemLimite prints as an asterisk: 1 with no limit gives 1-*, while 2
// and 2 give 2-2.
std::string Faixa(int minimo, int maximo) {
    return std::to_string(minimo) + "-" + (maximo >= kSemLimite ? std::string("*") : std::to_string(maximo));
}

class Conferencia {
public:
    Conferencia(const std::string& grupo, std::vector<Divergencia>& saida) : grupo_(grupo), saida_(saida) {}

    void Anotar(const std::string& tag, const std::string& aspecto, const std::string& detalhe) {
        saida_.push_back({grupo_, tag, aspecto, detalhe});
    }

    void Campo(const LinhaConferida& linha, const ElementoDoEsquema& elemento) {
        const TamanhoNoEsquema& t = elemento.tamanho;
        const int decimais = DecimaisDoTipo(linha.tipo);
        if (decimais < 0) {
            if (linha.min != t.minimo || linha.max != t.maximo)
                Anotar(linha.tag, "tamanho",
                       Faixa(linha.min, linha.max) + " na tabela, " + Faixa(t.minimo, t.maximo) + " no esquema");
            return;
        }
        if (!t.decimal) {
            Anotar(linha.tag, "tamanho", "decimal na tabela, não no esquema");
            return;
        }
        if (decimais < t.decimaisMinimo || decimais > t.decimaisMaximo)
            Anotar(
                linha.tag, "decimais",
                std::to_string(decimais) + " na tabela, " + Faixa(t.decimaisMinimo, t.decimaisMaximo) + " no esquema");
        // A decimal row counts digits without the separator. With 13 integer digits and tcDe2 the
        // row must say 1 to 15, although the longest text has 16 characters.
        if (linha.min != 1 || linha.max != t.inteiros + decimais)
            Anotar(linha.tag, "tamanho",
                   Faixa(linha.min, linha.max) + " dígitos na tabela, 1-" + std::to_string(t.inteiros + decimais) +
                       " no esquema");
    }

    void Par(const LinhaConferida& linha, const ElementoDoEsquema& elemento, const ElementoDoEsquema* cpf) {
        // With the kinds crossed, occurrence and sizes have nothing to be compared with, so this
        // one finding ends the pair.
        if (linha.grupo != elemento.grupo) {
            Anotar(linha.tag, "tipo",
                   linha.grupo ? "grupo na tabela, campo no esquema" : "campo na tabela, grupo no esquema");
            return;
        }
        // A row that takes CNPJ or CPF stands for a whole choice. Juntar marks each branch of such
        // a choice optional, so the obligation has to come from escolhaObrigatoria.
        Ocorrencia(linha, linha.cnpjOuCpf ? elemento.escolhaObrigatoria || elemento.obrigatorio : elemento.obrigatorio);
        if (linha.maximo != elemento.maximoOcorrencias)
            Anotar(
                linha.tag, "repetição",
                std::to_string(linha.maximo) + " na tabela, " + Faixa(1, elemento.maximoOcorrencias) + " no esquema");
        if (linha.grupo) return;
        // A CNPJ-or-CPF row carries two exact lengths in its limits, not a range: max is compared
        // with the CNPJ's longest text and min with the CPF's, as in 14 and 11. Without a CPF
        // beside the CNPJ the row is reported too.
        if (!linha.cnpjOuCpf) {
            Campo(linha, elemento);
        } else if (cpf == nullptr || linha.max != elemento.tamanho.maximo || linha.min != cpf->tamanho.maximo) {
            Anotar(linha.tag, "tamanho",
                   "CNPJ e CPF de " + std::to_string(linha.max) + " e " + std::to_string(linha.min) +
                       " dígitos na tabela");
        }
    }

    // The attribute rows against the group's attributes.
    void Atributos(const std::vector<LinhaConferida>& linhas, const std::vector<ElementoDoEsquema>& atributos) {
        // Two passes: from the attributes to the rows, which also compares the pairs, then from
        // the rows back, which finds those with no attribute. Order is not compared here.
        for (const ElementoDoEsquema& atributo : atributos) {
            const auto linha = std::find_if(linhas.begin(), linhas.end(), [&](const LinhaConferida& l) {
                return l.em400 && l.atributo && l.tag == atributo.nome;
            });
            if (linha == linhas.end()) {
                Anotar(atributo.nome, "atributo", "no esquema, sem linha na tabela");
                continue;
            }
            Ocorrencia(*linha, atributo.obrigatorio);
            Campo(*linha, atributo);
        }
        for (const LinhaConferida& linha : linhas) {
            if (!linha.em400 || !linha.atributo) continue;
            if (std::none_of(atributos.begin(), atributos.end(),
                             [&](const ElementoDoEsquema& atributo) { return atributo.nome == linha.tag; }))
                Anotar(linha.tag, "atributo", "na tabela, fora do esquema");
        }
    }

private:
    void Ocorrencia(const LinhaConferida& linha, bool obrigatorio) {
        if (linha.obrigatoria != obrigatorio)
            Anotar(linha.tag, "ocorrência",
                   std::string(linha.obrigatoria ? "obrigatória" : "opcional") + " na tabela, " +
                       (obrigatorio ? "obrigatória" : "opcional") + " no esquema");
    }

    const std::string& grupo_;
    std::vector<Divergencia>& saida_;
};

// The text is the same whether a parent's row or the group's own table runs into the missing
// group; ConferirTabelas relies on that equality to keep one, and ForaDoPacote on the aspect.
Divergencia GrupoForaDoPacote(const std::string& caminho) {
    return {caminho, "", "grupo", "na tabela, fora do pacote"};
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const Divergencia& d) {
    os << d.grupo;
    if (!d.tag.empty()) os << "/" << d.tag;
    return os << ": " << d.aspecto << ", " << d.detalhe;
}

std::vector<Divergencia> Conferir(const EsquemaNFe& esquema, const std::string& grupo,
                                  const std::vector<LinhaConferida>& linhas) {
    // Has to come first, since Filhos and Atributos throw for a group the schema lacks.
    if (!esquema.TemGrupo(grupo)) return {GrupoForaDoPacote(grupo)};
    std::vector<Divergencia> divergencias;
    Conferencia conferencia(grupo, divergencias);
    const std::vector<ElementoDoEsquema> filhos = esquema.Filhos(grupo);
    std::vector<bool> usada(linhas.size(), false);
    size_t ultima = 0;
    for (size_t e = 0; e < filhos.size(); ++e) {
        const ElementoDoEsquema& elemento = filhos[e];
        // Takes the first row of that tag. A second one with the same tag stays unmarked in usada
        // and is reported below as left over.
        const auto linha = std::find_if(linhas.begin(), linhas.end(), [&](const LinhaConferida& l) {
            return l.em400 && !l.atributo && l.tag == elemento.nome;
        });
        if (linha == linhas.end()) {
            // The CPF of a CNPJ-or-CPF row is the CNPJ's alternative.
            const bool daLinhaAnterior = elemento.nome == "CPF" && e > 0 && filhos[e - 1].nome == "CNPJ";
            if (!daLinhaAnterior) conferencia.Anotar(elemento.nome, "linha", "no esquema, sem linha na tabela");
            continue;
        }
        const size_t posicao = static_cast<size_t>(linha - linhas.begin());
        usada[posicao] = true;
        // Elements arrive in schema order, so the row positions should not fall. For elements A,
        // B, C and rows A, C, B the positions are 0, 2, 1, and C is noted; ultima stays at 2, as
        // it keeps the furthest row reached.
        if (posicao < ultima)
            conferencia.Anotar(linha->tag, "ordem", "antes de uma linha que o esquema põe antes dela");
        ultima = std::max(ultima, posicao);
        const bool comCPF = linha->cnpjOuCpf && e + 1 < filhos.size() && filhos[e + 1].nome == "CPF";
        conferencia.Par(*linha, elemento, comCPF ? &filhos[e + 1] : nullptr);
    }
    for (size_t i = 0; i < linhas.size(); ++i) {
        if (!linhas[i].em400 || linhas[i].atributo || usada[i]) continue;
        // A group row is reported by its full path and without a tag, the same form its own table
        // would give.
        if (linhas[i].grupo) {
            divergencias.push_back(GrupoForaDoPacote(grupo + "/" + linhas[i].tag));
        } else {
            conferencia.Anotar(linhas[i].tag, "linha", "na tabela, fora do esquema");
        }
    }
    conferencia.Atributos(linhas, esquema.Atributos(grupo));
    return divergencias;
}

std::vector<LinhaConferida> Descrever(const GrupoFilho& filho) {
    std::vector<LinhaConferida> descritas;
    for (const LinhaDeSubgrupo& linha : filho.linhas) {
        const Colunas& c = *linha.colunas;
        const bool grupo = linha.membro == TipoMembro::Grupo;
        // Filled by position, in the order of LinhaConferida's fields, so the two have to change
        // together.
        descritas.push_back({std::string(c.tag), c.tipo, c.min, c.max, c.ocorrencias == 1 && linha.quando == nullptr,
                             linha.membro == TipoMembro::CNPJouCPF, grupo, linha.maximo, c.versoes.Atende(4.00),
                             linha.filho, c.atributo});
    }
    return descritas;
}

std::vector<Divergencia> ConferirComSubgrupos(const EsquemaNFe& esquema, const std::string& grupo,
                                              const std::vector<LinhaConferida>& linhas) {
    // The group's own findings come first, then those of its children in row order; the recursion
    // ends at rows with no child group or with one the schema lacks.
    std::vector<Divergencia> divergencias = Conferir(esquema, grupo, linhas);
    for (const LinhaConferida& linha : linhas) {
        const std::string caminho = grupo + "/" + linha.tag;
        if (linha.filho == nullptr || !esquema.TemGrupo(caminho)) continue;
        const std::vector<Divergencia> doFilho = ConferirComSubgrupos(esquema, caminho, Descrever(*linha.filho));
        divergencias.insert(divergencias.end(), doFilho.begin(), doFilho.end());
    }
    return divergencias;
}

std::vector<Divergencia> ConferirTabelas(const EsquemaNFe& esquema, std::span<const TabelaDoGrupo> tabelas) {
    std::vector<Divergencia> todas;
    for (const TabelaDoGrupo& tabela : tabelas) {
        // A group reached both through its parent and through its own table yields equal findings,
        // so each is kept once, in the order first met.
        for (const Divergencia& d : ConferirComSubgrupos(esquema, tabela.grupo, tabela.linhas()))
            if (std::find(todas.begin(), todas.end(), d) == todas.end()) todas.push_back(d);
    }
    return todas;
}

bool ForaDoPacote(const Divergencia& d, std::span<const char* const> caminhos) {
    // The slash keeps a path from covering a longer name: ide covers ide/gExemplo but not a group
    // called ideX.
    return d.aspecto == "grupo" && std::any_of(caminhos.begin(), caminhos.end(), [&](std::string_view caminho) {
               return d.grupo == caminho || (d.grupo.starts_with(caminho) && d.grupo[caminho.size()] == '/');
           });
}

}  // namespace quorlen::test
