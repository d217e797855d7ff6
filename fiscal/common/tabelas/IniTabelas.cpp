#include "fiscal/common/tabelas/IniTabelas.h"

#include <cctype>
#include <string>

#include "fiscal/common/tabelas/Subgrupo.h"
#include "platform/Numbers.h"

namespace quorlen::common::tabelas::ini {

namespace {

// A member of the kind of a date (tcDat) or a date-time.
Tipo TipoDeData(const Colunas& linha) { return linha.tipo == tcDat ? Tipo::Data : Tipo::DataHora; }
bool EhData(const Colunas& linha) { return linha.tipo == tcDat || linha.tipo == tcDatHor; }

}  // namespace

std::string SecaoDoSubgrupo(std::string_view tag, const std::string& secaoPai) {
    std::size_t numeros = secaoPai.size();
    while (numeros > 0 && std::isdigit(static_cast<unsigned char>(secaoPai[numeros - 1]))) --numeros;
    return std::string(tag) + secaoPai.substr(numeros);
}

void LerSubgrupo(const LeitorIni& leitura, bool ausenteMantem, const std::string& secaoPai, const Colunas& grupo,
                 const tabelas::GrupoFilho& filho, void* pai) {
    const std::string secao = SecaoDoSubgrupo(grupo.tag, secaoPai);
    if (!leitura.SecaoExiste(secao)) return;
    void* objeto = filho.objeto(pai);
    for (const tabelas::LinhaDeSubgrupo& linha : filho.linhas) {
        const Colunas& colunas = *linha.colunas;
        const Chaves chaves{colunas.ChaveIni(0), colunas.ChaveIni(1), colunas.ChaveIni(2)};
        int32_t inteiro = 0;
        const bool ausente = linha.membro == TipoMembro::Inteiro ? !leitura.Inteiro(secao, chaves, inteiro)
                                                                 : leitura.Valor(secao, chaves) == nullptr;
        if (ausenteMantem && ausente && linha.membro != TipoMembro::Grupo) continue;
        switch (linha.membro) {
            case TipoMembro::Texto:
            case TipoMembro::CNPJouCPF:
            case TipoMembro::Codigo: {
                const std::string* valor = leitura.Valor(secao, chaves);
                linha.guardar(objeto, valor != nullptr ? *valor : std::string());
                break;
            }
            case TipoMembro::Inteiro:
                linha.guardar(objeto, inteiro);
                break;
            case TipoMembro::Real:
                linha.guardar(objeto,
                              EhData(colunas) ? leitura.DataHora(secao, chaves, 0) : leitura.Decimal(secao, chaves, 0));
                break;
            case TipoMembro::Moeda:
                linha.guardar(objeto, Currency::FromDouble(leitura.Decimal(secao, chaves, 0)));
                break;
            case TipoMembro::Grupo:
                if (linha.filho != nullptr) LerSubgrupo(leitura, ausenteMantem, secao, colunas, *linha.filho, objeto);
                break;
        }
    }
}

void EscreverSubgrupo(EscritorIni& escrita, const std::string& secaoPai, const Colunas& grupo,
                      const tabelas::GrupoFilho& filho, bool (*presenteSe)(const void*), const void* pai) {
    const void* objeto = filho.objetoLido(pai);
    if (!tabelas::GrupoEscrito(grupo, filho, presenteSe, objeto)) return;
    const std::string secao = SecaoDoSubgrupo(grupo.tag, secaoPai);
    for (const tabelas::LinhaDeSubgrupo& linha : filho.linhas) {
        const Colunas& colunas = *linha.colunas;
        if (linha.membro == TipoMembro::Grupo) {
            if (linha.filho != nullptr)
                EscreverSubgrupo(escrita, secao, colunas, *linha.filho, linha.presenteSe, objeto);
            continue;
        }
        const common::TValorCampo valor = linha.valor(objeto);
        const std::string_view chave = colunas.ChaveEscritaIni();
        switch (linha.membro) {
            case TipoMembro::Texto:
            case TipoMembro::CNPJouCPF:
                escrita.Texto(secao, chave, valor.AsString());
                break;
            case TipoMembro::Real:
                escrita.Valor(secao, chave,
                              EhData(colunas) ? TextoDeDataHora(TipoDeData(colunas), valor.AsFloat())
                                              : platform::FloatToStr(valor.AsFloat()));
                break;
            case TipoMembro::Moeda:
                escrita.Valor(secao, chave, valor.AsCurrency().ToString());
                break;
            default:
                escrita.Valor(secao, chave, valor.AsString());
                break;
        }
    }
}

}  // namespace quorlen::common::tabelas::ini
