/*
 * Adds the NF-e folders on top of the base class. Each path method picks a base folder and a
 * literal and leaves the sub-folders, defaults and creation to the inherited GetPath. Assign,
 * GravarIni and LerIni run the base version first and then handle the fields of this class.
 */
#include "fiscal/nfe_component/configuracao/ArquivosConfNFe.h"

#include <vector>

#include "fiscal/nfe_component/componente/DAZoDFe.h"
#include "fiscal/nfe_component/configuracao/ChavesIni.h"
#include "fiscal/nfe_component/configuracao/Configuracoes.h"

namespace quorlen::nfecomp {
namespace {

// Written to the same section as the base's table, so a key name must not occur in both. The paths
// are bound to plain fields: an empty one stays empty, and GetPath replaces it with PathSalvar at
// the time of use.
const std::vector<ini::Chave<TArquivosConfNFe>>& Chaves() {
    using A = TArquivosConfNFe;
    using C = ini::Campos<A>;
    using S = ini::SecaoConfiguracao;
    static const std::vector<ini::Chave<A>> chaves = {
        C::Booleano(S::Sessao, "SalvarEvento", &A::SalvarEvento),
        C::Booleano(S::Sessao, "SalvarApenasNFeProcessadas", &A::SalvarApenasNFeProcessadas),
        C::Booleano(S::Sessao, "EmissaoPathNFe", &A::EmissaoPathNFe),
        C::Booleano(S::Sessao, "NormatizarMunicipios", &A::NormatizarMunicipios),
        C::Texto(S::Sessao, "PathNFe", &A::PathNFe),
        C::Texto(S::Sessao, "PathInu", &A::PathInu),
        C::Texto(S::Sessao, "PathEvento", &A::PathEvento),
        C::Texto(S::Sessao, "PathArquivoMunicipios", &A::PathArquivoMunicipios),
    };
    return chaves;
}

struct LiteralModelo {
    int modelo;
    const char* literal;
};

constexpr LiteralModelo kLiterais[] = {{55, "NFe"}, {65, "NFCe"}};

}  // namespace

std::string TArquivosConfNFe::GetPathNFe(platform::TDateTime Data, const std::string& CNPJ, const std::string& IE,
                                         int Modelo) {
    std::string literal;
    if (Modelo == 0) {
        const TDAZoDFe* owner = Configuracoes().Owner();
        literal = owner != nullptr ? owner->GetNomeModeloDFe() : "NFe";
    }
    // Modelo 0 matches no entry, so the name chosen above survives the loop.
    for (const auto& [modelo, nome] : kLiterais)
        if (modelo == Modelo) literal = nome;
    // The literal also serves as model description. With both levels on and no date between them,
    // "NFe" appears once, because GetPath skips a literal equal to the last folder. For an
    // unlisted model it is empty: the literal level adds nothing and a model level falls back to
    // the owner's name.
    return GetPath(PathNFe, literal, CNPJ, IE, Data, literal);
}

std::string TArquivosConfNFe::GetPathInu(const std::string& CNPJ, const std::string& IE) {
    // With no date passed, a date level uses the current day.
    return GetPath(PathInu, "Inu", CNPJ, IE);
}

std::string TArquivosConfNFe::GetPathEvento(common::TpcnTpEvento tipoEvento, const std::string& CNPJ,
                                            const std::string& IE, platform::TDateTime Data) {
    return PastaDoEvento(GetPath(PathEvento, "Evento", CNPJ, IE, Data), tipoEvento);
}

void TArquivosConfNFe::Assign(const TArquivosConf& DeArquivosConf) {
    TArquivosConf::Assign(DeArquivosConf);
    // The pointer form of the cast yields null for a source that is only a base part; the shared
    // settings have been copied by then.
    const auto* de = dynamic_cast<const TArquivosConfNFe*>(&DeArquivosConf);
    if (de == nullptr) return;
    EmissaoPathNFe = de->EmissaoPathNFe;
    SalvarEvento = de->SalvarEvento;
    SalvarApenasNFeProcessadas = de->SalvarApenasNFeProcessadas;
    NormatizarMunicipios = de->NormatizarMunicipios;
    PathNFe = de->PathNFe;
    PathInu = de->PathInu;
    PathEvento = de->PathEvento;
    PathArquivoMunicipios = de->PathArquivoMunicipios;
}

void TArquivosConfNFe::GravarIni(platform::IniFile& AIni) const {
    TArquivosConf::GravarIni(AIni);
    ini::Gravar(Chaves(), *this, AIni, Configuracoes().SessaoIni());
}

void TArquivosConfNFe::LerIni(const platform::IniFile& AIni) {
    TArquivosConf::LerIni(AIni);
    ini::Ler(Chaves(), *this, AIni, Configuracoes().SessaoIni());
}

}  // namespace quorlen::nfecomp
