#pragma once
// TNFeR: reads the XML text of one NF-e or NFC-e, alone or inside nfeProc,
// into a TNFe. The field reader steps through the document's elements, cuts
// groups and reads typed fields, and the code tables turn codes into
// enumerations.
//
// The model is not reset: a group absent from the text keeps the model's
// values, and every list that is read is emptied before it is refilled.
#include <string>
#include <string_view>

#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/nfe/modelo/NFe.h"

namespace quorlen::nfe {

class TNFeR {
public:
    explicit TNFeR(TNFe& AOwner) : NFe(AOwner) {}
    TNFeR(const TNFeR&) = delete;
    TNFeR& operator=(const TNFeR&) = delete;

    // Holds the document text, with tags written without namespace prefixes.
    common::TLeitor Leitor;
    // The model filled; not owned.
    TNFe& NFe;

    // Fills NFe from Leitor.Arquivo(); true when it returns. The fields are
    // read inside the first infNFe alone (the element its signature covers),
    // the signature block (Signature of the signature's namespace) and the
    // supplement as children of the NFe holding it, and the protocol as a
    // child of the element holding that NFe, each the first of that NFe's
    // namespace or of none (common::FilhoDoDocumento).
    // Raises platform::Exception "Não encontrei o atributo: Id" or "...: versao"
    // when infNFe has no usable Id or versao, when the protocol names
    // another key, and when the signature block holds an element its layout
    // has no place for; errors of the field reader and of the conversions
    // pass through, leaving what was read so far in the model.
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
    // The product and the taxes of the item being read (FItem).
    void LerProduto();
    void LerCombustivel(TComb& comb);
    void LerImpostos();
    void LerICMS(TICMS& icms);
    void LerIPI(TIPI& ipi);
    // LerLista over a list of the item that it may never have made.
    template <typename Lista, typename Preencher>
    void LerListaDoItem(int nivel, std::string_view tag, Lista& lista, Preencher preencher);

    void LerPagamentos();
    void LerAgropecuario();
    // Each reads the element given, empty when the document has none.
    void LerSuplemento(const common::TTextoLeitor& suplemento);
    // Raises platform::Exception, the model left without the protocol, when
    // the protocol is of another key.
    void LerProtocolo(const common::TTextoLeitor& protNFe);

    // Layout version of the document being read, from infNFe's versao.
    double FVersao = 0;
    // The item LerItens is reading.
    TDetCollectionItem* FItem = nullptr;
};

}  // namespace quorlen::nfe
