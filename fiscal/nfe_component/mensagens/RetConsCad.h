#pragma once
// TRetConsCad: reads the taxpayer-registry reply (retConsCad): the query's
// header and one InfCad item per taxpayer found. CNPJ and CPF come back with
// their leading zeros. LerXML never raises.
#include <cstdint>
#include <string>

#include "platform/DateTime.h"
#include "platform/OwnedList.h"

namespace quorlen::nfecomp {

class TInfCadCollectionItem {
public:
    std::string IE;
    std::string CNPJ;
    std::string CPF;
    std::string UF;
    std::string cSit;
    std::string indCredNFe;
    std::string indCredCTe;
    std::string xNome;
    std::string xFant;
    std::string xRegApur;
    int32_t CNAE = 0;
    platform::TDateTime dIniAtiv = 0;
    platform::TDateTime dUltSit = 0;
    platform::TDateTime dBaixa = 0;
    std::string IEUnica;
    std::string IEAtual;
    std::string xLgr;
    std::string nro;
    std::string xCpl;
    std::string xBairro;
    int32_t cMun = 0;
    std::string xMun;
    int32_t CEP = 0;
};

using TInfCadCollection = platform::OwnedList<TInfCadCollectionItem>;

class TRetConsCad {
public:
    std::string versao;
    std::string verAplic;
    int32_t cStat = 0;
    std::string xMotivo;
    std::string UF;
    std::string IE;
    std::string CNPJ;
    std::string CPF;
    platform::TDateTime dhCons = 0;
    int32_t cUF = 0;
    std::string XmlRetorno;

    TInfCadCollection& InfCad() { return FInfCad; }
    // Copies the given list.
    void SetInfCad(const TInfCadCollection& Value) { FInfCad = Value; }

    bool LerXML();

private:
    TInfCadCollection FInfCad;
};

}  // namespace quorlen::nfecomp
