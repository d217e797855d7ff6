/*
 * Builds access keys from typed fields and takes them apart again. SAT keys are joined here as
 * text, while the others go through common::MontarChaveAcesso; splitting relies on the positions
 * that the common key code defines. Dates travel as dd/mm/yyyy text, which the SAT branch cuts by
 * position.
 */
#include "app/loja/FerramentasChave.h"

#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/common/conversao/Conversao.h"
#include "platform/DateText.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::app {

using platform::Copy;
using platform::Trim;

namespace {

constexpr int kTipoEmissaoNormal = 1;
constexpr int kSemDigitoSite = -1;
constexpr size_t kTamanhoChaveArquivo = 44;

int CodigoUF(std::string_view uf) { return common::UFParaCodigoUF(Trim(uf)); }

// The value written with (at least) eight digits, of which the first eight are
// kept.
std::string OitoDigitos(long long valor) { return Copy(platform::IntToStrZero(valor, 8), 1, 8); }

int ModeloNumerico(TModeloChave modelo) { return modelo == TModeloChave::mcNFe ? 55 : 65; }

}  // namespace

std::string CalcularChave(const TCamposChave& campos, TModeloChave modelo) {
    if (modelo == TModeloChave::mcSAT) {
        // Year and month are cut from the date: "05/03/2024" gives "24" and "03". CNPJ, series and
        // code go in as typed, without padding, so they must already have their full width.
        return std::to_string(CodigoUF(campos.UF)) + Copy(campos.Data, 9, 2) + Copy(campos.Data, 4, 2) + campos.CNPJ +
               "59" + campos.Serie + campos.Codigo + "9";
    }
    // Read as 64 bits so that a long code can be cut to eight digits: "12345678901" becomes
    // 12345678, and "42" stays 42.
    const int codigo = platform::StrToInt(OitoDigitos(platform::StrToInt64(Trim(campos.Codigo))));
    return common::MontarChaveAcesso(CodigoUF(campos.UF), platform::StrToDate(campos.Data), campos.CNPJ,
                                     platform::StrToInt(Trim(campos.Serie)), platform::StrToInt(Trim(campos.Numero)),
                                     kTipoEmissaoNormal, codigo, ModeloNumerico(modelo), kSemDigitoSite);
}

std::string ProximoNumero(std::string_view numero) {
    // Text that is not a number counts as 0 and gives "1"; widening before the addition lets
    // 2147483647 become 2147483648.
    return std::to_string(static_cast<long long>(platform::StrToIntDef(Trim(numero), 0)) + 1);
}

TCamposChave DesmembrarChave(std::string_view chave, TModeloChave modelo) {
    TCamposChave campos;
    using common::ParteDaChave;
    campos.UF = common::CodigoUFParaUF(platform::StrToIntDef(ParteDaChave(chave, common::kChaveUF), 0));
    const std::string anoMes = ParteDaChave(chave, common::kChaveAnoMes);
    // The key holds no day, so the first of the month is used, and the century is taken as 20:
    // "2403" gives "01/03/2024".
    campos.Data = "01/" + Copy(anoMes, 3, 2) + "/20" + Copy(anoMes, 1, 2);
    campos.CNPJ = ParteDaChave(chave, common::kChaveEmitente);
    const bool sat = modelo == TModeloChave::mcSAT;
    campos.Serie = ParteDaChave(chave, sat ? common::kChaveSerieSAT : common::kChaveSerie);
    campos.Numero = ParteDaChave(chave, sat ? common::kChaveNumeroSAT : common::kChaveNumero);
    campos.Codigo = ParteDaChave(chave, sat ? common::kChaveCodigoSAT : common::kChaveCodigo);
    return campos;
}

std::string DetalhesChave(std::string_view textoChave) {
    std::string digitos = Trim(platform::ReplaceAll(textoChave, ".", ""));
    // The parts are cut at fixed positions, so short text is filled with zeros on the left: 43
    // digits gain one.
    if (digitos.size() < 44) digitos.insert(0, 44 - digitos.size(), '0');
    std::string detalhes;
    for (const common::TParteChave& parte : common::kPartesChave) {
        if (parte.Posicao > 1) detalhes += ".";
        detalhes += common::ParteDaChave(digitos, parte);
    }
    return detalhes;
}

std::string SimularChave(std::string_view uf, std::string_view cnpj, std::string_view data, int numero, int modelo) {
    // The leading 1 makes a nine-digit code: number 123 gives 100000123. The largest possible,
    // 199999999, still fits an int.
    const int codigo = platform::StrToInt("1" + OitoDigitos(numero));
    return common::MontarChaveAcesso(CodigoUF(uf), platform::StrToDate(data), cnpj, 1, numero, kTipoEmissaoNormal,
                                     codigo, modelo, kSemDigitoSite);
}

bool ChaveNomeiaArquivo(std::string_view chave) {
    // A full key still holding its dots fails the length test.
    return chave.size() == kTamanhoChaveArquivo && platform::StrIsNumber(chave);
}
}  // namespace quorlen::app
