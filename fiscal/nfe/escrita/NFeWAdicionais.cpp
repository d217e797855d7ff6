// The additional information group infAdic with its observations and process
// references.
#include "fiscal/common/XmlTexto.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using common::TpcnTipoCampo;

// What tells obsCont and obsFisco apart.
struct TNFeW::TGrupoObs {
    const char* TAG;
    const char* ID;
    const char* IDxCampo;
    const char* IDxTexto;
    const char* Descricao;
    // The fiscal observation's name is written trimmed; the contributor's as given.
    bool AparaXCampo;
};

void TNFeW::EscreveInfAdic() {
    const TInfAdic& adic = NFe.InfAdic;
    if (platform::Trim(adic.infAdFisco).empty() && platform::Trim(adic.infCpl).empty() && adic.obsCont.Count() == 0 &&
        adic.obsFisco.Count() == 0 && adic.procRef.Count() == 0)
        return;
    Gerador.wGrupo("infAdic", "Z01");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "Z02", "infAdFisco", 1, 2000, 0, adic.infAdFisco,
                   "Informações adicionais de interesse do Fisco");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "Z03", "infCpl", 1, 5000, 0, adic.infCpl,
                   "Informações complementares de interesse do Contribuinte");
    EscreveObsCont();
    EscreveObsFisco();
    EscreveProcRef();
    Gerador.wGrupo("/infAdic");
}

void TNFeW::EscreveObsCont() {
    static const TGrupoObs grupo{"obsCont", "Z04", "Z05", "Z06", "Observações de interesse do Contribuite", false};
    EscreveObs(NFe.InfAdic.obsCont, grupo);
}

void TNFeW::EscreveObsFisco() {
    static const TGrupoObs grupo{"obsFisco", "Z07", "Z08", "Z09", "Observações de interesse do Fisco", true};
    EscreveObs(NFe.InfAdic.obsFisco, grupo);
}

void TNFeW::EscreveObs(const TobsContCollection& lista, const TGrupoObs& grupo) {
    const std::string descricaoXCampo = "Identificação do Campo";
    AlertaOcorrencias(lista.Count(), 10, grupo.ID, grupo.TAG, grupo.Descricao);
    for (int i = 0; i < lista.Count(); ++i) {
        const TobsItem& obs = lista.Items(i);
        const std::string xCampo = grupo.AparaXCampo ? platform::Trim(obs.xCampo) : obs.xCampo;
        // The name is an attribute value: escaped in the XML so that quotes,
        // "&" or "<" in it cannot break the element, and given to the text
        // form as it is, as the field values are.
        Gerador.gtNivel(grupo.ID);
        Gerador.gtCampo("xCampo", xCampo);
        SemLayoutTXT([&] {
            Gerador.wGrupo(std::string(grupo.TAG) + " xCampo=\"" + common::ConverterEntidadesXml(xCampo) + "\"",
                           grupo.ID);
        });
        const int tamanho = platform::LengthCP(platform::Trim(obs.xCampo));
        if (tamanho > 20)
            Gerador.wAlerta(grupo.IDxCampo, "xCampo", descricaoXCampo, "Tamanho maior que o máximo permitido");
        else if (tamanho == 0) Gerador.wAlerta(grupo.IDxCampo, "xCampo", descricaoXCampo, "Nenhum valor informado");
        Gerador.wCampo(TpcnTipoCampo::tcStr, grupo.IDxTexto, "xTexto", 1, 60, 1, obs.xTexto, "Conteúdo do Campo");
        Gerador.wGrupo("/" + std::string(grupo.TAG));
    }
}

void TNFeW::EscreveProcRef() {
    const TprocRefCollection& lista = NFe.InfAdic.procRef;
    for (int i = 0; i < lista.Count(); ++i) {
        const TprocRefCollectionItem& proc = lista.Items(i);
        Gerador.wGrupo("procRef", "Z10");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "Z11", "nProc", 1, 60, 1, proc.nProc,
                       "Identificador do processo ou ato concessório");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "Z12", "indProc", 1, 1, 1, IndicadorProcessoParaTexto(proc.indProc),
                       "Indicador da origem do processo");
        if (proc.tpAto != TtpAto::taNenhum)
            Gerador.wCampo(TpcnTipoCampo::tcStr, "Z13", "tpAto", 2, 2, 0, tpAtoParaTexto(proc.tpAto),
                           "Tipo do Ato Concessório");
        Gerador.wGrupo("/procRef");
    }
    AlertaOcorrencias(lista.Count(), 100, "Z10", "procRef", "");
}

}  // namespace quorlen::nfe
