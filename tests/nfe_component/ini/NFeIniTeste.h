#pragma once
// What the INI form tests share: the configuration, reading a small INI text
// or an XML fixture into a fresh note, and writing a note.
#include <memory>
#include <string>

#include "fiscal/nfe/NFe.h"
#include "fiscal/nfe/NFeR.h"
#include "fiscal/nfe_component/ini/NFeIni.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {

// A key with valid check digits: CNPJ 12345678000195, model 55, series 1, number 123.
inline const std::string kIdNFe = "NFe35240312345678000195550010000001231123456789";

inline nfecomp::TConfiguracoesNFeIni ConfiguracaoIni() { return {}; }

inline std::unique_ptr<nfe::TNFe> LerIni(const std::string& texto,
                                         const nfecomp::TConfiguracoesNFeIni& configuracoes = ConfiguracaoIni()) {
    auto nfe = std::make_unique<nfe::TNFe>();
    nfecomp::LerNFeIni(texto, *nfe, configuracoes);
    return nfe;
}

inline std::string GerarIni(const nfe::TNFe& nfe,
                            const nfecomp::TConfiguracoesNFeIni& configuracoes = ConfiguracaoIni()) {
    return nfecomp::GerarNFeIni(nfe, configuracoes);
}

// The note of an XML fixture (under tests/fixtures/nfe).
inline std::unique_ptr<nfe::TNFe> LerXmlDeExemplo(const std::string& arquivo) {
    auto nfe = std::make_unique<nfe::TNFe>();
    nfe::TNFeR leitor(*nfe);
    leitor.Leitor.SetArquivo(ReadFile(FixturePath("nfe/" + arquivo)));
    leitor.LerXml();
    return nfe;
}

// What a note read back from its INI text cannot hold: the key (the XML
// generated after reading computes it), the key's check digit, the exit time,
// the signature, the authorisation protocol, and the fuel's consumption ICMS
// without its base (written only with it; the XML reader fills its state from
// the fuel's own).
inline void SemOQueOFormularioNaoLeva(nfe::TNFe& nfe) {
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        nfe::TICMSCons& consumo = nfe.Det.Items(i).Prod.comb.ICMSCons;
        if (consumo.vBCICMSSTCons <= 0) consumo = nfe::TICMSCons();
    }
    nfe.infNFe.ID.clear();
    nfe.Ide.cDV = 0;
    nfe.Ide.hSaiEnt = 0;
    nfe.signature.Clear();
    nfe.procNFe.tpAmb = {};
    nfe.procNFe.verAplic.clear();
    nfe.procNFe.chNFe.clear();
    nfe.procNFe.dhRecbto = 0;
    nfe.procNFe.nProt.clear();
    nfe.procNFe.digVal.clear();
    nfe.procNFe.cStat = 0;
    nfe.procNFe.xMotivo.clear();
}

// The groups the form does not carry yet: the item taxes and every group
// after the items.
inline void SemGruposDeImpostosEFechamento(nfe::TNFe& nfe) {
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        nfe::TImposto& imposto = nfe.Det.Items(i).Imposto;
        const platform::Currency vTotTrib = imposto.vTotTrib;
        imposto = nfe::TImposto();
        imposto.vTotTrib = vTotTrib;
    }
    nfe.Total = nfe::TTotal();
    nfe.Transp = nfe::TTransp();
    nfe.Cobr = nfe::TCobr();
    nfe.pag.Clear();
    nfe.pag.vTroco = 0;
    nfe.infIntermed = nfe::TinfIntermed();
    nfe.InfAdic = nfe::TInfAdic();
    nfe.exporta = nfe::TExporta();
    nfe.compra = nfe::TCompra();
    nfe.cana = nfe::TCana();
    nfe.infNFeSupl = nfe::TinfNFeSupl();
    nfe.infRespTec = nfe::TinfRespTec();
    nfe.agropecuario = nfe::Tagropecuario();
}

}  // namespace quorlen::test
