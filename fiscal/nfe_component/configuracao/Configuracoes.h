#pragma once
// TConfiguracoes: the configuration of one fiscal-document component, in five
// parts: Geral (back ends, emission type, XML formatting), WebServices (state,
// environment, proxy, retries, time-outs, the services table), Certificados
// (where the certificate comes from and its password), Arquivos (the folders
// of documents and schemas and the rule that builds sub-folders) and RespTec.
// It reads and writes itself on an INI object that the caller owns, copies
// itself from another configuration, and keeps its owner's signing and
// transport facade in step: every setting the facade also holds is forwarded
// to it when it changes. Without an owner the setters only store.
//
// Passwords go to INI files in base64: the certificate password scrambled with
// ChaveCryptINI when that is set, the proxy password scrambled with
// ChaveCryptINI or else the proxy host. The scrambling is this program's own,
// so only the forms left unscrambled (the certificate password without
// ChaveCryptINI, the proxy password without ChaveCryptINI and proxy host) can
// be exchanged with INI files that other programs write. Nothing here writes
// a file or logs a setting.
//
// The parts are made by the virtual Criar* operations, so a derived
// configuration builds its own kinds of part: its constructor uses the
// protected form that defers them and then calls CriarPartes, where its
// overrides are in force.
//
//   TConfiguracoes conf(&componente);        // componente: a TDAZoDFe
//   conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);   // the facade follows
//   platform::IniFile ini;
//   conf.GravarIni(ini);
#include <array>
#include <memory>
#include <string>

#include "fiscal/nfe_component/configuracao/ArquivosConf.h"
#include "fiscal/nfe_component/configuracao/CertificadosConf.h"
#include "fiscal/nfe_component/configuracao/GeralConf.h"
#include "fiscal/nfe_component/configuracao/RespTecConf.h"
#include "fiscal/nfe_component/configuracao/WebServicesConf.h"
#include "platform/IniFile.h"

namespace quorlen::nfecomp {

class TDAZoDFe;
class TDFeSSL;

class TConfiguracoes {
public:
    explicit TConfiguracoes(TDAZoDFe* AOwner = nullptr);
    // Created as above, with aSessaoIni as the section of the kind's own keys.
    static std::unique_ptr<TConfiguracoes> CreateNomearSessao(TDAZoDFe* AOwner, const std::string& aSessaoIni);
    virtual ~TConfiguracoes();
    TConfiguracoes(const TConfiguracoes&) = delete;
    TConfiguracoes& operator=(const TConfiguracoes&) = delete;

    TGeralConf& Geral() const { return *FGeral; }
    TWebServicesConf& WebServices() const { return *FWebServices; }
    TCertificadosConf& Certificados() const { return *FCertificados; }
    TArquivosConf& Arquivos() const { return *FArquivos; }
    TRespTecConf& RespTec() const { return *FRespTec; }

    // The component this configuration belongs to; nullptr when it has none.
    TDAZoDFe* Owner() const { return FOwner; }
    // The owner's facade; nullptr without an owner.
    TDFeSSL* SSL() const;
    // Section of the kind's own keys; those keys are left out while it is empty.
    const std::string& SessaoIni() const { return FSessaoIni; }
    // Key with which passwords are scrambled in INI files.
    std::string ChaveCryptINI;

    // Each part from the other configuration's part: Geral, WebServices,
    // Certificados, Arquivos, RespTec.
    virtual void Assign(const TConfiguracoes& DeConfiguracoes);
    // Each part in the same order.
    virtual void GravarIni(platform::IniFile& AIni) const;
    virtual void LerIni(const platform::IniFile& AIni);
    // The lines of the file become WebServices.Params; raises
    // EDAZoDFeException "Arquivo de Parâmetro não encontrado: <name>" when it
    // does not exist.
    void LerParams(const std::string& NomeArqParams);

protected:
    struct PartesAdiadas {};
    // Creates no part; the derived constructor calls CriarPartes.
    TConfiguracoes(TDAZoDFe* AOwner, PartesAdiadas);
    // Geral, WebServices, Certificados, Arquivos and RespTec in this order.
    void CriarPartes();
    void SetSessaoIni(const std::string& value) { FSessaoIni = value; }

    virtual std::unique_ptr<TGeralConf> CriarGeral();
    virtual std::unique_ptr<TWebServicesConf> CriarWebServices();
    virtual std::unique_ptr<TCertificadosConf> CriarCertificados();
    virtual std::unique_ptr<TArquivosConf> CriarArquivos();
    virtual std::unique_ptr<TRespTecConf> CriarRespTec();

private:
    // Geral, WebServices, Certificados, Arquivos, RespTec.
    std::array<TParteConfiguracao*, 5> Partes() const;

    TDAZoDFe* FOwner;
    std::string FSessaoIni;
    std::unique_ptr<TGeralConf> FGeral;
    std::unique_ptr<TWebServicesConf> FWebServices;
    std::unique_ptr<TCertificadosConf> FCertificados;
    std::unique_ptr<TArquivosConf> FArquivos;
    std::unique_ptr<TRespTecConf> FRespTec;
};

}  // namespace quorlen::nfecomp
