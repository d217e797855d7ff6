#pragma once
// Helpers of the event and distribution tests: an NF-e component whose
// service table sends those services to the loopback authority, one path per
// section ("/SP", "/AN", "/SVRS", "/EPEC", "/AN-dist", and "/SP-consulta" for
// the consultation), and the authority's replies as SOAP texts.
#include <string>
#include <vector>

#include "fiscal/nfe/eventos/ConversaoEventoNFe.h"
#include "tests/nfe/support/EventoLotes.h"
#include "tests/nfe_component/componente/DAZoNFeTestSupport.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/ProcessGuards.h"

namespace quorlen::test {

inline const std::string kWsdl = "http://www.portalfiscal.inf.br/nfe/wsdl/";

class ComponenteEventos : public ComponenteNFe {
public:
    explicit ComponenteEventos(const LoopbackHttpsServer& servidor) {
        nfe::RegistrarConversorTpEventoNFe();
        // The written date-times take the states' own offsets.
        nfe.Configuracoes().WebServices().TimeZoneConf = {platform::TTimeZoneModoDeteccao::tzPCN, ""};
        auto& params = nfe.Configuracoes().WebServices().Params;
        const auto secao = [&](const std::string& nome, const std::vector<std::string>& linhas) {
            params.push_back("[" + nome + "]");
            params.push_back("WSDL=WSDL_T");
            params.push_back("SoapAction=SOAP_T");
            for (const std::string& linha : linhas) params.push_back(linha);
        };
        secao("NFe_SP_H", {"RecepcaoEvento_1.00=" + servidor.Url("/SP"),
                           "NfeConsultaProtocolo_4.00=" + servidor.Url("/SP-consulta")});
        secao("NFe_AN_H",
              {"RecepcaoEvento_1.00=" + servidor.Url("/AN"), "NfeDistribuicaoDFe_1.01=" + servidor.Url("/AN-dist")});
        secao("NFe_SVRS_H", {"RecepcaoEvento_1.00=" + servidor.Url("/SVRS")});
        secao("NFCe_SP_H", {"RecepcaoEvento_1.00=" + servidor.Url("/SP"), "EventoEPEC_4.00=" + servidor.Url("/EPEC")});
        for (const std::string& linha :
             {std::string("[WSDL_T]"), "RecepcaoEvento_1.00=" + kWsdl + "NFeRecepcaoEvento4",
              "EventoEPEC_4.00=" + kWsdl + "RecepcaoEvento", "NfeDistribuicaoDFe_1.01=" + kWsdl + "NFeDistribuicaoDFe",
              std::string("[SOAP_T]"), "RecepcaoEvento_1.00=" + kWsdl + "NFeRecepcaoEvento4/nfeRecepcaoEvento",
              "EventoEPEC_4.00=" + kWsdl + "RecepcaoEvento/nfeRecepcaoEvento",
              "NfeDistribuicaoDFe_1.01=" + kWsdl + "NFeDistribuicaoDFe/nfeDistDFeInteresse"})
            params.push_back(linha);
        nfe.OnGerarLog = [this](const std::string& linha, bool& Tratado) {
            Log.push_back(linha);
            Tratado = TratarErros && linha.rfind("ERRO: ", 0) == 0;
        };
    }

    std::vector<std::string> Log;
    // Refusals are flagged as handled: GerarException returns.
    bool TratarErros = false;
};

// A SOAP 1.2 reply carrying the service's result in nfeResultMsg.
inline std::string EnvelopeResposta(const std::string& resultado) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg xmlns=\"" +
           kWsdl + "NFeRecepcaoEvento4\">" + resultado + "</nfeResultMsg></soap:Body></soap:Envelope>";
}

// One retEvento item of the authority's answer.
inline std::string ItemRetEvento(const std::string& chave, const std::string& tipo, int seq, int cStat,
                                 const std::string& nProt) {
    return "<retEvento versao=\"1.00\"><infEvento Id=\"ID" + nProt +
           "\"><tpAmb>2</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>35</cOrgao><cStat>" +
           std::to_string(cStat) + "</cStat><xMotivo>" +
           (cStat == 135 ? "Evento registrado e vinculado a NF-e" : "Rejeição: Duplicidade de evento") +
           "</xMotivo><chNFe>" + chave + "</chNFe><tpEvento>" + tipo + "</tpEvento><nSeqEvento>" + std::to_string(seq) +
           "</nSeqEvento><dhRegEvento>2024-03-05T14:08:0" + std::to_string(seq % 10) + "-03:00</dhRegEvento><nProt>" +
           nProt + "</nProt></infEvento></retEvento>";
}

// The authority's answer to a batch: its status and the items.
inline std::string RetEnvEvento(int cStat, const std::vector<std::string>& itens = {}) {
    std::string texto =
        "<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>"
        "<tpAmb>2</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>35</cOrgao><cStat>" +
        std::to_string(cStat) + "</cStat><xMotivo>" +
        (cStat == 128 ? "Lote de evento processado" : "Rejeição: Falha no Schema XML") + "</xMotivo>";
    for (const std::string& item : itens) texto += item;
    return EnvelopeResposta(texto + "</retEnvEvento>");
}

}  // namespace quorlen::test
