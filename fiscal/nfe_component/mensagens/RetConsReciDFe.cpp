#include "fiscal/nfe_component/mensagens/RetConsReciDFe.h"

#include "fiscal/common/ChaveAcesso.h"

namespace quorlen::nfecomp {

using common::TpcnTipoCampo;

namespace {

common::TpcnTipoAmbiente AmbienteDoCampo(common::TLeitor& leitor) {
    bool ok = false;
    return common::TextoParaTipoAmbiente(ok, leitor.rCampo(TpcnTipoCampo::tcStr, "tpAmb").AsString());
}

}  // namespace

TRetConsReciDFe::TRetConsReciDFe(const std::string& AtagGrupoMsg) : FtagGrupoMsg(AtagGrupoMsg) {}

bool TRetConsReciDFe::LerXML() {
    try {
        const std::string raiz = "retConsReci" + FtagGrupoMsg;
        Leitor.Grupo = Leitor.Arquivo();
        if (Leitor.rExtrai(1, raiz).empty()) return false;
        versao = Leitor.rAtributo("versao", raiz);
        tpAmb = AmbienteDoCampo(Leitor);
        verAplic = Leitor.rCampo(TpcnTipoCampo::tcStr, "verAplic").AsString();
        nRec = Leitor.rCampo(TpcnTipoCampo::tcStr, "nRec").AsString();
        cStat = Leitor.rCampo(TpcnTipoCampo::tcInt, "cStat").AsInteger();
        xMotivo = Leitor.rCampo(TpcnTipoCampo::tcStr, "xMotivo").AsString();
        cUF = Leitor.rCampo(TpcnTipoCampo::tcInt, "cUF").AsInteger();
        cMsg = Leitor.rCampo(TpcnTipoCampo::tcInt, "cMsg").AsInteger();
        xMsg = Leitor.rCampo(TpcnTipoCampo::tcStr, "xMsg").AsString();
        if (cStat != 104) return true;

        for (int n = 1;; ++n) {
            const std::string grupo = Leitor.rExtrai(1, "prot" + FtagGrupoMsg, "", n);
            if (grupo.empty()) break;
            TProtDFeCollectionItem& item = FProtDFe.New();
            item.XMLprotDFe = grupo;
            if (Leitor.rExtrai(2, "infProt").empty()) continue;
            item.Id = Leitor.rAtributo("Id", "infProt");
            item.tpAmb = AmbienteDoCampo(Leitor);
            item.verAplic = Leitor.rCampo(TpcnTipoCampo::tcStr, "verAplic").AsString();
            item.chDFe = Leitor.rCampo(TpcnTipoCampo::tcStr, "ch" + FtagGrupoMsg).AsString();
            item.dhRecbto = Leitor.rCampo(TpcnTipoCampo::tcDatHor, "dhRecbto").AsDateTime();
            item.FusoDhRecbto = platform::OffsetOfReadDateTime(
                platform::TimeZoneConfOr(TimeZoneConf), common::CodigoUFDaChave(item.chDFe),
                Leitor.rCampo(TpcnTipoCampo::tcStr, "dhRecbto").AsString(), item.dhRecbto);
            item.nProt = Leitor.rCampo(TpcnTipoCampo::tcStr, "nProt").AsString();
            item.digVal = Leitor.rCampo(TpcnTipoCampo::tcStr, "digVal").AsString();
            item.cStat = Leitor.rCampo(TpcnTipoCampo::tcInt, "cStat").AsInteger();
            item.xMotivo = Leitor.rCampo(TpcnTipoCampo::tcStr, "xMotivo").AsString();
            item.cMSg = Leitor.rCampo(TpcnTipoCampo::tcInt, "cMsg").AsInteger();
            item.xMsg = Leitor.rCampo(TpcnTipoCampo::tcStr, "xMsg").AsString();
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace quorlen::nfecomp
