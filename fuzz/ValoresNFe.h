#pragma once
// The values the NF-e reader takes against libxml2's tree of the same text
// restricted to the signed element, the first infNFe in document order: what
// the tree holds there at a path of direct children is what TNFeR::LerXml
// takes into the note. The differential target's header says which values
// compare and how.
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "fiscal/nfe/campos/CamposAdicionais.h"
#include "fiscal/nfe/campos/CamposIdentificacao.h"
#include "fiscal/nfe/campos/CamposParticipantes.h"
#include "fiscal/nfe/campos/CamposTotais.h"
#include "fiscal/nfe/leitura/NFeR.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "fuzz/Alvo.h"
#include "fuzz/ArvoreXml.h"
#include "platform/Text.h"

namespace quorlen::fuzz {

// How a value compares: a whole number, money (in ten-thousandths), a code
// read as canonical XML gives it, a text of the layout's own decoding.
enum class FormaDoValor { Inteiro, Moeda, Codigo, Texto };

struct ValorDaNota {
    const char* caminho;
    // The groups below infNFe, outermost first; an empty name ends them.
    std::array<std::string_view, 2> grupos;
    // The field, and the one read in its place when it is blank (CPF for CNPJ).
    std::array<std::string_view, 2> campos;
    FormaDoValor forma;
    // Whether the reader reads the field in a layout, by its row.
    bool (*lidoNaVersao)(std::string_view tag, double versao);
    // What the reader took, as text.
    std::string (*lido)(const nfe::TNFe& nota);
};

template <const auto& tabela>
bool LidoNaVersao(std::string_view tag, double versao) {
    const auto linha = std::ranges::find_if(tabela, [&](const auto& campo) { return campo.tag == tag; });
    return linha != std::end(tabela) && linha->leitura.Atende(versao);
}

inline const ValorDaNota kValoresDaNota[] = {
    {"ide/nNF",
     {"ide"},
     {"nNF"},
     FormaDoValor::Inteiro,
     LidoNaVersao<nfe::campos::kIde>,
     [](const nfe::TNFe& n) { return std::to_string(n.Ide.nNF); }},
    {"emit/CNPJ|CPF",
     {"emit"},
     {"CNPJ", "CPF"},
     FormaDoValor::Codigo,
     LidoNaVersao<nfe::campos::kEmit>,
     [](const nfe::TNFe& n) { return n.Emit.CNPJCPF; }},
    {"emit/xNome",
     {"emit"},
     {"xNome"},
     FormaDoValor::Texto,
     LidoNaVersao<nfe::campos::kEmit>,
     [](const nfe::TNFe& n) { return n.Emit.xNome; }},
    {"dest/CNPJ|CPF",
     {"dest"},
     {"CNPJ", "CPF"},
     FormaDoValor::Codigo,
     LidoNaVersao<nfe::campos::kDest>,
     [](const nfe::TNFe& n) { return n.Dest.CNPJCPF; }},
    {"dest/idEstrangeiro",
     {"dest"},
     {"idEstrangeiro"},
     FormaDoValor::Texto,
     LidoNaVersao<nfe::campos::kDest>,
     [](const nfe::TNFe& n) { return n.Dest.idEstrangeiro; }},
    {"dest/xNome",
     {"dest"},
     {"xNome"},
     FormaDoValor::Texto,
     LidoNaVersao<nfe::campos::kDest>,
     [](const nfe::TNFe& n) { return n.Dest.xNome; }},
    {"total/ICMSTot/vNF",
     {"total", "ICMSTot"},
     {"vNF"},
     FormaDoValor::Moeda,
     LidoNaVersao<nfe::campos::kICMSTot>,
     [](const nfe::TNFe& n) { return std::to_string(n.Total.ICMSTot.vNF.Scaled()); }},
    {"infAdic/infCpl",
     {"infAdic"},
     {"infCpl"},
     FormaDoValor::Texto,
     LidoNaVersao<nfe::campos::kInfAdic>,
     [](const nfe::TNFe& n) { return n.InfAdic.infCpl; }},
    {"infAdic/infAdFisco",
     {"infAdic"},
     {"infAdFisco"},
     FormaDoValor::Texto,
     LidoNaVersao<nfe::campos::kInfAdic>,
     [](const nfe::TNFe& n) { return n.InfAdic.infAdFisco; }},
};

// The first element named `nome` from `no` on, in document order.
inline const xmlNode* PrimeiroNomeado(const xmlNode* no, std::string_view nome) {
    for (; no != nullptr; no = no->next) {
        if (no->type != XML_ELEMENT_NODE) continue;
        if (nome == reinterpret_cast<const char*>(no->name)) return no;
        if (const xmlNode* achado = PrimeiroNomeado(no->children, nome)) return achado;
    }
    return nullptr;
}

// How many elements from `no` on, at any depth, bear the name in any case,
// and the last of them.
inline void ContarNomeados(const xmlNode* no, std::string_view nome, int& quantos, const xmlNode*& ultimo) {
    for (; no != nullptr; no = no->next) {
        if (no->type != XML_ELEMENT_NODE) continue;
        if (platform::UpperCaseAscii(reinterpret_cast<const char*>(no->name)) == platform::UpperCaseAscii(nome)) {
            ++quantos;
            ultimo = no;
        }
        ContarNomeados(no->children, nome, quantos, ultimo);
    }
}

// The child of `pai` named `nome`, as the reader's search by name must find
// it: the one element of that name in any case below pai, a child spelled so.
// Absent (a null node) when pai holds none; nothing when the search could
// meet another first, which the reader's reading by name leaves as it is.
inline std::optional<const xmlNode*> FilhoUnico(const xmlNode* pai, std::string_view nome) {
    int quantos = 0;
    const xmlNode* ultimo = nullptr;
    ContarNomeados(pai->children, nome, quantos, ultimo);
    if (quantos == 0) return nullptr;
    if (quantos == 1 && ultimo->parent == pai && nome == reinterpret_cast<const char*>(ultimo->name)) return ultimo;
    return std::nullopt;
}

// The number a text of the layouts' form writes (digits, and for money one
// point between digits) in units of 10^-casas; a blank text is 0. Nothing
// for any other text, which the reader converts leniently by design, and
// for one beyond `limite`.
inline std::optional<std::string> NumeroDoTexto(std::string_view texto, size_t casas, int64_t limite) {
    if (texto.empty()) return "0";
    const size_t ponto = texto.find('.');
    std::string_view inteira = texto.substr(0, ponto);
    std::string_view fracao = ponto == std::string_view::npos ? std::string_view() : texto.substr(ponto + 1);
    const auto digitos = [](std::string_view t) {
        return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (inteira.empty() || (ponto != std::string_view::npos && (casas == 0 || fracao.empty())) || !digitos(inteira) ||
        !digitos(fracao))
        return std::nullopt;
    while (inteira.size() > 1 && inteira.front() == '0') inteira.remove_prefix(1);
    while (!fracao.empty() && fracao.back() == '0') fracao.remove_suffix(1);
    if (fracao.size() > casas || inteira.size() > 15) return std::nullopt;
    int64_t valor = 0;
    for (const char c : inteira) valor = valor * 10 + (c - '0');
    for (size_t i = 0; i < casas; ++i) valor = valor * 10 + (i < fracao.size() ? fracao[i] - '0' : 0);
    if (valor > limite) return std::nullopt;
    return std::to_string(valor);
}

// The value the tree's text of the field gives, in the form the reader's is
// compared in: a number in its units, a code or a text trimmed, its line
// ends made LF.
inline std::optional<std::string> ValorDoTexto(FormaDoValor forma, std::string_view texto) {
    const std::string_view aparado = platform::TrimView(texto);
    switch (forma) {
        case FormaDoValor::Inteiro:
            return NumeroDoTexto(aparado, 0, std::numeric_limits<int32_t>::max());
        case FormaDoValor::Moeda:
            // Exact through a double too, whichever conversion the reader picks.
            return NumeroDoTexto(aparado, 4, int64_t{1} << 50);
        case FormaDoValor::Codigo:
        case FormaDoValor::Texto:
            break;
    }
    return ComoArvore(aparado);
}

// What the tree holds inside infNFe for the value; nothing when the reader's
// search by name could take another element.
inline std::optional<std::string> ValorNaArvore(const xmlNode* infNFe, const ValorDaNota& valor) {
    const xmlNode* grupo = infNFe;
    for (const std::string_view nome : valor.grupos) {
        if (nome.empty()) break;
        const auto filho = FilhoUnico(grupo, nome);
        if (!filho) return std::nullopt;
        if (*filho == nullptr) return ValorDoTexto(valor.forma, "");
        grupo = *filho;
    }
    std::string texto;
    for (const std::string_view nome : valor.campos) {
        if (nome.empty()) break;
        const auto campo = FilhoUnico(grupo, nome);
        // A field with attributes or elements inside is no plain field.
        if (!campo ||
            (*campo != nullptr && ((*campo)->properties != nullptr || (*campo)->nsDef != nullptr || !SoTexto(*campo))))
            return std::nullopt;
        texto = *campo == nullptr ? std::string() : TextoDoElemento(*campo);
        if (!platform::TrimView(texto).empty()) break;
    }
    return ValorDoTexto(valor.forma, texto);
}

// Reads the text with a fresh TNFeR and compares what it took with the
// tree's signed element; a reading the reader refuses is an answer.
inline void CompararValoresDaNota(const std::string& texto, const xmlDoc* documento) {
    const xmlNode* infNFe = PrimeiroNomeado(xmlDocGetRootElement(documento), "infNFe");
    if (infNFe == nullptr || PrimeiroNomeado(infNFe->children, "infNFe") != nullptr) return;
    nfe::TNFe nota;
    nfe::TNFeR leitor(nota);
    try {
        leitor.Leitor.SetArquivo(texto);
        leitor.LerXml();
    } catch (const platform::Exception&) {
        return;
    }
    const bool textosSemMarcacao = texto.find('&') == std::string::npos && texto.find("<![CDATA[") == std::string::npos;
    for (const ValorDaNota& valor : kValoresDaNota) {
        if ((valor.forma == FormaDoValor::Texto && !textosSemMarcacao) ||
            !valor.lidoNaVersao(valor.campos[0], nota.infNFe.Versao))
            continue;
        const std::optional<std::string> esperado = ValorNaArvore(infNFe, valor);
        if (!esperado) continue;
        const std::string bruto = valor.lido(nota);
        // The reader keeps a line end written inside a code as written, and one
        // inside a text as its layout decodes it.
        const bool numero = valor.forma == FormaDoValor::Inteiro || valor.forma == FormaDoValor::Moeda;
        const std::string lido = numero ? bruto : platform::Trim(ComoArvore(bruto));
        if (lido == *esperado) continue;
        std::fprintf(stderr, "fuzz: %s: the tree holds \"%s\" in the signed infNFe, the reader took \"%s\"\n",
                     valor.caminho, esperado->c_str(), lido.c_str());
        Conferir(false, "the NF-e reader takes the values the tree holds in the signed element");
    }
}

}  // namespace quorlen::fuzz
