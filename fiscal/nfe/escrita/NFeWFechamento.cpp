// The closing groups of infNFe after the observations: export, purchase,
// technical responsible and the agricultural group. Export, purchase and the
// technical responsible are the rows of their tables (campos/CamposFechamento.h);
// what the writer alone does with them is below, by tag.
#include "fiscal/common/HashBase64SHA1.h"
#include "fiscal/common/ValidadoresCampos.h"
#include "fiscal/nfe/campos/CamposFechamento.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe/escrita/NFeWCampos.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using common::TpcnTipoCampo;
using escrita::Especial;

void TNFeW::EscreveExporta() {
    static constexpr Especial<TNFeW, TExporta> kEspeciais[] = {
        {"UFEmbarq", &TNFeW::EscreveUFExporta},
        {"UFSaidaPais", &TNFeW::EscreveUFExporta},
    };
    // The group stands when the layout's state or place is given.
    const auto linhas = VersaoMinima(3.10) ? campos::Trecho(campos::kExporta, "UFSaidaPais", "xLocExporta")
                                           : campos::Trecho(campos::kExporta, "UFEmbarq", "xLocEmbarq");
    if (!escrita::AlgumValor(NFe.exporta, linhas)) return;
    Gerador.wGrupo("exporta", "ZA01");
    Tabelas().Campos(NFe.exporta, campos::kExporta, kEspeciais);
    Gerador.wGrupo("/exporta");
}

// The state is checked after it is written, blank or not.
void TNFeW::EscreveUFExporta(const campos::Campo<TExporta>& linha, const TExporta& exporta) {
    escrita::EscreverCampo(Gerador, linha, exporta);
    AlertaInvalido(common::SiglaUFValida(exporta.*std::get<std::string TExporta::*>(linha.membro)),
                   std::string(linha.ID), std::string(linha.tag));
}

void TNFeW::EscreveCompra() {
    if (!escrita::AlgumValor(NFe.compra, campos::kCompra)) return;
    Gerador.wGrupo("compra", "ZB01");
    Tabelas().Campos(NFe.compra, campos::kCompra);
    Gerador.wGrupo("/compra");
}

void TNFeW::EscreveInfRespTec() {
    static constexpr Especial<TNFeW, TinfRespTec> kEspeciais[] = {
        {"CNPJ", &TNFeW::EscreveCNPJRespTec},
        {"idCSRT", &TNFeW::EscreveCSRT},
        {"hashCSRT", &TNFeW::EscreveCSRT},
    };
    if (NFe.infRespTec.CNPJ.empty()) return;
    Gerador.wGrupo("infRespTec", "#081");
    Tabelas().Campos(NFe.infRespTec, campos::kInfRespTec, kEspeciais);
    Gerador.wGrupo("/infRespTec");
}

void TNFeW::EscreveCNPJRespTec(const campos::Campo<TinfRespTec>& linha, const TinfRespTec& resp) {
    Gerador.wCampoCNPJ(std::string(linha.ID), resp.CNPJ, 1058, true);
}

// The identifier and the token are the writer's own, set from the component's
// configuration, and written only together; the model's are not read.
void TNFeW::EscreveCSRT(const campos::Campo<TinfRespTec>& linha, const TinfRespTec&) {
    if (IdCSRT == 0 || CSRT.empty()) return;
    if (linha.tag == "idCSRT") escrita::EscreverValor(Gerador, linha, IdCSRT);
    else escrita::EscreverValor(Gerador, linha, common::HashBase64SHA1(CSRT, FChaveNFe));
}

void TNFeW::EscreveAgropecuario() {
    const Tagropecuario& agro = NFe.agropecuario;
    if (!platform::Trim(agro.defensivo.nReceituario).empty()) {
        Gerador.wGrupo("agropecuario", "ZF01");
        Gerador.wGrupo("defensivo", "ZF02");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "ZF03", "nReceituario", 1, 20, 1, agro.defensivo.nReceituario,
                       "Número da Receita ou Receituário de Aplicação do defensivo");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "ZF03a", "CPFRespTec", 1, 11, 1, agro.defensivo.CPFRespTec,
                       "CPF do Responsável Técnico, emitente do receituário");
        Gerador.wGrupo("/defensivo");
        Gerador.wGrupo("/agropecuario");
    } else if (agro.guiaTransito.tpGuia != TtpGuia::tpgNenhum) {
        const TguiaTransito& guia = agro.guiaTransito;
        Gerador.wGrupo("agropecuario", "ZF01");
        Gerador.wGrupo("guiaTransito", "ZF04");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "ZF06", "tpGuia", 0, 1, 1, tpGuiaParaTexto(guia.tpGuia), "Tipo da Guia");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "ZF05", "UFGuia", 0, 2, 0, guia.UFGuia, " UF de emissão da guia");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "ZF07", "serieGuia", 1, 9, 0, guia.serieGuia, "Série da Guia");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "ZF08", "nGuia", 1, 9, 1, guia.nGuia, "Número da Guia");
        Gerador.wGrupo("/guiaTransito");
        Gerador.wGrupo("/agropecuario");
    }
}

}  // namespace quorlen::nfe
