#pragma once
// The parties of an NF-e: issuer, the tax authority that issued it (avulsa),
// recipient, the pick-up and delivery places, the parties authorised to obtain
// the XML and the technical responsible for the emitting system.
#include <cstdint>
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeModelBase.h"

namespace quorlen::nfe {

// The issuer's and the recipient's addresses have the same fields.
class TEndereco : public Assignable<TEndereco> {
public:
    std::string xLgr;
    std::string nro;
    std::string xCpl;
    std::string xBairro;
    int32_t cMun = 0;
    std::string xMun;
    std::string UF;  // "EX" for abroad
    int32_t CEP = 0;
    int32_t cPais = 0;
    std::string xPais;
    std::string fone;

    bool operator==(const TEndereco&) const = default;
};

using TenderEmit = TEndereco;
using TenderDest = TEndereco;

class TEmit : public Assignable<TEmit> {
public:
    std::string CNPJCPF;  // tag CNPJ or CPF
    std::string xNome;
    std::string xFant;
    TenderEmit EnderEmit;
    std::string IE;
    std::string IEST;
    std::string IM;
    std::string CNAE;
    TpcnCRT CRT = TpcnCRT::crtRegimeNormal;

    bool operator==(const TEmit&) const = default;
};

class TAvulsa : public Assignable<TAvulsa> {
public:
    std::string CNPJ;  // when given, takes the issuer's place in the access key
    std::string xOrgao;
    std::string matr;
    std::string xAgente;
    std::string fone;
    std::string UF;
    std::string nDAR;
    TDateTime dEmi = 0;
    Currency vDAR;
    std::string repEmi;
    TDateTime dPag = 0;

    bool operator==(const TAvulsa&) const = default;
};

class TDest : public Assignable<TDest> {
public:
    std::string CNPJCPF;  // tag CNPJ or CPF
    std::string idEstrangeiro;
    std::string xNome;
    TenderDest EnderDest;
    common::TpcnindIEDest indIEDest{};
    std::string IE;
    std::string ISUF;
    std::string IM;
    std::string Email;  // tag email

    bool operator==(const TDest&) const = default;
};

// The pick-up and delivery places have the same fields.
class TLocal : public Assignable<TLocal> {
public:
    std::string CNPJCPF;  // tag CNPJ or CPF
    std::string xNome;
    std::string xLgr;
    std::string nro;
    std::string xCpl;
    std::string xBairro;
    int32_t cMun = 0;
    std::string xMun;
    std::string UF;
    int32_t CEP = 0;
    int32_t cPais = 0;
    std::string xPais;
    std::string fone;
    std::string Email;  // tag email
    std::string IE;

    bool operator==(const TLocal&) const = default;
};

using TRetirada = TLocal;
using TEntrega = TLocal;

class TautXMLCollectionItem : public Assignable<TautXMLCollectionItem> {
public:
    std::string CNPJCPF;  // tag CNPJ or CPF

    bool operator==(const TautXMLCollectionItem&) const = default;
};

using TautXMLCollection = ModelList<TautXMLCollectionItem>;

class TinfRespTec : public Assignable<TinfRespTec> {
public:
    std::string CNPJ;
    std::string xContato;
    std::string email;
    std::string fone;
    int32_t idCSRT = 0;
    std::string hashCSRT;  // as read; the writer computes its own

    bool operator==(const TinfRespTec&) const = default;
};

}  // namespace quorlen::nfe
