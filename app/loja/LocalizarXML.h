#pragma once
// The NFC-e XML finder, the part free of the window: the sends that the
// emitter program's NFC-e logs record, the folders of one month, the match
// with the operation looked for, and the list of hits (TTabXML), one per grid
// row.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Currency.h"
#include "platform/DateTime.h"

namespace quorlen::app {

struct TTabXML {
    std::string Chave;  // the access key: infNFe's Id upper-cased without "NFE"
    std::string XML;    // the document as generated again from what was read
    platform::Currency Valor;
    int Itens = 0;
    std::string Cliente;
    platform::TDateTime Data = 0;
};

// One send recorded in a log: the operation's text and the XML sent.
struct TEnvioNFCe {
    std::string Operacao;
    std::string XML;
};

// The sends of a log's lines. A line holding "Enviando CF-e" names the
// operation (the line from there on, without every "Enviando " and "...");
// its XML is the line two below, from "<?xml version" on, when that line holds
// it. The scan goes on after the XML's line.
std::vector<TEnvioNFCe> EnviosDoLog(const std::vector<std::string>& linhas);

// The log file's lines, its text decoded as the documents' files are. A file
// that cannot be read raises platform::Exception.
std::vector<std::string> LinhasDoLog(const std::string& arquivo);

// The mask of the sub-folders searched: every one, or with noMes only the
// emitter's dated folders ("yy-mm-dd") of the month of dataOperacao
// ("dd/mm/yyyy").
std::string MascaraPastasLog(bool noMes, std::string_view dataOperacao);

// The operation a send must belong to: its item count, its total and its mark
// in the operation text ("PED-" or "FCO-" followed by its code).
struct TOperacaoNFCe {
    int Itens = 0;
    platform::Currency Valor;
    std::string Marca;
};

TOperacaoNFCe OperacaoNFCe(bool reserva, const std::string& codigo, int itens, platform::Currency valor);

bool EnvioDaOperacao(const TOperacaoNFCe& operacao, const std::string& textoOperacao, int itens,
                     platform::Currency valor);

// The key of a document's infNFe Id.
std::string ChaveDoId(std::string_view id);

// The index of the hit's entry in lista: the entry with the same key, item
// count and value, updated, or a new one appended.
std::size_t RegistrarTabXML(std::vector<TTabXML>& lista, const TTabXML& achado);

// The key as the access-key field shows it, digits grouped
// "99-9999-99.999.999/9999-99-99-999-999.999.999-999.999.999-9".
std::string ChaveFormatada(std::string_view chave);

}  // namespace quorlen::app
