#pragma once
// What the INI form tests share: the configuration, reading a small INI text
// or an XML fixture into a fresh note, writing a note, and the members a note
// read back from its INI text cannot hold.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/leitura/NFeR.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "fiscal/nfe_component/ini/NFeIni.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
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

// One small INI text, one thing read from it as text, the text expected.
struct Caso {
    const char* ini;
    std::string (*lido)(const nfe::TNFe&);
    const char* esperado;
};

inline void ConferirCasos(std::initializer_list<Caso> casos) {
    for (const Caso& caso : casos) {
        const auto nfe = LerIni(caso.ini);
        EXPECT_EQ(caso.lido(*nfe), caso.esperado) << caso.ini;
    }
}

inline std::string Data(platform::TDateTime valor) { return platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", valor); }
inline std::string Numero(int valor) { return std::to_string(valor); }
inline std::string Dinheiro(platform::Currency valor) { return valor.ToString(); }

// The lines of one section of an INI text, header included; empty when absent.
inline std::string SecaoDoTexto(const std::string& ini, const std::string& nome) {
    const std::string cabecalho = "[" + nome + "]\r\n";
    const auto inicio = ini.find(cabecalho);
    if (inicio == std::string::npos) return {};
    const auto fim = ini.find("\r\n[", inicio);
    return ini.substr(inicio, fim == std::string::npos ? std::string::npos : fim + 2 - inicio);
}

// What a note read back from its INI text cannot hold, taken out of the note
// it was written from:
// - the key (the XML generated after reading computes it) and its check digit;
// - the exit time, the signature and the authorisation protocol;
// - the CSRT fields of the technical responsible and the ISS withholding flag;
// - the fuel's consumption ICMS without its base (written only with it; the
//   XML reader fills its state from the fuel's own);
// - the other-state, partition and pass-on forms of the ICMS situation code,
//   written with their plain codes and read back as those.
inline void SemOQueOFormularioNaoLeva(nfe::TNFe& nfe) {
    nfe.infNFe.ID.clear();
    nfe.Ide.cDV = 0;
    nfe.Ide.hSaiEnt = 0;
    nfe.Ide.FusoDhEmi.clear();
    nfe.Ide.FusoDhSaiEnt.clear();
    nfe.Ide.FusoDhCont.clear();
    nfe.procNFe.FusoDhRecbto.clear();
    nfe.signature.Clear();
    nfe.procNFe.tpAmb = {};
    nfe.procNFe.verAplic.clear();
    nfe.procNFe.chNFe.clear();
    nfe.procNFe.dhRecbto = 0;
    nfe.procNFe.nProt.clear();
    nfe.procNFe.digVal.clear();
    nfe.procNFe.cStat = 0;
    nfe.procNFe.xMotivo.clear();
    nfe.infRespTec.idCSRT = 0;
    nfe.infRespTec.hashCSRT.clear();
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        nfe::TDetCollectionItem& item = nfe.Det.Items(i);
        if (item.Prod.comb.ICMSCons.vBCICMSSTCons <= 0) item.Prod.comb.ICMSCons = nfe::TICMSCons();
        item.Imposto.ISSQN.indISSRet = {};
        bool ok = false;
        item.Imposto.ICMS.CST = common::TextoParaCSTIcms(ok, common::CSTIcmsParaTexto(item.Imposto.ICMS.CST));
    }
}

}  // namespace quorlen::test
