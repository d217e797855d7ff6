/*
 * Builds the five parts through the virtual Criar* factories and hands every whole-configuration
 * operation on to them. Writing and reading an INI walk the list that Partes returns, while Assign
 * names the parts one by one in that same order. There is no rollback: when one part raises, those
 * before it keep their new values and those after it stay untouched.
 */
#include "fiscal/nfe_component/configuracao/Configuracoes.h"

#include <array>
#include <filesystem>

#include "fiscal/common/DFeException.h"
#include "fiscal/common/leitura/LeitorArquivo.h"
#include "fiscal/nfe_component/componente/DAZoDFe.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

// During this constructor the virtual Criar* calls resolve to this class's own versions, so a
// derived class starting from this form would get the base parts.
TConfiguracoes::TConfiguracoes(TDAZoDFe* AOwner) : FOwner(AOwner) { CriarPartes(); }

TConfiguracoes::TConfiguracoes(TDAZoDFe* AOwner, PartesAdiadas) : FOwner(AOwner) {}

TConfiguracoes::~TConfiguracoes() = default;

std::unique_ptr<TConfiguracoes> TConfiguracoes::CreateNomearSessao(TDAZoDFe* AOwner, const std::string& aSessaoIni) {
    auto configuracoes = std::make_unique<TConfiguracoes>(AOwner);
    configuracoes->SetSessaoIni(aSessaoIni);
    return configuracoes;
}

// Each factory receives this object while the later parts are still null, so a part's constructor
// must not reach for a part created after it.
void TConfiguracoes::CriarPartes() {
    FGeral = CriarGeral();
    FWebServices = CriarWebServices();
    FCertificados = CriarCertificados();
    FArquivos = CriarArquivos();
    FRespTec = CriarRespTec();
}

std::unique_ptr<TGeralConf> TConfiguracoes::CriarGeral() { return std::make_unique<TGeralConf>(*this); }

std::unique_ptr<TWebServicesConf> TConfiguracoes::CriarWebServices() {
    return std::make_unique<TWebServicesConf>(*this);
}

std::unique_ptr<TCertificadosConf> TConfiguracoes::CriarCertificados() {
    return std::make_unique<TCertificadosConf>(*this);
}

std::unique_ptr<TArquivosConf> TConfiguracoes::CriarArquivos() { return std::make_unique<TArquivosConf>(*this); }

std::unique_ptr<TRespTecConf> TConfiguracoes::CriarRespTec() { return std::make_unique<TRespTecConf>(*this); }

TDFeSSL* TConfiguracoes::SSL() const { return FOwner != nullptr ? &FOwner->SSL() : nullptr; }

void TConfiguracoes::Assign(const TConfiguracoes& DeConfiguracoes) {
    FGeral->Assign(DeConfiguracoes.Geral());
    FWebServices->Assign(DeConfiguracoes.WebServices());
    FCertificados->Assign(DeConfiguracoes.Certificados());
    FArquivos->Assign(DeConfiguracoes.Arquivos());
    FRespTec->Assign(DeConfiguracoes.RespTec());
}

std::array<TParteConfiguracao*, 5> TConfiguracoes::Partes() const {
    return {FGeral.get(), FWebServices.get(), FCertificados.get(), FArquivos.get(), FRespTec.get()};
}

void TConfiguracoes::GravarIni(platform::IniFile& AIni) const {
    for (const TParteConfiguracao* parte : Partes()) parte->GravarIni(AIni);
}

void TConfiguracoes::LerIni(const platform::IniFile& AIni) {
    for (TParteConfiguracao* parte : Partes()) parte->LerIni(AIni);
}

// A folder with that name is refused just like a missing file.
void TConfiguracoes::LerParams(const std::string& NomeArqParams) {
    if (!std::filesystem::is_regular_file(NomeArqParams))
        throw common::EDAZoDFeException("Arquivo de Parâmetro não encontrado: " + NomeArqParams);
    const std::string texto = common::LerArquivoTextoLinhas(NomeArqParams);
    const auto linhas = platform::SplitLines(texto);
    // Replaces the earlier lines instead of adding to them, and runs after the file has been read,
    // so a failed read keeps the old Params.
    FWebServices->Params.assign(linhas.begin(), linhas.end());
}

}  // namespace quorlen::nfecomp
