#include <filesystem>

#include "fiscal/cfe_sat/ini/CFeIni.h"
#include "fiscal/cfe_sat/sat/SAT.h"
#include "platform/Text.h"

namespace quorlen::sat {

namespace {

// The folder, made with its parents when missing, and the file in it. A
// folder that cannot be made shows when the file is written.
std::string ArquivoNaPasta(const std::string& pasta, const std::string& nome) {
    std::error_code erro;
    std::filesystem::create_directories(pasta, erro);
    return pasta + nome;
}

// A file named after a document's key takes only the key's digits, so that a
// key read from outside cannot lead out of the folder; a key without digits
// would name every such document alike.
std::string NomePelaChave(const std::string& prefixo, const std::string& chave, const char* documento) {
    const std::string digitos = platform::OnlyNumber(chave);
    if (digitos.empty())
        throw EDAZoSATErro(std::string("Não é possível nomear o arquivo do ") + documento + ": chave \"" + chave +
                           "\" sem dígitos");
    return prefixo + digitos;
}

}  // namespace

void TDAZoSAT::InicializaCFe(TCFe* ACFe) {
    TCFe& cfe = ACFe ? *ACFe : FCFe;
    cfe.Clear();
    cfe.ide.CNPJ = FConfig.ide_CNPJ;
    cfe.ide.tpAmb = FConfig.ide_tpAmb;
    cfe.ide.numeroCaixa = FConfig.ide_numeroCaixa;
    cfe.ide.signAC = signAC();
    cfe.ide.modelo = 59;
    cfe.Emit.CNPJ = FConfig.emit_CNPJ;
    cfe.Emit.IE = FConfig.emit_IE;
    cfe.Emit.IM = FConfig.emit_IM;
    cfe.Emit.cRegTrib = FConfig.emit_cRegTrib;
    cfe.Emit.cRegTribISSQN = FConfig.emit_cRegTribISSQN;
    cfe.Emit.indRatISSQN = FConfig.emit_indRatISSQN;
    cfe.infCFe.versaoDadosEnt = platform::Currency::FromDouble(FConfig.infCFe_versaoDadosEnt);
}

void TDAZoSAT::CFe2CFeCanc() {
    FCFeCanc.Clear();
    FCFeCanc.infCFe.versao = FCFe.infCFe.versao;
    FCFeCanc.infCFe.chCanc = FPrefixoCFe + FCFe.infCFe.ID;
    FCFeCanc.infCFe.SetdEmi(FCFe.ide.dEmi());
    FCFeCanc.infCFe.SethEmi(FCFe.ide.hEmi());
    FCFeCanc.ide.CNPJ = FCFe.ide.CNPJ;
    FCFeCanc.ide.signAC = FCFe.ide.signAC;
    FCFeCanc.ide.numeroCaixa = FCFe.ide.numeroCaixa;
    FCFeCanc.Dest.CNPJCPF = FCFe.Dest.CNPJCPF;
}

std::string TDAZoSAT::CalcCFeNomeArq(const std::string& Pasta, const std::string& NomeArquivo,
                                     const std::string& Sufixo, const std::string& Extensao) {
    const std::string pasta = FConfigArquivos.CalcPath(Pasta, FCFe.Emit.CNPJ, FCFe.ide.dEmi());
    const std::string nome =
        NomeArquivo.empty() ? NomePelaChave(FConfigArquivos.PrefixoArqCFe, FCFe.infCFe.ID, "CFe") : NomeArquivo;
    return ArquivoNaPasta(pasta, nome + Sufixo + Extensao);
}

std::string TDAZoSAT::GerarCFeIni() const { return GerarIniCFe(FCFe); }

std::string TDAZoSAT::CalcCFeCancNomeArq(const std::string& Pasta, const std::string& NomeArquivo,
                                         const std::string& Sufixo, const std::string& Extensao) {
    return NomeCFeCanc(Pasta, NomeArquivo, Sufixo, Extensao, "");
}

std::string TDAZoSAT::NomeCFeCanc(const std::string& Pasta, const std::string& NomeArquivo, const std::string& Sufixo,
                                  const std::string& Extensao, const std::string& chaveReserva) {
    const std::string pasta = FConfigArquivos.CalcPath(Pasta, FCFeCanc.Emit.CNPJ, FCFeCanc.ide.dEmi());
    std::string nome = NomeArquivo;
    if (nome.empty()) {
        // The cancellation's own key, else the key it cancels, else the one being sent.
        std::string chave = FCFeCanc.infCFe.ID;
        if (platform::OnlyNumber(chave).empty()) chave = FCFeCanc.infCFe.chCanc;
        if (platform::OnlyNumber(chave).empty()) chave = chaveReserva;
        nome = NomePelaChave(FConfigArquivos.PrefixoArqCFeCanc, chave, "CFeCanc");
    }
    return ArquivoNaPasta(pasta, nome + Sufixo + Extensao);
}

}  // namespace quorlen::sat
