// The transport group transp: freight modality, carrier, ICMS retained on the
// transport, vehicle, trailers, wagon, ferry and volumes with their seals.
#include <initializer_list>

#include "fiscal/common/ValidadoresCampos.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using common::TpcnTipoCampo;

namespace {

const std::string kDescUF = "Sigla da UF";

bool AlgumPreenchido(std::initializer_list<const std::string*> textos) {
    for (const std::string* texto : textos)
        if (!platform::Trim(*texto).empty()) return true;
    return false;
}

}  // namespace

void TNFeW::EscreveTransp() {
    const TTransp& transp = NFe.Transp;
    Gerador.wGrupo("transp", "X01");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "X02", "modFrete", 1, 1, 1, ModalidadeFreteParaTexto(transp.modFrete),
                   "Modalidade do Frete");
    EscreveTransporta();
    EscreveRetTransp();
    EscreveVeicTransp();
    EscreveReboque();
    Gerador.wCampo(TpcnTipoCampo::tcStr, "X25a", "vagao", 1, 20, 0, transp.vagao, "Identificação do vagão");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "X25b", "balsa", 1, 20, 0, transp.balsa, "Identificação da balsa");
    EscreveVol();
    Gerador.wGrupo("/transp");
}

void TNFeW::EscreveTransporta() {
    const TTransporta& t = NFe.Transp.Transporta;
    if (!AlgumPreenchido({&t.CNPJCPF, &t.xNome, &t.IE, &t.xEnder, &t.xMun, &t.UF})) return;
    Gerador.wGrupo("transporta", "X03");
    if (!platform::Trim(t.CNPJCPF).empty()) Gerador.wCampoCNPJCPF("X04", "X05", t.CNPJCPF);
    Gerador.wCampo(TpcnTipoCampo::tcStr, "X06", "xNome", 1, 60, 0, t.xNome, "Razão social ou Nome");
    if (platform::Trim(t.IE) == "ISENTO") {
        Gerador.wCampo(TpcnTipoCampo::tcStr, "X07", "IE", 2, 14, 0, t.IE, "Inscrição Estadual");
    } else {
        Gerador.wCampo(TpcnTipoCampo::tcStr, "X07", "IE", 2, 14, 0, platform::OnlyNumber(t.IE), "Inscrição Estadual");
        if (Opcoes.ValidarInscricoes() && !t.IE.empty()) AlertaInvalido(common::IEValida(t.IE, t.UF), "X07", "IE");
    }
    Gerador.wCampo(TpcnTipoCampo::tcStr, "X08", "xEnder", 1, 60, 0, t.xEnder, "Endereço Completo");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "X09", "xMun", 1, 60, 0, t.xMun, "Nome do município");
    if (!platform::Trim(t.UF).empty()) {
        Gerador.wCampo(TpcnTipoCampo::tcStr, "X10", "UF", 1, 2, 0, t.UF, kDescUF);
        AlertaInvalido(common::SiglaUFValida(t.UF), "X10", "UF");
    }
    Gerador.wGrupo("/transporta");
}

void TNFeW::EscreveRetTransp() {
    const TretTransp& ret = NFe.Transp.retTransp;
    const Currency zero;
    if (!(ret.vServ > zero || ret.vBCRet > zero || ret.pICMSRet > zero || ret.vICMSRet > zero ||
          !platform::Trim(ret.CFOP).empty() || ret.cMunFG > 0))
        return;
    Gerador.wGrupo("retTransp", "X11");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "X12", "vServ", 1, 15, 1, ret.vServ,
                   "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "X13", "vBCRet", 1, 15, 1, ret.vBCRet, "BC da Retenção do ICMS");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "X14", "pICMSRet", 1, 5, 1, ret.pICMSRet, "Alíquota da Retenção");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "X15", "vICMSRet", 1, 15, 1, ret.vICMSRet, "Valor do ICMS Retido");
    Gerador.wCampo(TpcnTipoCampo::tcEsp, "X16", "CFOP", 4, 4, 1, platform::OnlyNumber(ret.CFOP), "CFOP");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "X17", "cMunFG", 7, 7, 1, std::to_string(ret.cMunFG),
                   "Código do Município FG");
    AlertaInvalido(common::CodigoMunicipioValido(ret.cMunFG), "X17", "cMunFG");
    Gerador.wGrupo("/retTransp");
}

void TNFeW::EscreveVeicTransp() {
    const TveicTransp& veic = NFe.Transp.veicTransp;
    if (!AlgumPreenchido({&veic.placa, &veic.UF, &veic.RNTC})) return;
    EscreveVeiculo(veic, "veicTransp", 18);
}

void TNFeW::EscreveReboque() {
    const TreboqueCollection& lista = NFe.Transp.Reboque;
    // Unlike the other lists, the limit is reported before the groups.
    AlertaOcorrencias(lista.Count(), 5, "X22", "reboque", "Reboque");
    for (int i = 0; i < lista.Count(); ++i) EscreveVeiculo(lista.Items(i), "reboque", 22);
}

void TNFeW::EscreveVeiculo(const TVeiculo& veiculo, const std::string& tag, int numero) {
    const auto id = [numero](int desvio) { return "X" + std::to_string(numero + desvio); };
    Gerador.wGrupo(tag, id(0));
    Gerador.wCampo(TpcnTipoCampo::tcStr, id(1), "placa", 6, 7, 1, veiculo.placa, "Placa do Veículo");
    Gerador.wCampo(TpcnTipoCampo::tcStr, id(2), "UF", 2, 2, 0, veiculo.UF, kDescUF);
    if (!veiculo.UF.empty()) AlertaInvalido(common::SiglaUFValida(veiculo.UF), id(2), "UF");
    Gerador.wCampo(TpcnTipoCampo::tcStr, id(3), "RNTC", 1, 20, 0, veiculo.RNTC,
                   "Registro Nacional de Transportador de Carga (ANTT)");
    Gerador.wGrupo("/" + tag);
}

void TNFeW::EscreveVol() {
    const TVolCollection& lista = NFe.Transp.Vol;
    for (int i = 0; i < lista.Count(); ++i) {
        const TVolCollectionItem& vol = lista.Items(i);
        Gerador.wGrupo("vol", "X26");
        Gerador.wCampo(TpcnTipoCampo::tcInt, "X27", "qVol", 1, 15, 1, vol.qVol, "Quantidade de volumes transportados");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "X28", "esp", 1, 60, 0, vol.esp, "Espécie dos volumes transportados");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "X29", "marca", 1, 60, 0, vol.marca, "Marca dos volumes transportados");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "X30", "nVol", 1, 60, 0, vol.nVol, "Numeração dos volumes transportados");
        Gerador.wCampo(TpcnTipoCampo::tcDe3, "X31", "pesoL", 1, 15, 0, vol.pesoL, "Peso Líquido (em kg)");
        Gerador.wCampo(TpcnTipoCampo::tcDe3, "X32", "pesoB", 1, 15, 0, vol.pesoB, "Peso Bruto (em kg)");
        EscreveLacres(vol);
        Gerador.wGrupo("/vol");
    }
}

void TNFeW::EscreveLacres(const TVolCollectionItem& vol) {
    for (int i = 0; i < vol.Lacres.Count(); ++i) {
        Gerador.wGrupo("lacres", "X33");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "X34", "nLacre", 1, 60, 1, vol.Lacres.Items(i).nLacre,
                       "Número dos Lacres");
        Gerador.wGrupo("/lacres");
    }
}

}  // namespace quorlen::nfe
