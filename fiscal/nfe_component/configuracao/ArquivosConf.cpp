/*
 * Resolves the configured folders and turns them into the concrete folder for a document, creating
 * it on disk. The download builders choose a base folder and then go through GetPath, which walks
 * the ordered list of levels and appends one sub-folder at a time. State builds up as it is used:
 * the getters store their defaults, the first GetPath with a flag set fills an empty level order,
 * and the download folder is fixed on first use. Flags changed after that may therefore no longer
 * affect which levels are visited.
 */
#include "fiscal/nfe_component/configuracao/ArquivosConf.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "fiscal/common/DFeException.h"
#include "fiscal/nfe_component/componente/DAZoDFe.h"
#include "fiscal/nfe_component/configuracao/ChavesIni.h"
#include "fiscal/nfe_component/configuracao/Configuracoes.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {
namespace {

// The cast is needed because the native path character is wchar_t on Windows, while the paths here
// are narrow strings.
constexpr char kSeparador = static_cast<char>(std::filesystem::path::preferred_separator);

// The path trimmed and ending with a separator; a blank path stays empty.
std::string ComSeparador(const std::string& caminho) {
    std::string pasta = platform::Trim(caminho);
    if (!pasta.empty() && pasta.back() != kSeparador) pasta += kSeparador;
    return pasta;
}

// The result has no separator added at its end. A blank caminho yields pasta alone, a relative
// path, not one starting at the root.
std::string Acrescentar(const std::string& caminho, const std::string& pasta) { return ComSeparador(caminho) + pasta; }

// Whether the last folder of the path is named nome.
bool TerminaNaPasta(const std::string& caminho, const std::string& nome) {
    // Trailing separators have to go first, since filename() of "docs/Down/" is empty while that
    // of "docs/Down" is "Down".
    std::string pasta = platform::Trim(caminho);
    while (!pasta.empty() && pasta.back() == kSeparador) pasta.pop_back();
    return std::filesystem::path(pasta).filename() == nome;
}

// An empty path is accepted and creates nothing. The outcome is judged by whether the folder
// exists afterwards, not by the result of create_directories, so a folder that was already there
// passes.
void CriarPasta(const std::string& pasta) {
    if (pasta.empty()) return;
    std::error_code erro;
    std::filesystem::create_directories(pasta, erro);
    if (!std::filesystem::is_directory(pasta, erro))
        throw common::EDAZoDFeException("Não foi possível criar a pasta: " + pasta);
}

// The program folder with name, as the folder defaults are made.
std::string NaPastaDoPrograma(const std::string& nome) { return (platform::ProgramFolder() / nome).string(); }

// One table drives both GravarIni and LerIni, so a setting added here is written and read alike.
// It is built once, on the first call. Month and day go through their setters to keep the rule
// between them on loading. The level order has no key here and is not persisted by this table.
const std::vector<ini::Chave<TArquivosConf>>& Chaves() {
    using A = TArquivosConf;
    using C = ini::Campos<A>;
    using S = ini::SecaoConfiguracao;
    static const std::vector<ini::Chave<A>> chaves = {
        C::Texto(S::Sessao, "PathSalvar", &A::PathSalvar, &A::SetPathSalvar),
        C::Texto(S::Sessao, "PathSchemas", &A::PathSchemas, &A::SetPathSchemas),
        C::Texto(S::Sessao, "IniServicos", &A::IniServicos, &A::SetIniServicos),
        C::Booleano(S::Sessao, "SalvarArq", &A::Salvar),
        C::Booleano(S::Sessao, "AdicionarLiteral", &A::AdicionarLiteral),
        C::Booleano(S::Sessao, "SepararPorCNPJ", &A::SepararPorCNPJ),
        C::Booleano(S::Sessao, "SepararPorIE", &A::SepararPorIE),
        C::Booleano(S::Sessao, "SepararPorModelo", &A::SepararPorModelo),
        C::Booleano(S::Sessao, "SepararPorAno", &A::SepararPorAno),
        C::Booleano(S::Sessao, "SepararPorMes", &A::SepararPorMes, &A::SetSepararPorMes),
        C::Booleano(S::Sessao, "SepararPorDia", &A::SepararPorDia, &A::SetSepararPorDia),
        C::Texto(
            S::Sessao, "Download.PathDownload", [](const A& a) { return a.DownloadDFe.PathDownload; },
            [](A& a, const std::string& pasta) { a.DownloadDFe.PathDownload = pasta; }),
        C::Booleano(
            S::Sessao, "Download.SepararPorNome", [](const A& a) { return a.DownloadDFe.SepararPorNome; },
            [](A& a, bool separar) { a.DownloadDFe.SepararPorNome = separar; }),
    };
    return chaves;
}

}  // namespace

