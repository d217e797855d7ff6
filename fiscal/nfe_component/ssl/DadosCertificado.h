#pragma once
// What the facade tells about one certificate, and the list of the
// certificates of a store.
#include <memory>
#include <string>

#include "fiscal/nfe_component/ssl/SSLTipos.h"
#include "platform/DateTime.h"
#include "platform/OwnedList.h"

namespace quorlen::nfecomp {

class TDadosCertificado {
public:
    std::string ThumbPrint;
    std::string Certificadora;
    std::string CNPJ;
    platform::TDateTime DataVenc = 0;
    std::string NumeroSerie;
    std::string RazaoSocial;
    TSSLTipoCertificado Tipo = TSSLTipoCertificado::tpcDesconhecido;
    std::string DERBase64;
    platform::TDateTime DataInicioValidade = 0;

    const std::string& SubjectName() const { return FSubjectName; }
    // A different name also gives RazaoSocial and CNPJ (the common name holds
    // "company:CNPJ" on the Brazilian certificates).
    void SetSubjectName(const std::string& value);
    const std::string& IssuerName() const { return FIssuerName; }
    // A different name also gives Certificadora.
    void SetIssuerName(const std::string& value);

    // Empties everything but ThumbPrint and DataInicioValidade, which only a
    // back end writes when it reads a certificate.
    void Clear();

private:
    std::string FSubjectName;
    std::string FIssuerName;
};

class TListaCertificados : public platform::OwnedList<TDadosCertificado> {
public:
    TDadosCertificado& GetObject(int index) { return Items(index); }
    void SetObject(int index, std::unique_ptr<TDadosCertificado> item) { SetItem(index, std::move(item)); }
};

}  // namespace quorlen::nfecomp
