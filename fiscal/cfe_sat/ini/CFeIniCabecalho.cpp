// The head of the coupon in the INI form: infCFe's section, and the sections
// the form gives the tables of ide (Identificacao), emit (Emitente), dest
// (Destinatario) and entrega (Entrega), which the walk of infCFe's children
// reaches. The keys are the rows of the coupon's tables
// (cfe/campos/CamposIdentificacao.h).
#include <algorithm>
#include <optional>

#include "fiscal/cfe_sat/cfe/campos/CamposIdentificacao.h"
#include "fiscal/cfe_sat/ini/CFeIniSecoes.h"
#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/tabelas/IniTabelas.h"
#include "platform/DateText.h"
#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::sat::cfeini {
namespace {

using namespace common::tabelas::ini;
using platform::TDateTime;

// ---- infCFe: the reader takes the sale data's version from "versao" ----

constexpr LinhaIni<TInfCFe, ContextoCFe> kInfCFe[] = {
    Texto<&TInfCFe::ID>("ID").SoEscrita(),
    Moeda<&TInfCFe::versaoDadosEnt>("VersaoDadosEnt").SoEscrita(),
    Moeda<&TInfCFe::versaoDadosEnt>("versao").SoLeitura(),
    Moeda<&TInfCFe::versao>("versao").SoEscrita(),
    Inteiro<&TInfCFe::versaoSB>("versaoSB").SoEscrita(),
};

// ---- Identificacao ----

// A conversion that may fail; nullopt when it does.
template <typename F>
std::optional<TDateTime> Converter(F conversao, const std::string& texto) {
    try {
        return conversao(texto);
    } catch (const platform::EConvertError&) {
        return std::nullopt;
    }
}

// The emission moment. dhEmi carries the whole moment (a date alone is
// midnight); without it dEmi (or Emissao) sets the date and hEmi the time. A
// value that does not convert keeps what it would have set.
void LerEmissao(LeituraCFe& l, const std::string& secao, Tide& ide) {
    if (const std::string* dhEmi = l.Valor(secao, Chaves{"dhEmi"})) {
        const bool comHora = platform::Trim(*dhEmi).find(' ') != std::string::npos;
        const auto momento =
            comHora ? Converter(platform::TextoParaDataHoraSistema, *dhEmi) : Converter(platform::StrToDate, *dhEmi);
        if (momento) {
            ide.SetdEmi(*momento);
            ide.SethEmi(*momento);
        }
        return;
    }
    if (const std::string* dEmi = l.Valor(secao, Chaves{"dEmi", "Emissao"})) {
        if (const auto data = Converter(platform::StrToDate, *dEmi)) ide.SetdEmi(*data);
    }
    if (const std::string* hEmi = l.Valor(secao, Chaves{"hEmi"})) {
        if (const auto hora = Converter(platform::StrToTime, *hEmi)) ide.SethEmi(*hora);
    }
}

// Written as "dd/mm/yyyy hh:nn:ss", or the date alone at midnight.
void EscreverEmissao(EscritaCFe& e, const std::string& secao, const Tide& ide) {
    e.Valor(secao, "dhEmi", platform::DataHoraSistemaParaTexto(ide.dEmi() + ide.hEmi()));
}

// Without a cUF the state's code comes from the issuer's UF (0 for a UF that
// is no state); the cUF row, read after this one, wins when present.
void LerUFDoEmitente(LeituraCFe& l, const std::string& secao, Tide& ide) {
    if (l.Valor(secao, Chaves{"cUF"}) != nullptr) return;
    if (const std::string* uf = l.Valor("Emitente", Chaves{"UF"})) ide.cUF = std::max(0, common::UFParaCodigoUF(*uf));
}

// The two halves of the moment are one key, dhEmi, in dEmi's place.
constexpr auto kIdentificacao = LinhasDe<campos::kIde, ContextoCFe>()
                                    .Por("dEmi", Propria<Tide, ContextoCFe>(LerEmissao, EscreverEmissao))
                                    .Com("hEmi", ForaDoIni)
                                    .Mais("UF", Propria<Tide, ContextoCFe>(LerUFDoEmitente, nullptr))
                                    .Mover("UF", "");

// ---- the parties: the issuer's address shares its section ----

constexpr auto kEnderecoDoEmitente = LinhasDe<campos::kEnderEmit, ContextoCFe>();
constexpr auto kEmitente = LinhasDe<campos::kEmit, ContextoCFe>();
constexpr auto kDestinatario = LinhasDe<campos::kDest, ContextoCFe>();
constexpr auto kEntrega = LinhasDe<campos::kEntrega, ContextoCFe>();

constexpr DescSecao<TInfCFe, ContextoCFe> kSecaoInfCFe{{"infCFe"}, kInfCFe};
constexpr DescSecao<Tide, ContextoCFe> kSecaoIdentificacao{{"Identificacao"}, kIdentificacao};
constexpr DescSecao<TEmit, ContextoCFe> kSecaoEmitente{{"Emitente"}, kEmitente};
// The customer and the delivery place are read whole: what the text leaves
// out of them is left empty.
constexpr DescSecao<TDest, ContextoCFe> kSecaoDestinatario{
    .nomes = {"Destinatario"}, .campos = kDestinatario, .inicio = [](TDest& d) { d.Clear(); }};
constexpr DescSecao<TEntrega, ContextoCFe> kSecaoEntrega{
    .nomes = {"Entrega"}, .campos = kEntrega, .leitura = Preenchido("xLgr"), .inicio = [](TEntrega& e) { e.Clear(); }};

constexpr SecaoCFe kCabecalho[] = {Unica<kSecaoInfCFe, &TCFe::infCFe>()};

constexpr SecaoDeSubgrupo<ContextoCFe> kSubgrupos[] = {
    NaSecaoPropria<campos::kIde, kSecaoIdentificacao>(),
    NaSecaoPropria<campos::kEmit, kSecaoEmitente>(),
    // The issuer's address shares the issuer's section.
    NaSecaoDoPai<campos::kEnderEmit, kEnderecoDoEmitente>(),
    NaSecaoPropria<campos::kDest, kSecaoDestinatario>(),
    NaSecaoPropria<campos::kEntrega, kSecaoEntrega>(),
};

}  // namespace

std::span<const SecaoCFe> SecoesDoCabecalho() { return kCabecalho; }
std::span<const common::tabelas::ini::SecaoDeSubgrupo<ContextoCFe>> SubgruposDoCabecalho() { return kSubgrupos; }

}  // namespace quorlen::sat::cfeini
