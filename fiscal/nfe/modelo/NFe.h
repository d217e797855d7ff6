#pragma once
// TNFe: one NF-e (model 55) or NFC-e (model 65) in memory, with the
// authorisation protocol an nfeProc file carries. The model holds data only:
// it validates and formats nothing. Every group and list exists for the whole
// life of the document; callers fill them in place.
#include "fiscal/common/Signature.h"
#include "fiscal/nfe/modelo/NFeAdicionais.h"
#include "fiscal/nfe/modelo/NFeAgropecuario.h"
#include "fiscal/nfe/modelo/NFeCana.h"
#include "fiscal/nfe/modelo/NFeCobranca.h"
#include "fiscal/nfe/modelo/NFeIdentificacao.h"
#include "fiscal/nfe/modelo/NFeItens.h"
#include "fiscal/nfe/modelo/NFeModelBase.h"
#include "fiscal/nfe/modelo/NFePagamento.h"
#include "fiscal/nfe/modelo/NFeParticipantes.h"
#include "fiscal/nfe/modelo/NFeTotais.h"
#include "fiscal/nfe/modelo/NFeTransporte.h"
#include "fiscal/nfe/modelo/ProcNFe.h"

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
    // Every group and list, the signature's texts and the protocol's fields;
    // never the field writers they hold.
    bool operator==(const TNFe&) const = default;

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
