#pragma once
// Every field TNFeR takes into the note from the signed element against
// libxml2's tree of the same text, by the map of the note (MapaDaNota.h).
//
// The signed element is the first infNFe in document order. A group is the
// first child of its name of its parent group's element, a list every child
// of its name (the items those before infNFe's first total), and a field the
// group's element itself or the first of its descendants named as the row
// whatever the case of its letters, as the reader's pass finds fields; an
// attribute row is the group element's attribute. A field the group lacks
// is the empty value of its kind. For each row the layout reads, the tree's
// text of the field (references and CDATA sections the characters they
// stand for, trimmed) is stored into the member the reader filled, as the
// reader stores what it reads: a text, a code, a CNPJ or CPF as the text
// itself (in an item without the CR LF pairs the layout drops from its
// texts), any other kind through the field reader's conversion of that very
// text. What the member holds then must be what the reader left in it. A
// list must hold one entry per element. Passed over: a text field holding
// elements (its text is then the markup as written, by design), the groups
// the reader leaves unread (MapaDaNota.h says which), and a group that is
// absent.
#include <libxml/tree.h>

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/common/leitura/LeitorConversao.h"
#include "fiscal/common/tabelas/Subgrupo.h"
#include "fiscal/nfe/leitura/NFeR.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "fuzz/Alvo.h"
#include "fuzz/ArvoreXml.h"
#include "fuzz/MapaDaNota.h"
#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::fuzz {

namespace valores {

using common::TpcnTipoCampo;
using common::TValorCampo;
using common::tabelas::TipoMembro;

[[noreturn]] inline void Diferenca(const std::string& caminho, std::string_view naArvore, std::string_view lido) {
    std::fprintf(stderr, "fuzz: %s: the tree's signed infNFe gives \"%.*s\", the reader took \"%.*s\"\n",
                 caminho.c_str(), static_cast<int>(naArvore.size()), naArvore.data(), static_cast<int>(lido.size()),
                 lido.data());
    Falhar("the NF-e reader takes every field the tree holds in the signed element");
}

// A text as the tree's text of the field would be written in a document,
// for the field reader's conversion to read back.
inline std::string Escrito(std::string_view texto) {
    std::string escrito;
    for (const char c : texto) {
        if (c == '&') escrito += "&amp;";
        else if (c == '<') escrito += "&lt;";
        else if (c == '\r') escrito += "&#13;";
        else escrito += c;
    }
    return escrito;
}

// The text a text row reads, trimmed: in the items without the CR LF pairs,
// which the layout drops there from the texts of elements it decodes (not
// from codes, nor from attributes).
inline std::string TextoLido(const LinhaDeSubgrupo& linha, std::string_view texto, bool itens) {
    std::string lido = platform::Trim(texto);
    const bool decodificado = linha.membro == TipoMembro::Texto && !linha.colunas->atributo &&
                              linha.colunas->TipoLido() == TpcnTipoCampo::tcStr;
    if (itens && decodificado && lido.find("\r\n") != std::string::npos)
        lido = platform::Trim(platform::ReplaceAll(lido, "\r\n", ""));
    return lido;
}

// The rows read as the text itself: texts, codes of a text kind, CNPJs and CPFs.
inline bool ValorEhOTexto(const LinhaDeSubgrupo& linha) {
    const bool textual = linha.membro == TipoMembro::Texto || linha.membro == TipoMembro::Codigo ||
                         linha.membro == TipoMembro::CNPJouCPF;
    return textual && common::TipoDeTexto(linha.colunas->TipoLido());
}

// The tree's text of a row in the group's element; nothing for a text field
// holding elements.
inline std::optional<std::string> TextoDaLinha(const LinhaDeSubgrupo& linha, const xmlNode* grupo) {
    const std::string_view tag = platform::TrimView(linha.colunas->tag);
    if (linha.colunas->atributo) return platform::Trim(Atributo(grupo, tag).value_or(""));
    if (linha.membro == TipoMembro::CNPJouCPF) {
        const xmlNode* cnpj = CampoNomeado(grupo, "CNPJ");
        const std::string numero = cnpj == nullptr ? "" : platform::Trim(TextoDoNo(cnpj));
        if (!numero.empty()) return numero;
        const xmlNode* cpf = CampoNomeado(grupo, "CPF");
        return cpf == nullptr ? "" : TextoDoNo(cpf);
    }
    const xmlNode* campo = CampoNomeado(grupo, tag);
    if (campo == nullptr) return "";
    if (linha.membro == TipoMembro::Texto && linha.colunas->TipoLido() == TpcnTipoCampo::tcStr && TemElementos(campo))
        return std::nullopt;
    return TextoDoNo(campo);
}

class Comparacao {
public:
    explicit Comparacao(double versao) : FVersao(versao) {}

