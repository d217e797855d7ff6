// What the writer alone does with the closing groups of infNFe after the
// observations (campos/CamposFechamento.h), by tag: the export's state, the
// technical responsible's CNPJ and security code, which the walk of infNFe's
// table writes with, and the agricultural group.
#include <string>

#include "fiscal/common/HashBase64SHA1.h"
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "fiscal/nfe/campos/CamposFechamento.h"
#include "fiscal/nfe/campos/CamposParticipantes.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

namespace {

// A prescription and a guide exclude each other: the prescription, when its
// number is given, wins.
bool ComReceituario(const Tagropecuario& a) { return !platform::TrimView(a.defensivo.nReceituario).empty(); }
bool ComGuia(const Tagropecuario& a) { return a.guiaTransito.tpGuia != TtpGuia::tpgNenhum; }

}  // namespace

// The state is checked after it is written, blank or not.
void TNFeW::EscreveUFExporta(const Campo<TExporta>& linha, const TExporta& exporta) {
    EscreverCampo(Gerador, linha, exporta);
    AlertaInvalido(common::SiglaUFValida(TextoDe(linha, exporta)), linha.ID, linha.tag);
}

void TNFeW::EscreveCNPJRespTec(const Campo<TinfRespTec>& linha, const TinfRespTec& resp) {
    Gerador.wCampoCNPJ(std::string(linha.ID), resp.CNPJ, campos::kCodigoBrasil, true);
}

// The identifier and the token are the writer's own, set from the component's
// configuration, and written only together; the model's are not read.
void TNFeW::EscreveCSRT(const Campo<TinfRespTec>& linha, const TinfRespTec&) {
    if (IdCSRT == 0 || CSRT.empty()) return;
    if (linha.tag == "idCSRT") EscreverValor(Gerador, linha, IdCSRT);
    else EscreverValor(Gerador, linha, common::HashBase64SHA1(CSRT, FChaveNFe));
}

void TNFeW::EscreveAgropecuario() {
    static constexpr Especial<TNFeW, Tagropecuario> kGrupos[] = {
        {"defensivo", &TNFeW::EscreveDefensivo},
        {"guiaTransito", &TNFeW::EscreveGuiaTransito},
    };
    const Tagropecuario& agro = NFe.agropecuario;
    if (!ComReceituario(agro) && !ComGuia(agro)) return;
    Tabelas().Grupo("agropecuario", "ZF01", agro, kTabela<campos::kAgropecuario, kGrupos>);
}

void TNFeW::EscreveDefensivo(const Campo<Tagropecuario>& grupo, const Tagropecuario& agro) {
    if (ComReceituario(agro)) Tabelas().Grupo(grupo, agro.defensivo, kTabela<campos::kDefensivo>);
}

// The writer puts the guide's type before its state.
void TNFeW::EscreveGuiaTransito(const Campo<Tagropecuario>& grupo, const Tagropecuario& agro) {
    if (ComReceituario(agro) || !ComGuia(agro)) return;
    static constexpr auto kTipo = Trecho(campos::kGuiaTransito, "tpGuia", "tpGuia");
    static constexpr auto kUF = Trecho(campos::kGuiaTransito, "UFGuia", "UFGuia");
    static constexpr auto kNumero = Trecho(campos::kGuiaTransito, "serieGuia", "nGuia");
    const TguiaTransito& guia = agro.guiaTransito;
    EscreverGrupo(Gerador, grupo.tag, grupo.ID, [&] {
        Tabelas().Campos(guia, kTabela<kTipo>);
        Tabelas().Campos(guia, kTabela<kUF>);
        Tabelas().Campos(guia, kTabela<kNumero>);
    });
}

}  // namespace quorlen::nfe
