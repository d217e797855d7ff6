/*
 * Reads and writes child groups at run time from their field tables, reaching the objects through
 * untyped pointers and the tables' own functions. LerSubgrupo and EscreverSubgrupo name the
 * section from the group's tag and the parent's trailing digits, then hand one object, or each
 * entry of a list, to LerObjeto or EscreverObjeto. Those go over the table's rows in order and
 * call back for nested group rows, so the recursion follows the tables. The section name is what
 * carries the outer numbers down each level.
 */
#include "fiscal/common/tabelas/IniTabelas.h"

#include <cctype>
#include <string>

#include "fiscal/common/tabelas/IniSecoes.h"
#include "fiscal/common/tabelas/Subgrupo.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::common::tabelas::ini {

namespace {

// A member of the kind of a date (tcDat) or a date-time.
Tipo TipoDeData(const Colunas& linha) { return linha.tipo == tcDat ? Tipo::Data : Tipo::DataHora; }
bool EhData(const Colunas& linha) { return linha.tipo == tcDat || linha.tipo == tcDatHor; }

// The width of the numbers of a list's entries, as the families number
// theirs.
constexpr int kDigitosDaEntrada = 3;

Chaves ChavesDe(const Colunas& colunas) { return {colunas.ChaveIni(0), colunas.ChaveIni(1), colunas.ChaveIni(2)}; }

// When the reader takes the section of a list's entry: its first required
// row holds a text other than "FIM" (the section exists, for a table with
// no required row).
Teste ParadaDaLista(const tabelas::GrupoFilho& filho) {
    // Group rows are skipped because their data is not a value under a key of this section.
    for (const tabelas::LinhaDeSubgrupo& linha : filho.linhas)
        if (linha.membro != TipoMembro::Grupo && linha.colunas->ocorrencias == 1)
            return {Teste::Tipo::PreenchidoNaoFIM, ChavesDe(*linha.colunas)};
    return SecaoExiste();
}

// The rows of the child group's table read from the section into its object.
void LerObjeto(const LeitorIni& leitura, bool ausenteMantem, const std::string& secao, const tabelas::GrupoFilho& filho,
               void* objeto) {
    for (const tabelas::LinhaDeSubgrupo& linha : filho.linhas) {
        const Colunas& colunas = *linha.colunas;
        const Chaves chaves = ChavesDe(colunas);
        int32_t inteiro = 0;
        // An integer is parsed here rather than only looked up, so a failed parse counts as absent
        // too; the switch below reuses the parsed number.
        const bool ausente = linha.membro == TipoMembro::Inteiro ? !leitura.Inteiro(secao, chaves, inteiro)
                                                                 : leitura.Valor(secao, chaves) == nullptr;
        // Keeps what the member already holds. Without ausenteMantem an absent text is stored as
        // empty and an absent decimal or date falls back to 0. Group rows must get past this test:
        // their data sits in another section, so a missing key here says nothing about them.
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
                // Dates are held as doubles as well, so the column's type, not the member's, picks
                // the parser.
                linha.guardar(objeto,
                              EhData(colunas) ? leitura.DataHora(secao, chaves, 0) : leitura.Decimal(secao, chaves, 0));
                break;
            case TipoMembro::Moeda:
                linha.guardar(objeto, Currency::FromDouble(leitura.Decimal(secao, chaves, 0)));
                break;
            case TipoMembro::Grupo:
                // Passing this section as the parent makes the nested group inherit its numbers.
                if (linha.filho != nullptr) LerSubgrupo(leitura, ausenteMantem, secao, colunas, *linha.filho, objeto);
                break;
        }
    }
}

// The child group's object written into the section, every row under its
// writer's key.
void EscreverObjeto(EscritorIni& escrita, const std::string& secao, const tabelas::GrupoFilho& filho,
                    const void* objeto) {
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
            // Codes and integers end up here.
            default:
                escrita.Valor(secao, chave, valor.AsString());
                break;
        }
    }
}

}  // namespace

std::string NumerosDaSecao(const std::string& secao) {
    // "NVE001002" gives "001002"; a name without final digits gives an empty string, so the
    // child's section is its bare tag.
    std::size_t numeros = secao.size();
    while (numeros > 0 && std::isdigit(static_cast<unsigned char>(secao[numeros - 1]))) --numeros;
    return secao.substr(numeros);
}

std::string SecaoDoSubgrupo(std::string_view tag, const std::string& secaoPai) {
    return std::string(tag) + NumerosDaSecao(secaoPai);
}

void LerSubgrupo(const LeitorIni& leitura, bool ausenteMantem, const std::string& secaoPai, const Colunas& grupo,
                 const tabelas::GrupoFilho& filho, void* pai) {
    const std::string secao = SecaoDoSubgrupo(grupo.tag, secaoPai);
    if (const tabelas::EntradasDaLista* entradas = filho.entradas) {
        const Teste parada = ParadaDaLista(filho);
        void* lista = filho.objeto(pai);
        LerNumeradas(secao, kDigitosDaEntrada, [&](const std::string& entrada, int) {
            // Tested before nova is called, so the number that ends the list adds no entry. With
            // parent digits "002", the names tried are the tag plus 002001, 002002 and so on, up
            // to 002999.
            if (!leitura.Passa(parada, entrada)) return false;
            LerObjeto(leitura, ausenteMantem, entrada, filho, entradas->nova(lista));
            return true;
        });
        return;
    }
    // Returns before filho.objeto is called, so a missing section leaves the parent as it was.
    if (!leitura.SecaoExiste(secao)) return;
    LerObjeto(leitura, ausenteMantem, secao, filho, filho.objeto(pai));
}

void EscreverSubgrupo(EscritorIni& escrita, const std::string& secaoPai, const Colunas& grupo,
                      const tabelas::GrupoFilho& filho, bool (*presenteSe)(const void*), const void* pai) {
    const void* objeto = filho.objetoLido(pai);
    const std::string secao = SecaoDoSubgrupo(grupo.tag, secaoPai);
    if (const tabelas::EntradasDaLista* entradas = filho.entradas) {
        // The position gives the number, so entries run from 001 without gaps, as the reader
        // needs. An empty list writes nothing; a list of over 999 entries raises at the
        // thousandth, after the first 999 have been written.
        for (int p = 0; p < entradas->quantas(objeto); ++p)
            EscreverObjeto(escrita, secao + NumeroDaEntrada(grupo.tag, kDigitosDaEntrada, p), filho,
                           entradas->entrada(objeto, p));
        return;
    }
    // Asked for single groups only; the list branch has already returned.
    if (!tabelas::GrupoEscrito(grupo, filho, presenteSe, objeto)) return;
    EscreverObjeto(escrita, secao, filho, objeto);
}

}  // namespace quorlen::common::tabelas::ini
