// The lists of prod: NVE codes, presumed credits, import declarations with
// their additions, export details and batch traceability. Each list is written
// whole; its occurrence alert, when due, comes after it.
#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/common/ValidadoresCampos.h"
#include "fiscal/nfe/campos/CamposItens.h"
#include "fiscal/nfe/escrita/NFeWCampos.h"
#include "fiscal/nfe/escrita/NFeWItens.h"
#include "platform/Text.h"

namespace quorlen::nfe {

void TNFeWItens::EscreveNVE(const campos::Campo<TProd>& lista, const TProd& prod) {
    static constexpr escrita::Especial<TNFeWItens, TNVECollectionItem> kEspeciais[] = {
        {"NVE", &TNFeWItens::EscreveCodigoNVE},
    };
    for (int i = 0; i < prod.NVE.Count(); ++i) Tabelas().Campos(prod.NVE.Items(i), campos::kNVE, kEspeciais);
    wAlertaOcorrencias(prod.NVE.Count(), lista);
}

void TNFeWItens::EscreveCodigoNVE(const campos::Campo<TNVECollectionItem>& linha, const TNVECollectionItem& nve) {
    escrita::EscreverCampo(Gerador, linha, nve);
    W.AlertaInvalido(common::CodigoNVEValido(nve.NVE), std::string(linha.ID), std::string(linha.tag),
                     std::string(linha.descricao));
}

void TNFeWItens::EscreveCredPresumido(const campos::Campo<TProd>& lista, const TProd& prod) {
    static constexpr escrita::Especial<TNFeWItens, TCredPresumidoCollectionItem> kEspeciais[] = {
        {"pCredPresumido", &TNFeWItens::EscrevePercentualCredito},
    };
    const TCredPresumidoCollection& creditos = *prod.CredPresumido;
    for (int i = 0; i < creditos.Count(); ++i) Tabelas().Grupo(lista, creditos.Items(i), campos::kGCred, kEspeciais);
    wAlertaOcorrencias(creditos.Count(), lista);
}

void TNFeWItens::EscrevePercentualCredito(const campos::Campo<TCredPresumidoCollectionItem>& linha,
                                          const TCredPresumidoCollectionItem& credito) {
    wPercentual(std::string(linha.ID), std::string(linha.tag), linha.ocorrencias, credito.pCredPresumido,
                std::string(linha.descricao));
}

// A drawback act given is checked after it is written.
template <typename T>
void TNFeWItens::EscreveAtoDrawback(const campos::Campo<T>& linha, const T& objeto) {
    escrita::EscreverCampo(Gerador, linha, objeto);
    if (!platform::Trim(objeto.nDraw).empty())
        W.AlertaInvalido(common::AtoDrawbackValido(objeto.nDraw), std::string(linha.ID), std::string(linha.tag),
                         std::string(linha.descricao));
}

void TNFeWItens::EscreveDI(const campos::Campo<TProd>& lista, const TProd& prod) {
    static constexpr escrita::Especial<TNFeWItens, TDICollectionItem> kEspeciais[] = {
        {"UFDesemb", &TNFeWItens::EscreveUFDesembaraco},
        {"vAFRMM", &TNFeWItens::EscreveAFRMM},
        {"UFTerceiro", &TNFeWItens::EscreveUFTerceiro},
        {"adi", &TNFeWItens::EscreveAdi},
    };
    for (int i = 0; i < prod.DI.Count(); ++i) Tabelas().Grupo(lista, prod.DI.Items(i), campos::kDI, kEspeciais);
    wAlertaOcorrencias(prod.DI.Count(), lista);
}

// The state of the clearance is checked even when it is not given.
void TNFeWItens::EscreveUFDesembaraco(const campos::Campo<TDICollectionItem>& linha, const TDICollectionItem& di) {
    escrita::EscreverCampo(Gerador, linha, di);
    W.AlertaInvalido(common::SiglaUFValida(di.UFDesemb), std::string(linha.ID), std::string(linha.tag),
                     std::string(linha.descricao));
}

// The merchant marine's fee is required of a declaration that came by sea.
void TNFeWItens::EscreveAFRMM(const campos::Campo<TDICollectionItem>& linha, const TDICollectionItem& di) {
    campos::Campo<TDICollectionItem> afrmm = linha;
    afrmm.ocorrencias = di.tpViaTransp == TpcnTipoViaTransp::tvMaritima ? 1 : 0;
    escrita::EscreverCampo(Gerador, afrmm, di);
}

// The third party's state is checked when it is given.
void TNFeWItens::EscreveUFTerceiro(const campos::Campo<TDICollectionItem>& linha, const TDICollectionItem& di) {
    escrita::EscreverCampo(Gerador, linha, di);
    if (!di.UFTerceiro.empty())
        W.AlertaInvalido(common::SiglaUFValida(di.UFTerceiro), std::string(linha.ID), std::string(linha.tag),
                         std::string(linha.descricao));
}

void TNFeWItens::EscreveAdi(const campos::Campo<TDICollectionItem>& lista, const TDICollectionItem& di) {
    static constexpr escrita::Especial<TNFeWItens, TAdiCollectionItem> kEspeciais[] = {
        {"nDraw", &TNFeWItens::EscreveAtoDrawback<TAdiCollectionItem>},
    };
    for (int i = 0; i < di.adi.Count(); ++i) Tabelas().Grupo(lista, di.adi.Items(i), campos::kAdi, kEspeciais);
    wAlertaOcorrencias(di.adi.Count(), lista);
}

void TNFeWItens::EscreveDetExport(const campos::Campo<TProd>& lista, const TProd& prod) {
    static constexpr escrita::Especial<TNFeWItens, TdetExportCollectionItem> kEspeciais[] = {
        {"nDraw", &TNFeWItens::EscreveAtoDrawback<TdetExportCollectionItem>},
        {"exportInd", &TNFeWItens::EscreveExportInd},
    };
    const TdetExportCollection& detalhes = *prod.detExport;
    for (int i = 0; i < detalhes.Count(); ++i)
        Tabelas().Grupo(lista, detalhes.Items(i), campos::kDetExport, kEspeciais);
    wAlertaOcorrencias(detalhes.Count(), lista);
}

// An indirect export is told by its register or its key.
void TNFeWItens::EscreveExportInd(const campos::Campo<TdetExportCollectionItem>& grupo,
                                  const TdetExportCollectionItem& exportacao) {
    static constexpr escrita::Especial<TNFeWItens, TdetExportCollectionItem> kEspeciais[] = {
        {"nRE", &TNFeWItens::EscreveRegistroExportacao},
        {"chNFe", &TNFeWItens::EscreveChaveExportada},
    };
    if (exportacao.nRE.empty() && exportacao.chNFe.empty()) return;
    Tabelas().Grupo(grupo, exportacao, campos::kExportInd, kEspeciais);
}

void TNFeWItens::EscreveRegistroExportacao(const campos::Campo<TdetExportCollectionItem>& linha,
                                           const TdetExportCollectionItem& exportacao) {
    escrita::EscreverCampo(Gerador, linha, exportacao);
    W.AlertaInvalido(common::RegistroExportacaoValido(exportacao.nRE), std::string(linha.ID), std::string(linha.tag),
                     std::string(linha.descricao));
}

// The key is written as its digits.
void TNFeWItens::EscreveChaveExportada(const campos::Campo<TdetExportCollectionItem>& linha,
                                       const TdetExportCollectionItem& exportacao) {
    const std::string chave = platform::OnlyNumber(exportacao.chNFe);
    escrita::EscreverValor(Gerador, linha, chave);
    W.AlertaInvalido(common::ChaveAcessoValida(chave), std::string(linha.ID), std::string(linha.tag),
                     std::string(linha.descricao));
}

void TNFeWItens::EscreveRastro(const campos::Campo<TProd>& lista, const TProd& prod) {
    for (int i = 0; i < prod.rastro.Count(); ++i) Tabelas().Grupo(lista, prod.rastro.Items(i), campos::kRastro);
    wAlertaOcorrencias(prod.rastro.Count(), lista);
}

}  // namespace quorlen::nfe
