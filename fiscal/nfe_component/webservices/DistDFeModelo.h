#pragma once
// What one document of the distribution service holds once read: the summary
// of a document or the data of a full one (TresDFe), the summary of an event
// (TresEvento), a full event with its registration (TprocEvento), and the
// item of the reply that carries them (TdocZipCollectionItem). Plain values
// that own their parts; a copy is a deep copy.
#include <cstdint>
#include <optional>
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/conversao/ConversaoEvento.h"
#include "fiscal/nfe/modelo/NFeModelBase.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"

namespace quorlen::nfecomp {

struct TresDFe {
    std::string chDFe;
    std::string CNPJCPF;
    std::string xNome;
    std::string IE;
    platform::TDateTime dhEmi = 0;
    common::TpcnTipoNFe tpNF = common::TpcnTipoNFe::tnEntrada;
    platform::Currency vNF;
    std::string digVal;
    platform::TDateTime dhRecbto = 0;
    std::string nProt;
    common::TSituacaoDFe cSitDFe = common::TSituacaoDFe::snAutorizado;
};

struct TresEvento {
    int32_t cOrgao = 0;
    std::string CNPJCPF;
    std::string chDFe;
    platform::TDateTime dhEvento = 0;
    common::TpcnTpEvento tpEvento = common::TpcnTpEvento::teNaoMapeado;
    int8_t nSeqEvento = 0;
    std::string xEvento;
    platform::TDateTime dhRecbto = 0;
    std::string nProt;
};

struct TDetEventoCTe {
    std::string chCTe;
    common::TpcteModal modal = common::TpcteModal::mdRodoviario;
    platform::TDateTime dhEmi = 0;
    std::string nProt;
    platform::TDateTime dhRecbto = 0;
};

struct TDetEventoEmit {
    std::string CNPJ;
    std::string IE;
    std::string xNome;
};

struct TitensAverbadosCollectionItem {
    platform::TDateTime dhEmbarque = 0;
    platform::TDateTime dhAverbacao = 0;
    std::string nDue;
    int32_t nItem = 0;
    int32_t nItemDue = 0;
    int32_t qItem = 0;
    int32_t motAlteracao = 0;
};
using TitensAverbadosCollection = nfe::ModelList<TitensAverbadosCollectionItem>;

struct TprocEvento_DetEvento {
    std::string versao;
    std::string descEvento;
    std::string nProt;
    std::string xJust;
    std::string xCorrecao;
    int32_t tpAutor = 0;
    std::string verAplic;
    TDetEventoCTe CTe;
    TDetEventoEmit emit;
    // Installing another list hands it to the event, which frees the old one.
    nfe::ReplaceableList<TitensAverbadosCollection> itensAverbados;
};

struct TprocEvento_RetInfEvento {
    std::string Id;
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    std::string verAplic;
    int32_t cOrgao = 0;
    int32_t cStat = 0;
    std::string xMotivo;
    std::string chDFe;
    common::TpcnTpEvento tpEvento = common::TpcnTpEvento::teNaoMapeado;
    std::string xEvento;
    int32_t nSeqEvento = 0;
    std::string CNPJDest;
    // Kept for the callers that fill them; the reader does not.
    std::string emailDest;
    int32_t cOrgaoAutor = 0;
    platform::TDateTime dhRegEvento = 0;
    std::string nProt;
};

struct TprocEvento {
    std::string Id;
    int32_t cOrgao = 0;
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    std::string CNPJ;
    std::string chDFe;
    platform::TDateTime dhEvento = 0;
    common::TpcnTpEvento tpEvento = common::TpcnTpEvento::teNaoMapeado;
    int32_t nSeqEvento = 0;
    std::string verEvento;
    TprocEvento_DetEvento detEvento;
    TprocEvento_RetInfEvento RetinfEvento;
};

struct TdocZipCollectionItem {
    std::string NSU;
    // Empty when the reply names a schema this system does not know: the item
    // is kept (its payload is still read) but no file name is made for it.
    std::optional<common::TSchemaDFe> schema;
    std::string InfZip;
    TresDFe resDFe;
    TresEvento resEvento;
    TprocEvento procEvento;
    // The decoded document or event, UTF-8, with its XML declaration; the
    // last one found when a payload holds several.
    std::string XML;
    // Set by the distribution service.
    std::string NomeArq;
};
using TdocZipCollection = nfe::ModelList<TdocZipCollectionItem>;

}  // namespace quorlen::nfecomp