    // The group below the parent's element, into the parent's object.
    void Grupo(const GrupoDaNota& grupo, const xmlNode* pai, void* objetoPai, bool itens, const std::string& caminho) {
        if (!grupo.versoes.Atende(FVersao)) return;
        itens = itens || grupo.itens;
        std::string_view resto = grupo.caminho;
        std::string onde = caminho;
        const xmlNode* elemento = pai;
        while (!resto.empty()) {
            const std::string_view nome = resto.substr(0, resto.find('/'));
            resto.remove_prefix(std::min(resto.size(), nome.size() + 1));
            onde += "/" + std::string(nome);
            if (resto.empty() && grupo.entradas != nullptr) {
                Lista(grupo, elemento, objetoPai, itens, onde, nome);
                return;
            }
            elemento = FilhoNomeado(elemento, nome);
            if (elemento == nullptr) return;
        }
        if (grupo.lido != nullptr && !grupo.lido(elemento)) return;
        Elemento(grupo, elemento, grupo.objeto(objetoPai), itens, onde);
    }

private:
    void Lista(const GrupoDaNota& grupo, const xmlNode* pai, void* objetoPai, bool itens, const std::string& caminho,
               std::string_view nome) {
        std::vector<const xmlNode*> elementos;
        for (const xmlNode* e = FilhoNomeado(pai, nome); e != nullptr; e = IrmaoNomeado(e->next, nome))
            if (grupo.lido == nullptr || grupo.lido(e)) elementos.push_back(e);
        void* lista = grupo.objeto(objetoPai);
        const int lidas = grupo.entradas->quantas(lista);
        if (lidas != static_cast<int>(elementos.size()))
            Diferenca(caminho + " (entries)", std::to_string(elementos.size()), std::to_string(lidas));
        for (int i = 0; i < lidas; ++i)
            Elemento(grupo, elementos[static_cast<size_t>(i)], const_cast<void*>(grupo.entradas->entrada(lista, i)),
                     itens, caminho + "[" + std::to_string(i + 1) + "]");
    }

    void Elemento(const GrupoDaNota& grupo, const xmlNode* elemento, void* objeto, bool itens,
                  const std::string& caminho) {
        for (const AtributoDaNota& atributo : grupo.atributos) {
            const std::string lido = atributo.lido(objeto);
            const std::string valor = platform::Trim(Atributo(elemento, atributo.nome).value_or(""));
            std::string esperado;
            try {
                esperado = atributo.esperado(valor);
            } catch (const platform::Exception&) {
                Diferenca(caminho + "/@" + std::string(atributo.nome) + " (no value of its kind)", valor, lido);
            }
            if (esperado != lido)
                Diferenca(caminho + "/@" + std::string(atributo.nome) + " (the value \"" + valor + "\")", esperado,
                          lido);
        }
        for (const LinhaDeSubgrupo& linha : grupo.linhas) Linha(grupo, linha, elemento, objeto, itens, caminho);
        for (const GrupoDaNota& filho : std::span(grupo.filhos.grupos, grupo.filhos.quantos))
            Grupo(filho, elemento, objeto, itens, caminho);
    }

    void Linha(const GrupoDaNota& grupo, const LinhaDeSubgrupo& linha, const xmlNode* elemento, void* objeto,
               bool itens, const std::string& caminho) {
        const common::tabelas::Colunas& colunas = *linha.colunas;
        if (!colunas.leitura.Atende(FVersao)) return;
        if (linha.membro == TipoMembro::Grupo) {
            // A group its table reaches; the others are the map's.
            if (linha.filho != nullptr)
                Grupo({.caminho = colunas.tag,
                       .objeto = linha.filho->objeto,
                       .linhas = linha.filho->linhas,
                       .entradas = linha.filho->entradas},
                      elemento, objeto, itens, caminho);
            return;
        }
        for (const LinhaPropria& propria : grupo.proprias)
            if (propria.tag == colunas.tag && !propria.comparada(elemento, objeto)) return;
        const std::optional<std::string> texto = TextoDaLinha(linha, elemento);
        if (!texto) return;
        const std::string onde = caminho + "/" + std::string(colunas.tag);
        const TValorCampo lido = linha.valor(objeto);
        try {
            linha.guardar(objeto, ValorEhOTexto(linha) ? TValorCampo(TextoLido(linha, *texto, itens))
                                                       : common::ConverterConteudoCampo(colunas.TipoLido(), colunas.tag,
                                                                                        Escrito(*texto), false));
        } catch (const platform::Exception&) {
            Diferenca(onde + " (no value of its kind)", *texto, lido.AsString());
        }
        if (grupo.ajuste != nullptr) grupo.ajuste(objeto);
        const TValorCampo esperado = linha.valor(objeto);
        if (lido != esperado) Diferenca(onde + " (the text \"" + *texto + "\")", esperado.AsString(), lido.AsString());
    }

    double FVersao;
};

}  // namespace valores

// Reads the text with a fresh TNFeR and compares what it took with the
// tree's signed element; a reading the reader refuses is an answer.
inline void CompararValoresDaNota(const std::string& texto, const xmlDoc* documento) {
    const xmlNode* infNFe = PrimeiroNomeado(documento->children, "infNFe");
    if (infNFe == nullptr) return;
    nfe::TNFe nota;
    nfe::TNFeR leitor(nota);
    try {
        leitor.Leitor.SetArquivo(texto);
        leitor.LerXml();
    } catch (const platform::Exception&) {
        return;
    }
    valores::Comparacao(nota.infNFe.Versao).Grupo(kNota, infNFe, &nota, false, "infNFe");
}

}  // namespace quorlen::fuzz