TArquivosConf::TArquivosConf(TConfiguracoes& AConfiguracoes) : TParteConfiguracao(AConfiguracoes) {}

std::string TArquivosConf::PathSalvar() const {
    // The default is written into the mutable field even though the getter is const, so it is
    // settled by the first read made with an owner.
    if (FPathSalvar.empty() && FConfiguracoes.Owner() != nullptr) FPathSalvar = NaPastaDoPrograma("Docs");
    FPathSalvar = ComSeparador(FPathSalvar);
    return FPathSalvar;
}

std::string TArquivosConf::PathSchemas() const {
    if (FPathSchemas.empty() && FConfiguracoes.Owner() != nullptr) FPathSchemas = NaPastaDoPrograma("Schemas");
    FPathSchemas = ComSeparador(FPathSchemas);
    return FPathSchemas;
}

std::string TArquivosConf::IniServicos() const {
    // ResourceName is consulted only while the name is empty; changing it after the default has
    // been filled does not change this value.
    if (FIniServicos.empty() && FConfiguracoes.Owner() != nullptr)
        FIniServicos = NaPastaDoPrograma(FConfiguracoes.WebServices().ResourceName + ".ini");
    return FIniServicos;
}

void TArquivosConf::SetSepararPorMes(bool value) {
    FSepararPorMes = value;
    // Day folders exist only inside month folders, so the pair must never hold day without month.
    // The two setters enforce this from both sides.
    if (!value) FSepararPorDia = false;
}

void TArquivosConf::SetSepararPorDia(bool value) {
    FSepararPorDia = value;
    if (value) FSepararPorMes = true;
}

void TArquivosConf::Assign(const TArquivosConf& DeArquivosConf) {
    const TArquivosConf& de = DeArquivosConf;
    // The getters hand over resolved values: a source with an owner passes its filled defaults,
    // while one without an owner may pass an empty path, which this object then fills from its own
    // side.
    SetPathSalvar(de.PathSalvar());
    SetPathSchemas(de.PathSchemas());
    SetIniServicos(de.IniServicos());
    Salvar = de.Salvar;
    AdicionarLiteral = de.AdicionarLiteral;
    SepararPorCNPJ = de.SepararPorCNPJ;
    SepararPorIE = de.SepararPorIE;
    SepararPorModelo = de.SepararPorModelo;
    SetSepararPorMes(de.SepararPorMes());
    SetSepararPorDia(de.SepararPorDia());
    DownloadDFe = de.DownloadDFe;
    // If the source's order was already filled, it arrives here filled, and GetPath will follow it
    // instead of deriving an order from the flags just copied.
    FOrdenacaoPath.Assign(de.FOrdenacaoPath);
}

void TArquivosConf::GravarIni(platform::IniFile& AIni) const {
    ini::Gravar(Chaves(), *this, AIni, FConfiguracoes.SessaoIni());
}

void TArquivosConf::LerIni(const platform::IniFile& AIni) {
    ini::Ler(Chaves(), *this, AIni, FConfiguracoes.SessaoIni());
}

