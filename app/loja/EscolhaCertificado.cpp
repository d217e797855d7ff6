/*
 * Turns a certificate list into a table for a person to choose from. The columns live in one array
 * of titles and cell functions, and TabelaCertificados takes headers and cells from it in the same
 * order, so a new column is one new entry. Rows follow the list, so a row's index is also its
 * certificate's index there.
 */
#include "app/loja/EscolhaCertificado.h"

#include <array>

#include "fiscal/common/validacao/Validador.h"
#include "platform/Text.h"

namespace quorlen::app {

namespace {

using nfecomp::TDadosCertificado;

// The cell functions are plain pointers, so their lambdas cannot capture; the moment to judge by
// comes in as agora, which only the validity column reads.
struct Coluna {
    const char* titulo;
    TableCell (*celula)(const TDadosCertificado& certificado, platform::TDateTime agora);
};

// What the certificate's own name gives, else the whole name.
std::string NomeOuTudo(const std::string& nome, const std::string& tudo) { return nome.empty() ? tudo : nome; }

const std::array<Coluna, 6> kColunas = {{
    {"Titular",
     [](const TDadosCertificado& c, platform::TDateTime) {
         return TableCell{NomeOuTudo(c.RazaoSocial, c.SubjectName()), ""};
     }},
    {"CNPJ",
     [](const TDadosCertificado& c, platform::TDateTime) {
         // The sort key is the number without its mask; an empty one skips the masking.
         return TableCell{c.CNPJ.empty() ? "" : common::MascararCNPJouCPF(c.CNPJ), c.CNPJ};
     }},
    {"Emissor",
     [](const TDadosCertificado& c, platform::TDateTime) {
         return TableCell{NomeOuTudo(c.Certificadora, c.IssuerName()), ""};
     }},
    {"Válido até",
     [](const TDadosCertificado& c, platform::TDateTime agora) {
         const std::string data = platform::FormatDateTime("dd/mm/yyyy", c.DataVenc);
         // As text, 05/03/2024 would sort before 31/01/2020; the key puts the year first,
         // "20240305" against "20200131", followed by the time. A certificate whose DataVenc
         // equals agora is not yet marked expired.
         return TableCell{c.DataVenc < agora ? data + " (vencido)" : data,
                          platform::FormatDateTime("yyyymmddhhnnss", c.DataVenc)};
     }},
    {"Tipo",
     [](const TDadosCertificado& c, platform::TDateTime) {
         return TableCell{c.Tipo == nfecomp::TSSLTipoCertificado::tpcA3 ? "A3" : "A1", ""};
     }},
    {"Número de série",
     [](const TDadosCertificado& c, platform::TDateTime) {
         // Serials are hexadecimal numbers: the longer is the greater.
         return TableCell{c.NumeroSerie, platform::PadLeft(c.NumeroSerie, 40, '0')};
     }},
}};

}  // namespace

ChoiceTable TabelaCertificados(const nfecomp::TListaCertificados& certificados, platform::TDateTime agora) {
    ChoiceTable tabela;
    for (const Coluna& coluna : kColunas) tabela.headers.emplace_back(coluna.titulo);
    for (int i = 0; i < certificados.Count(); ++i) {
        std::vector<TableCell>& linha = tabela.rows.emplace_back();
        for (const Coluna& coluna : kColunas) linha.push_back(coluna.celula(certificados[i], agora));
    }
    return tabela;
}

}  // namespace quorlen::app
