#pragma once
// TArquivosConf: the folders that hold documents and schemas, and the rule
// that builds the sub-folders of a document folder (by CNPJ, IE, model, date
// and a literal, in the order of OrdenacaoPath). A "\" of a Windows path is
// the platform's separator here.
#include <string>

#include "fiscal/common/conversao/ConversaoEvento.h"
#include "fiscal/nfe_component/configuracao/OrdenacaoPath.h"
#include "fiscal/nfe_component/configuracao/ParteConfiguracao.h"
#include "platform/DateTime.h"

namespace quorlen::nfecomp {

// Where downloaded documents go.
struct TDownloadConf {
    std::string PathDownload;
    // A sub-folder of the letters and digits of the name given to the folder builder.
    bool SepararPorNome = false;
};

class TArquivosConf : public TParteConfiguracao {
public:
    explicit TArquivosConf(TConfiguracoes& AConfiguracoes);

    // With an owner, an empty folder reads, from then on, as the program
    // folder + "Docs" (PathSalvar) or + "Schemas" (PathSchemas). Both read
    // trimmed and with a trailing separator; an empty value stays empty.
    std::string PathSalvar() const;
    void SetPathSalvar(const std::string& value) { FPathSalvar = value; }
    std::string PathSchemas() const;
    void SetPathSchemas(const std::string& value) { FPathSchemas = value; }
    // With an owner, an empty name reads, from then on, as the program folder
    // + WebServices.ResourceName + ".ini".
    std::string IniServicos() const;
    void SetIniServicos(const std::string& value) { FIniServicos = value; }

    bool Salvar = true;
    bool AdicionarLiteral = false;
    bool SepararPorCNPJ = false;
    bool SepararPorIE = false;
    bool SepararPorModelo = false;
    bool SepararPorAno = false;
    // Clearing SepararPorMes clears SepararPorDia; setting SepararPorDia sets
    // SepararPorMes.
    bool SepararPorMes() const { return FSepararPorMes; }
    void SetSepararPorMes(bool value);
    bool SepararPorDia() const { return FSepararPorDia; }
    void SetSepararPorDia(bool value);
    // Filled from the flags by the first GetPath that finds it empty, and kept
    // from then on whatever the flags do; emptying it makes the next GetPath
    // fill it again.
    TOrdenacaoPath& OrdenacaoPath() { return FOrdenacaoPath; }
    const TOrdenacaoPath& OrdenacaoPath() const { return FOrdenacaoPath; }
    TDownloadConf DownloadDFe;

    // Every setting but SepararPorAno; the paths as the source's getters give
    // them (which may fill the source's defaults).
    virtual void Assign(const TArquivosConf& DeArquivosConf);
    // All in the SessaoIni section; nothing without one.
    void GravarIni(platform::IniFile& AIni) const override;
    void LerIni(const platform::IniFile& AIni) override;

    // The folder APath (PathSalvar when empty) with the sub-folders of
    // OrdenacaoPath: the digits of CNPJ (with none, the certificate's CNPJ
    // through the owner's facade), the digits of IE, ModeloDescr (with none,
    // the owner's model name), the date (Data, or now when it is 0) by
    // year, month and day as the flags say, and ALiteral unless the path
    // already ends in a folder of that name. The folder is created with its
    // parents; raises EDAZoDFeException when it cannot be.
    virtual std::string GetPath(const std::string& APath, const std::string& ALiteral, const std::string& CNPJ = "",
                                const std::string& IE = "", platform::TDateTime Data = 0,
                                const std::string& ModeloDescr = "");
    // The download folder (PathSalvar from the first call on when it is
    // empty), by name when DownloadDFe.SepararPorNome, then GetPath with
    // the literal "Down".
    std::string GetPathDownload(const std::string& xNome, const std::string& CNPJ = "", const std::string& IE = "",
                                platform::TDateTime Data = 0);
    // As GetPathDownload with the literal "Evento", then, with
    // AdicionarLiteral, a folder named after the event.
    std::string GetPathDownloadEvento(common::TpcnTpEvento tipoEvento, const std::string& xNome,
                                      const std::string& CNPJ = "", const std::string& IE = "",
                                      platform::TDateTime Data = 0);

protected:
    // With AdicionarLiteral, the event's name appended to the folder, which
    // is created.
    std::string PastaDoEvento(const std::string& pasta, common::TpcnTpEvento tipoEvento) const;

private:
    std::string BaseDownload(const std::string& xNome);

    // The getters fill the defaults on first read.
    mutable std::string FPathSalvar;
    mutable std::string FPathSchemas;
    mutable std::string FIniServicos;
    bool FSepararPorMes = false;
    bool FSepararPorDia = false;
    TOrdenacaoPath FOrdenacaoPath;
};

}  // namespace quorlen::nfecomp
