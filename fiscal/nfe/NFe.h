#pragma once
// TNFe: one NF-e (model 55) or NFC-e (model 65) in memory, with the
// authorisation protocol an nfeProc file carries. The model holds data only:
// it validates and formats nothing. Every group and list exists for the whole
// life of the document; callers fill them in place.
#include "fiscal/common/Signature.h"
#include "fiscal/nfe/NFeAdicionais.h"
#include "fiscal/nfe/NFeAgropecuario.h"
#include "fiscal/nfe/NFeCana.h"
#include "fiscal/nfe/NFeCobranca.h"
#include "fiscal/nfe/NFeIdentificacao.h"
#include "fiscal/nfe/NFeItens.h"
#include "fiscal/nfe/NFeModelBase.h"
#include "fiscal/nfe/NFePagamento.h"
#include "fiscal/nfe/NFeParticipantes.h"
#include "fiscal/nfe/NFeTotais.h"
#include "fiscal/nfe/NFeTransporte.h"
#include "fiscal/nfe/ProcNFe.h"

namespace quorlen::nfe {

class TNFe {
public:
    // Both addresses start in Brazil (1058, "BRASIL"); everything else starts
    // at its type's default or the default its group gives it.
    TNFe();
    TNFe(const TNFe&) = delete;
    TNFe& operator=(const TNFe&) = delete;

    // Deep copy of every group and list, the signature and the protocol
    // included; afterwards the two documents share nothing.
    void Assign(const TNFe& source);

    TInfNFe infNFe;
    TIde Ide;
    TEmit Emit;
    TAvulsa Avulsa;
    TDest Dest;
    TRetirada Retirada;
    TEntrega Entrega;
    // Callers may install a list of their own with autXML.Install.
    ReplaceableList<TautXMLCollection> autXML;
    TDetCollection Det;
    TTotal Total;
    TTransp Transp;
    TCobr Cobr;
    TpagCollection pag;
    TinfIntermed infIntermed;
    TInfAdic InfAdic;
    TExporta exporta;
    TCompra compra;
    TCana cana;
    TinfNFeSupl infNFeSupl;
    common::TSignature signature;
    TProcNFe procNFe;
    TinfRespTec infRespTec;
    Tagropecuario agropecuario;
};

}  // namespace quorlen::nfe
