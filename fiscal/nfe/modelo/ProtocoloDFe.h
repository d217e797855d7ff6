#pragma once
// The three ways of building the authorisation protocol of a fiscal document
// that the document-with-protocol joins share (TProcNFe here, TProcDFe of the
// component): taken from a saved receipt-query reply, rebuilt from a saved
// status-query reply, or written from fields. The document kind is a
// parameter: tagDFe "NFe" gives protNFe and chNFe. Beside them, the cut of the
// document element the joins wrap.
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/leitura/LeitorTexto.h"
#include "platform/DateTime.h"
#include "platform/TimeZone.h"

namespace quorlen::nfe {

// True for a regular file; a path the system cannot even look up (too long,
// say) names no file either.
bool ArquivoExiste(const std::string& caminho);

// The document element (tagDFe, "NFe") of a text: the one that holds the
// text's first "inf" + tagDFe, the element a signature check vouches for and
// the readers read, whatever wraps it. Empty when there is none.
common::TTextoLeitor ElementoDoDocumento(const common::TTextoLeitor& texto, const std::string& tagDFe);

// That element as it stands, for a join that wraps it: it must declare its
// namespace, since it leaves the elements around it, and close. "" otherwise.
std::string DocumentoParaJuntar(const std::string& texto, const std::string& tagDFe);

// The document's access key: the Id of the text's first "inf" + tagDFe as XML
// gives it, without the tagDFe in front; "" when the Id does not begin so.
std::string ChaveDoDocumento(const std::string& texto, const std::string& tagDFe);

// The first "prot" + tagDFe child of the receipt reply's "retConsReci" +
// tagDFe whose infProt holds the key chave and a nProt that is not blank, as
// it stands in the reply; "" when none is. A group nested in another element,
// or of another namespace than the reply's or none, is none of the reply's;
// the others are looked at in document order. nProt takes the number of the
// group whose key matched. Recusados counts the groups passed over.
std::string ProtocoloDoRecibo(const std::string& resposta, const std::string& tagDFe, const std::string& chave,
                              std::string& nProt, int& Recusados);

// The protocol rebuilt from a status-query reply: the receipt time and number
// come from the cancellation group when the reply's cStat is 101, 151 or 155,
// else from the infProt of its protocol (the first of the reply's namespace
// or of none); the other elements are the reply's own (the root's children),
// else its protocol's, as they stand, written empty when absent. "" when the
// reply, or the group the number comes from, is of another key than chave:
// the protocol would carry one key and another document's number.
std::string ProtocoloDaSituacao(const std::string& resposta, const std::string& versao, const std::string& tagDFe,
                                const std::string& chave);

struct TCamposProtocolo {
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    std::string verAplic;
    std::string chave;
    platform::TDateTime dhRecbto = 0;
    std::string nProt;
    std::string digVal;
    int cStat = 0;
    std::string xMotivo;
    int cMsg = 0;
    std::string xMsg;
    // The receipt's own UTC offset as read ("-03:00"); empty when unknown.
    std::string fusoRecbto;
};

// The protocol written from fields, every element present and every value
// escaped. With comFuso the receipt time carries fusoRecbto, or, when that is
// empty, the offset zona gives the state the authority's application names
// (for "SV…", the state of the key).
std::string ProtocoloDosCampos(const TCamposProtocolo& campos, const std::string& versao, const std::string& tagDFe,
                               bool comFuso, const platform::TTimeZoneConf& zona);

// A protocol is the authorisation of one key: beside another document it would
// make that one look authorised. "" when chaveProtocolo is chave; else the
// sentence that names both, the document's as `documento` calls it ("da nota").
std::string ProtocoloDeOutraChave(const std::string& tagDFe, const std::string& chaveProtocolo,
                                  const std::string& chave, const std::string& documento);

}  // namespace quorlen::nfe
