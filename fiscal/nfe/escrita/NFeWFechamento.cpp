// The closing groups of infNFe after the observations: export, purchase,
// technical responsible and the agricultural group.
#include "fiscal/common/HashBase64SHA1.h"
#include "fiscal/common/ValidadoresCampos.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using common::TpcnTipoCampo;

void TNFeW::EscreveExporta() {
    const TExporta& exp = NFe.exporta;
    const std::string descricaoUF = "Sigla da UF onde ocorrerá o embarque dos produtos";
    const std::string descricaoLocal = "Local onde ocorrerá o embarque dos produtos";
    // The layouts before 3.10 name the place of shipment; the later ones the
    // place of leaving the country and of clearance.
    const bool v310 = VersaoMinima(3.10);
    const std::string& UF = v310 ? exp.UFSaidaPais : exp.UFembarq;
    const std::string& local = v310 ? exp.xLocExporta : exp.xLocEmbarq;
    if (platform::Trim(UF).empty() && platform::Trim(local).empty()) return;
    const std::string tagUF = v310 ? "UFSaidaPais" : "UFEmbarq";
    Gerador.wGrupo("exporta", "ZA01");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "ZA02", tagUF, 2, 2, 1, UF, descricaoUF);
    AlertaInvalido(common::SiglaUFValida(UF), "ZA02", tagUF);
    Gerador.wCampo(TpcnTipoCampo::tcStr, "ZA03", v310 ? "xLocExporta" : "xLocEmbarq", 1, 60, 1, local, descricaoLocal);
    if (v310)
        Gerador.wCampo(TpcnTipoCampo::tcStr, "ZA04", "xLocDespacho", 1, 60, 0, exp.xLocDespacho, "Local de Despacho");
    Gerador.wGrupo("/exporta");
}

void TNFeW::EscreveCompra() {
    const TCompra& compra = NFe.compra;
    if (platform::Trim(compra.xNEmp).empty() && platform::Trim(compra.xPed).empty() &&
        platform::Trim(compra.xCont).empty())
        return;
    Gerador.wGrupo("compra", "ZB01");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "ZB02", "xNEmp", 1, 22, 0, compra.xNEmp, "Nota de Empenho");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "ZB03", "xPed", 1, 60, 0, compra.xPed, "Pedido");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "ZB04", "xCont", 1, 60, 0, compra.xCont, "Contrato");
    Gerador.wGrupo("/compra");
}

void TNFeW::EscreveInfRespTec() {
    const TinfRespTec& resp = NFe.infRespTec;
    if (resp.CNPJ.empty()) return;
    Gerador.wGrupo("infRespTec", "#081");
    Gerador.wCampoCNPJ("#82", resp.CNPJ, 1058, true);
    Gerador.wCampo(TpcnTipoCampo::tcStr, "#083", "xContato", 2, 60, 1, resp.xContato, "Nome da pessoa a ser contatada");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "#084", "email", 6, 60, 1, resp.email, "Endereço de E-mail");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "#085", "fone", 7, 12, 1, resp.fone, "Telefone");
    // The identifier and the token are the writer's own, set from the
    // component's configuration; the model's idCSRT and hashCSRT are not read.
    if (IdCSRT != 0 && !CSRT.empty()) {
        Gerador.wCampo(TpcnTipoCampo::tcInt, "#086", "idCSRT", 2, 2, 1, IdCSRT,
                       "Identificador do código de segurança do responsável técnico");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "#087", "hashCSRT", 28, 28, 1, common::HashBase64SHA1(CSRT, FChaveNFe),
                       "Hash do token do código de segurança do responsável técnico");
    }
    Gerador.wGrupo("/infRespTec");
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
