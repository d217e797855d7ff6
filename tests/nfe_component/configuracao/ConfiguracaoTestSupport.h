#pragma once
// Helpers of the configuration's tests: a component that owns an NF-e
// configuration (as the NF-e component does), a program folder of the test's
// own, and a listing of every setting of a configuration to compare two of
// them.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe_component/componente/DAZoDFe.h"
#include "fiscal/nfe_component/configuracao/ConfiguracoesNFe.h"
#include "platform/ProgramFolder.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {

class ComponenteNFeTeste : public nfecomp::TDAZoDFe {
public:
    ComponenteNFeTeste() : TDAZoDFe(nullptr, CriacaoAdiada{}) { Criar(); }

    nfecomp::TConfiguracoesNFe& Conf() const { return static_cast<nfecomp::TConfiguracoesNFe&>(Configuracoes()); }
    std::string GetNomeModeloDFe() const override { return nfe::ModeloDFParaSigla(Conf().Geral().ModeloDF()); }
    std::string GetNameSpaceURI() const override { return "http://www.portalfiscal.inf.br/nfe"; }

protected:
    std::unique_ptr<nfecomp::TConfiguracoes> CriarConfiguracoes() override {
        return std::make_unique<nfecomp::TConfiguracoesNFe>(this);
    }
};

// A fresh temporary folder that is the program folder while the object lives.
class PastaDoProgramaTemporaria {
public:
    PastaDoProgramaTemporaria() : pasta_(MakeTempDir("quorlen-conf")) { platform::SetProgramFolder(pasta_); }
    ~PastaDoProgramaTemporaria() {
        platform::SetProgramFolder({});
        std::filesystem::remove_all(pasta_);
    }
    PastaDoProgramaTemporaria(const PastaDoProgramaTemporaria&) = delete;
    PastaDoProgramaTemporaria& operator=(const PastaDoProgramaTemporaria&) = delete;
    const std::filesystem::path& Caminho() const { return pasta_; }
    // The folder with a trailing separator, as the path defaults carry it.
    std::string Texto() const { return (pasta_ / "").string(); }

private:
    std::filesystem::path pasta_;
};

// Every setting of the configuration as "Parte.Nome=valor", in a fixed order;
// the passwords and PFX bytes as they read in plain.
std::vector<std::string> Retrato(const nfecomp::TConfiguracoesNFe& conf);

// Gives every setting a value other than its default (libOpenSSL for the
// libraries, so that an owner's facade accepts them).
void PreencherTudo(nfecomp::TConfiguracoesNFe& conf);

}  // namespace quorlen::test
