/*
 * Reads the registry reply held in XmlRetorno into the header fields and one FInfCad item per
 * infCad group. LerXML runs inside LerResposta, which gives false and puts the parser's reason in
 * xMotivo when the text is refused. An absent child reads as "" or 0, so a taxpayer with few
 * fields still gets its item.
 */
#include "fiscal/nfe_component/mensagens/RetConsCad.h"

#include "fiscal/nfe_component/mensagens/LeituraResposta.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

using namespace resposta;

namespace {

// The authority may drop leading zeros of a number kept as text.
std::string ComZeros(const std::string& valor, int largura) {
    // An empty value stays empty, so an absent CPF does not become eleven zeros. With width 14,
    // 1234567000195 gives 01234567000195; a value already that long passes unchanged.
    return !valor.empty() && static_cast<int>(valor.size()) < largura ? platform::ZeroPad(valor, largura) : valor;
}

}  // namespace

bool TRetConsCad::LerXML() {
    return LerResposta(XmlRetorno, xMotivo, [this](const platform::XmlNode& raiz) {
        versao = Atributo(raiz, "versao");
        const platform::XmlNode cons = raiz.FindAnyNs("infCons");
        // A reply without infCons still counts as read: only versao is set, and the other fields
        // and the list keep what they held before.
        if (!cons) return true;
        CNPJ = ComZeros(Texto(cons, "CNPJ"), 14);
        CPF = ComZeros(Texto(cons, "CPF"), 11);
        verAplic = Texto(cons, "verAplic");
        cStat = Inteiro(cons, "cStat");
        xMotivo = Texto(cons, "xMotivo");
        UF = Texto(cons, "UF");
        IE = Texto(cons, "IE");
        dhCons = DataHora(cons, "dhCons");
        cUF = Inteiro(cons, "cUF");

        FInfCad.Clear();
        for (const platform::XmlNode& cad : cons.FindAll("infCad")) {
            TInfCadCollectionItem& item = FInfCad.New();
            item.CNPJ = ComZeros(Texto(cad, "CNPJ"), 14);
            item.CPF = ComZeros(Texto(cad, "CPF"), 11);
            item.IE = Texto(cad, "IE");
            item.UF = Texto(cad, "UF");
            item.cSit = Texto(cad, "cSit");
            item.indCredNFe = Texto(cad, "indCredNFe");
            item.indCredCTe = Texto(cad, "indCredCTe");
            item.xNome = Texto(cad, "xNome");
            item.xFant = Texto(cad, "xFant");
            item.xRegApur = Texto(cad, "xRegApur");
            item.CNAE = Inteiro(cad, "CNAE");
            item.dIniAtiv = Data(cad, "dIniAtiv");
            item.dUltSit = Data(cad, "dUltSit");
            item.dBaixa = Data(cad, "dBaixa");
            item.IEUnica = Texto(cad, "IEUnica");
            item.IEAtual = Texto(cad, "IEAtual");
            // The address group is optional; without it the address fields of the new item keep
            // their empty defaults.
            if (const platform::XmlNode ender = cad.FindAnyNs("ender")) {
                item.xLgr = Texto(ender, "xLgr");
                item.nro = Texto(ender, "nro");
                item.xCpl = Texto(ender, "xCpl");
                item.xBairro = Texto(ender, "xBairro");
                item.cMun = Inteiro(ender, "cMun");
                item.xMun = Texto(ender, "xMun");
                item.CEP = Inteiro(ender, "CEP");
            }
        }
        return true;
    });
}

}  // namespace quorlen::nfecomp
