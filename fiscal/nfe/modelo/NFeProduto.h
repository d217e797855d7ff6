#pragma once
// The product of an item (group prod) with its customs, export, traceability
// and presumed-credit lists.
#include <cstdint>
#include <string>

#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeModelBase.h"
#include "fiscal/nfe/modelo/NFeProdutoEspecifico.h"

namespace quorlen::nfe {

class TNVECollectionItem : public Assignable<TNVECollectionItem> {
public:
    std::string NVE;

    bool operator==(const TNVECollectionItem&) const = default;
};

using TNVECollection = ModelList<TNVECollectionItem>;

// One addition of an import declaration.
class TAdiCollectionItem : public Assignable<TAdiCollectionItem> {
public:
    int32_t nAdicao = 0;
    int32_t nSeqAdi = 0;  // tag nSeqAdic
    std::string cFabricante;
    Currency vDescDI;
    std::string nDraw;

    bool operator==(const TAdiCollectionItem&) const = default;
};

using TAdiCollection = ModelList<TAdiCollectionItem>;

// An import declaration (DI, DSI or DA).
class TDICollectionItem : public Assignable<TDICollectionItem> {
public:
    std::string nDi;    // tag nDI
    TDateTime dDi = 0;  // tag dDI
    std::string xLocDesemb;
    std::string UFDesemb;
    TDateTime dDesemb = 0;
    TpcnTipoViaTransp tpViaTransp{};
    Currency vAFRMM;
    TpcnTipoIntermedio tpIntermedio{};
    std::string CNPJ;
    std::string UFTerceiro;
    std::string cExportador;
    TAdiCollection adi;

    bool operator==(const TDICollectionItem&) const = default;
};

using TDICollection = ModelList<TDICollectionItem>;

class TdetExportCollectionItem : public Assignable<TdetExportCollectionItem> {
public:
    std::string nDraw;
    // The last three travel inside the sub-group exportInd.
    std::string nRE;
    std::string chNFe;
    Currency qExport;

    bool operator==(const TdetExportCollectionItem&) const = default;
};

using TdetExportCollection = ModelList<TdetExportCollectionItem>;

class TRastroCollectionItem : public Assignable<TRastroCollectionItem> {
public:
    std::string nLote;
    Currency qLote;
    TDateTime dFab = 0;
    TDateTime dVal = 0;
    std::string cAgreg;

    bool operator==(const TRastroCollectionItem&) const = default;
};

using TRastroCollection = ModelList<TRastroCollectionItem>;

// A presumed credit (group gCred).
class TCredPresumidoCollectionItem : public Assignable<TCredPresumidoCollectionItem> {
public:
    std::string cCredPresumido;
    double pCredPresumido = 0;
    double vCredPresumido = 0;

    bool operator==(const TCredPresumidoCollectionItem&) const = default;
};

using TCredPresumidoCollection = ModelList<TCredPresumidoCollectionItem>;

class TProd : public Assignable<TProd> {
public:
    std::string cProd;
    int32_t nItem = 0;  // the nItem attribute of det, from 1
    std::string cEAN;
    std::string cBarra;
    std::string xProd;
    std::string NCM;
    TNVECollection NVE;
    std::string EXTIPI;
    std::string CFOP;  // kept as given; no check takes place
    std::string uCom;
    Currency qCom;
    double vUnCom = 0;
    Currency vProd;
    std::string cEANTrib;
    std::string cBarraTrib;
    std::string uTrib;
    Currency qTrib;
    double vUnTrib = 0;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vOutro;
    TpcnIndicadorTotal IndTot{};  // tag indTot
    TDICollection DI;
    std::string xPed;
    std::string nItemPed;
    // Callers may install a list of their own with detExport.Install.
    ReplaceableList<TdetExportCollection> detExport;
    TRastroCollection rastro;
    TveicProd veicProd;
    TmedCollection med;
    TarmaCollection arma;
    TComb comb;
    std::string nRECOPI;
    std::string nFCI;
    std::string CEST;
    TpcnIndEscala indEscala = TpcnIndEscala::ieNenhum;
    std::string CNPJFab;
    std::string cBenef;
    // Group gCred; callers may install a list of their own with CredPresumido.Install.
    ReplaceableList<TCredPresumidoCollection> CredPresumido;

    // The write accessor of CFOP that the readers use.
    void DefinirCFOP(const std::string& value) { CFOP = value; }

    bool operator==(const TProd&) const = default;
};

}  // namespace quorlen::nfe
