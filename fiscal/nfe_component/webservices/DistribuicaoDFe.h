#pragma once
// TDistribuicaoDFe: asks the national distribution service for the documents
// and events of interest to a CNPJ or CPF (from a sequence number on, one
// sequence number, or one access key) and files each one it gets back under
// a name made from its kind: summaries and documents in the download folder,
// event summaries and events there too when SalvarEvento is on.
//
//   TDistribuicaoDFe& dist = componente.WebServices().DistribuicaoDFe();
//   dist.cUFAutor = 35;
//   dist.CNPJCPF = "11222333000181";
//   dist.ultNSU = "0";
//   if (dist.Executar()) for (const auto& nome : dist.ListaArqs()) ...
#include <memory>
#include <string>
#include <vector>

#include "fiscal/nfe_component/webservices/NFeWebService.h"
#include "fiscal/nfe_component/webservices/RetDistDFeInt.h"
#include "platform/Compression.h"

namespace quorlen::nfecomp {

class TDistribuicaoDFe : public TNFeWebService {
public:
    explicit TDistribuicaoDFe(TDAZoNFe* AOwner);

    int cUFAutor = 0;
    std::string CNPJCPF;
    std::string ultNSU;
    std::string NSU;
    std::string chNFe;
    // The budget of the decompressed documents of one reply, handed to each
    // reply the service reads (TRetDistDFeInt::LimiteDescompactado).
    size_t LimiteDescompactado = platform::kMaxDecompressedSize;

    // The full name of the last document handled.
    const std::string& NomeArq() const { return FNomeArq; }
    // The full names of the reply's documents that got a name, in order.
    const std::vector<std::string>& ListaArqs() const { return FListaArqs; }
    // The reply of the last call, made anew by Clear.
    TRetDistDFeInt& retDistDFeInt() { return *FretDistDFeInt; }

    std::string ClassName() const override { return "TDistribuicaoDFe"; }
    // Also the request's element in the body and no SOAP header.
    void Clear() override;

protected:
    // Always the national authority's section.
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    // True for cStat 137 (nothing found) and 138 (documents found).
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarMsgErro(const std::exception& E) override;

private:
    void ArquivarDocumento(TdocZipCollectionItem& Item);

    std::string FNomeArq;
    std::vector<std::string> FListaArqs;
    std::unique_ptr<TRetDistDFeInt> FretDistDFeInt;
};

}  // namespace quorlen::nfecomp
