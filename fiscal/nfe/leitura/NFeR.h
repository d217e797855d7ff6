#pragma once
// TNFeR: reads the XML text of one NF-e or NFC-e, alone or inside nfeProc,
// into a TNFe. It parses nothing: the field reader cuts groups by tag name and
// reads typed fields, and the code tables turn codes into enumerations.
//
// The model is not reset: a group absent from the text keeps the model's
// values, and every list that is read is emptied before it is refilled.
#include <string>

#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/common/leitura/LeitorGrupos.h"
#include "fiscal/nfe/leitura/NFeRGruposDoItem.h"
#include "fiscal/nfe/modelo/NFe.h"

namespace quorlen::nfe {

class TNFeR {
public:
    explicit TNFeR(TNFe& AOwner) : NFe(AOwner), FGruposDoItem(leitura::ChavesDosGruposDoItem()) {}
    TNFeR(const TNFeR&) = delete;
    TNFeR& operator=(const TNFeR&) = delete;

    // Holds the document text, with tags written without namespace prefixes.
    common::TLeitor Leitor;
    // The model filled; not owned.
    TNFe& NFe;

    // Fills NFe from Leitor.Arquivo(); true when it returns. The fields are
    // read inside the first infNFe alone (the element its signature covers),
    // the signature block and the supplement as children of the NFe holding
    // it, and the protocol as a child of the element holding that NFe.
    // Raises platform::Exception "Não encontrei o atributo: Id" or "...: versao"
    // when infNFe has no usable Id or versao, and when the protocol names
    // another key; errors of the field reader and of the conversions pass
    // through, leaving what was read so far in the model.
    bool LerXml();

private:
    // The children of infNFe in their table's order (campos/CamposInfNFe.h):
    // a Subgrupo row read by the walk from infNFe given, any other by its
    // reader below, called with its group cut unless it cuts it itself; the
    // agricultural group is read after the signature.
    void LerGruposInfNFe(const common::TTextoLeitor& infNFe);
    void LerIdentificacao();
    void LerReferenciados();
    void LerEmitente();
    void LerAvulsa();
    void LerDestinatario();
    void SemDestinatario();
    void LerRetirada();
    void LerEntrega();

    void LerItens();
    void LerItem(TDetCollectionItem& item);
    void LerProduto(TProd& prod);
    void LerCombustivel(TComb& comb);
    void LerImpostos(TDetCollectionItem& item);
    void LerICMS(TICMS& icms);
    void LerIPI(TIPI& ipi);
    void LerObservacoesDoItem(TDetCollectionItem& item);
    // Cuts the item's group at the level where the item's marks place it
    // (true when found), sparing the search for a group the item does not
    // hold. Without the group the current group may be left as it was: a
    // reader that reads on without it empties it.
    bool CortarDoItem(int nivel, leitura::GrupoDoItem grupo);
    template <typename Lista, typename Preencher>
    void LerListaDoItem(int nivel, leitura::GrupoDoItem grupo, Lista& lista, Preencher preencher);

    void LerPagamentos();
    void LerAdicionais();
    void LerCana();
    void LerAgropecuario();
    // Each reads the element given, empty when the document has none.
    void LerAssinatura(const common::TTextoLeitor& assinatura);
    void LerSuplemento(const common::TTextoLeitor& suplemento);
    // Raises platform::Exception, the model left without the protocol, when
    // the protocol is of another key.
    void LerProtocolo(const common::TTextoLeitor& protNFe);

    // Layout version of the document being read, from infNFe's versao.
    double FVersao = 0;
    // The groups of the item being read that it holds.
    common::TGruposPresentes FGruposDoItem;
};

}  // namespace quorlen::nfe