std::string TArquivosConf::GetPath(const std::string& APath, const std::string& ALiteral, const std::string& CNPJ,
                                   const std::string& IE, platform::TDateTime Data, const std::string& ModeloDescr) {
    std::string pasta = APath.empty() ? PathSalvar() : APath;

    // Only an empty order is derived from the flags. With no flag set it remains empty, so the
    // next call checks the flags again.
    if (FOrdenacaoPath.Empty()) {
        // The position in this array is the nesting order of the folders. Year, month and day
        // share a single opData level, which is split up further down.
        const std::pair<bool, TTagOrdenacaoPath> niveis[] = {
            {SepararPorCNPJ, TTagOrdenacaoPath::opCNPJ},
            {SepararPorIE, TTagOrdenacaoPath::opIE},
            {SepararPorModelo, TTagOrdenacaoPath::opModelo},
            {SepararPorAno || FSepararPorMes || FSepararPorDia, TTagOrdenacaoPath::opData},
            {AdicionarLiteral, TTagOrdenacaoPath::opLiteral},
        };
        for (const auto& [separar, nivel] : niveis)
            if (separar) FOrdenacaoPath.Add().Item = nivel;
    }

    TDAZoDFe* owner = FConfiguracoes.Owner();
    for (const TOrdenacaoPathItem& nivel : FOrdenacaoPath) {
        switch (nivel.Item) {
            case TTagOrdenacaoPath::opCNPJ: {
                std::string digitos = platform::OnlyNumber(CNPJ);
                // A CNPJ without digits falls back to the certificate's; if that has none either,
                // the level is left out.
                if (digitos.empty() && owner != nullptr) digitos = platform::OnlyNumber(owner->SSL().CertCNPJ());
                if (!digitos.empty()) pasta = Acrescentar(pasta, digitos);
                break;
            }
            case TTagOrdenacaoPath::opIE: {
                const std::string digitos = platform::OnlyNumber(IE);
                // An IE such as "ISENTO" has no digits and adds no folder.
                if (!digitos.empty()) pasta = Acrescentar(pasta, digitos);
                break;
            }
            case TTagOrdenacaoPath::opModelo:
                // With neither a description nor an owner the name is empty, and the append only
                // makes sure the path ends with a separator.
                pasta = Acrescentar(pasta,
                                    ModeloDescr.empty() && owner != nullptr ? owner->GetNomeModeloDFe() : ModeloDescr);
                break;
            case TTagOrdenacaoPath::opData: {
                // The flags are read again here, so an opData level kept in the order adds nothing
                // once year and month are both off.
                const platform::TDateTime data = Data == 0 ? platform::Now() : Data;
                if (SepararPorAno) pasta = Acrescentar(pasta, platform::FormatDateTime("yyyy", data));
                if (FSepararPorMes) {
                    // For 14 May 2024 with all three flags the levels are 2024/05/14; without the
                    // year flag they are 202405/14, so that months of different years stay apart.
                    pasta = Acrescentar(pasta, platform::FormatDateTime(SepararPorAno ? "mm" : "yyyymm", data));
                    if (FSepararPorDia) pasta = Acrescentar(pasta, platform::FormatDateTime("dd", data));
                }
                break;
            }
            case TTagOrdenacaoPath::opLiteral:
                // Only the last folder built so far is compared. With the literal "NFe",
                // "docs/NFe" stays as it is, but "docs/NFe/202405" becomes "docs/NFe/202405/NFe".
                if (!ALiteral.empty() && !TerminaNaPasta(pasta, ALiteral)) pasta = Acrescentar(pasta, ALiteral);
                break;
            case TTagOrdenacaoPath::opNenhum:
                break;
        }
    }

    // Creation waits until the path is complete, as create_directories makes the parents too. When
    // no level was added, the base is returned as it came, with any trailing separator it had.
    CriarPasta(pasta);
    return pasta;
}

std::string TArquivosConf::BaseDownload(const std::string& xNome) {
    // PathSalvar is copied into the setting itself, so later changes to PathSalvar do not move the
    // downloads.
    if (DownloadDFe.PathDownload.empty()) DownloadDFe.PathDownload = PathSalvar();
    // A name like "Loja 1-A" becomes the folder "Loja1A".
    if (DownloadDFe.SepararPorNome && !xNome.empty())
        return Acrescentar(DownloadDFe.PathDownload, platform::OnlyAlphaNum(xNome));
    return DownloadDFe.PathDownload;
}

std::string TArquivosConf::GetPathDownload(const std::string& xNome, const std::string& CNPJ, const std::string& IE,
                                           platform::TDateTime Data) {
    // No model description is passed, so a model level takes the owner's model name.
    return GetPath(BaseDownload(xNome), "Down", CNPJ, IE, Data);
}

std::string TArquivosConf::GetPathDownloadEvento(common::TpcnTpEvento tipoEvento, const std::string& xNome,
                                                 const std::string& CNPJ, const std::string& IE,
                                                 platform::TDateTime Data) {
    return PastaDoEvento(GetPath(BaseDownload(xNome), "Evento", CNPJ, IE, Data), tipoEvento);
}

std::string TArquivosConf::PastaDoEvento(const std::string& pasta, common::TpcnTpEvento tipoEvento) const {
    // This tests the flag directly, not the level order, so switching AdicionarLiteral takes
    // effect here at once even when GetPath keeps an earlier order.
    if (!AdicionarLiteral) return pasta;
    const std::string comEvento = Acrescentar(pasta, common::TpEventoParaNome(tipoEvento));
    // GetPath created only the parent folder, so the event's own folder needs a second creation.
    CriarPasta(comEvento);
    return comEvento;
}

}  // namespace quorlen::nfecomp
