// The round-trip capture (scripts/capture-round-trip): one text holding what
// the NF-e's and the CF-e's readers and writers make of every fixture, so that
// a change to them can show, byte for byte, that it altered nothing, or name
// the fixture and the step it altered. Each document is read as the program
// reads a file, written again plain, indented and (the NF-e) in the text
// layout at every layout its writer has, and taken through its INI form and
// back. The alerts and the messages of exceptions are part of the text, and a
// step that raises does not stop the ones after it. Only the documents' public
// doors are used, so that the same source builds before and after a change of
// their insides.
//
//   captura_ida_e_volta <output file>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <regex>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "fiscal/cfe_sat/canc/CFeCanc.h"
#include "fiscal/cfe_sat/canc/CFeCancW.h"
#include "fiscal/cfe_sat/cfe/CFe.h"
#include "fiscal/cfe_sat/cfe/CFeW.h"
#include "fiscal/cfe_sat/ini/CFeIni.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/componente/NotasFiscais.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/Text.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;

// Every section opens with one heading line naming the fixture and the step,
// so that a diff of two captures says where each change is.
class Captura {
public:
    explicit Captura(std::ostream& saida) : saida_(saida) {}

    // The section holds what passo returns, or the message of what it raised.
    void Passo(const std::string& titulo, const std::function<std::string()>& passo) {
        std::string corpo;
        try {
            corpo = passo();
        } catch (const std::exception& erro) {
            corpo = std::string("exceção: ") + erro.what();
        }
        saida_ << "==== " << titulo << '\n' << corpo;
        if (!corpo.ends_with('\n')) saida_ << '\n';
    }

private:
    std::ostream& saida_;
};

// A writer's text and the alerts it raised while writing it.
std::string ComAlertas(const std::string& texto, const std::string& alertas) {
    return texto + "\n---- alertas\n" + alertas;
}

std::string ComAlertas(const common::TGerador& gerador, const std::string& texto) {
    return ComAlertas(texto, platform::JoinCrLf(gerador.ListaDeAlertas));
}

// ---- NF-e ----

struct FormaNFe {
    const char* nome;
    bool indentado;
    bool txt;
};

constexpr FormaNFe kFormasNFe[] = {{"XML", false, false}, {"XML indentado", true, false}, {"TXT", false, true}};

constexpr nfe::TpcnVersaoDF kLayoutsNFe[] = {nfe::TpcnVersaoDF::ve200, nfe::TpcnVersaoDF::ve300,
                                             nfe::TpcnVersaoDF::ve310, nfe::TpcnVersaoDF::ve400};

void EscreverNFe(Captura& captura, const std::string& titulo, const nfe::TNFe& lida) {
    for (const nfe::TpcnVersaoDF layout : kLayoutsNFe) {
        for (const FormaNFe& forma : kFormasNFe) {
            captura.Passo(titulo + " | " + forma.nome + " " + nfe::VersaoDFParaTexto(layout), [&] {
                // The writer puts the key and the numeric code into the model
                // it writes: every run writes a copy of its own.
                nfe::TNFe nota;
                nota.Assign(lida);
                nota.infNFe.Versao = nfe::VersaoDFParaNumero(layout);
                nfe::TNFeW escritor(nota);
                escritor.Gerador.Opcoes.IdentarXML = forma.indentado;
                escritor.Opcoes.GerarTXTSimultaneamente = forma.txt;
                escritor.GerarXml();
                const common::TGerador& gerador = escritor.Gerador;
                return ComAlertas(gerador, forma.txt ? gerador.ArquivoFormatoTXT : gerador.ArquivoFormatoXML);
            });
        }
    }
}

// The set's first note read from an INI text or file, as the component
// generates it right after reading.
std::string LerIniNFe(nfecomp::TNotasFiscais& notas, const std::string& textoOuArquivo) {
    notas.LoadFromIni(textoOuArquivo);
    const nfecomp::NotaFiscal& nota = notas.Items(0);
    return ComAlertas(nota.XML(), nota.Alertas());
}

void IniNFe(Captura& captura, const std::string& titulo, const nfecomp::NotaFiscal& nota) {
    std::string ini;
    captura.Passo(titulo + " | INI", [&] { return ini = nota.GerarNFeIni(); });
    nfecomp::TDAZoNFe componente;
    nfecomp::TNotasFiscais& notas = componente.NotasFiscais();
    captura.Passo(titulo + " | INI relido | XML", [&] { return LerIniNFe(notas, ini); });
    captura.Passo(titulo + " | INI relido | INI", [&] { return notas.Items(0).GerarNFeIni(); });
}

// ler fills the set and says what it read.
void CapturarNFe(Captura& captura, const std::string& nome,
                 const std::function<std::string(nfecomp::TNotasFiscais&)>& ler) {
    nfecomp::TDAZoNFe componente;
    nfecomp::TNotasFiscais& notas = componente.NotasFiscais();
    captura.Passo(nome + " | leitura", [&] { return ler(notas); });
    for (int i = 0; i < notas.Count(); ++i) {
        const std::string titulo = nome + " | nota " + std::to_string(i + 1);
        EscreverNFe(captura, titulo, notas.Items(i).NFe());
        IniNFe(captura, titulo, notas.Items(i));
    }
}

// ---- CF-e and its cancellation ----

// The layouts at which the coupon's and the cancellation's writers differ.
constexpr platform::Currency kLayoutsSAT[] = {platform::Currency::FromScaled(700), platform::Currency::FromScaled(800),
                                              platform::Currency::FromScaled(900),
                                              platform::Currency::FromScaled(1000)};

struct FormaSAT {
    const char* nome;
    bool apenasTagsAplicacao;
    bool indentado;
};

constexpr FormaSAT kFormasCFe[] = {{"XML", false, false},
                                   {"XML indentado", false, true},
                                   {"DadosDeVenda", true, false},
                                   {"DadosDeVenda indentado", true, true}};
constexpr FormaSAT kFormasCancelamento[] = {{"XML", false, false},
                                            {"XML indentado", false, true},
                                            {"reduzido", true, false},
                                            {"reduzido indentado", true, true}};

// The coupon's writer follows versaoDadosEnt and writes versao.
void NoLayout(sat::TCFe& cfe, platform::Currency layout) {
    cfe.infCFe.versao = layout;
    cfe.infCFe.versaoDadosEnt = layout;
}

void NoLayout(sat::TCFeCanc& cancelamento, platform::Currency layout) { cancelamento.infCFe.versao = layout; }

template <typename Documento>
using LeituraSAT = std::function<void(Documento&)>;

template <typename Escritor, typename Documento>
std::string EscreverSAT(Documento& documento, const FormaSAT& forma) {
    Escritor escritor(documento);
    // What the document hands its writer when it writes itself.
    escritor.Gerador.Opcoes.RetirarAcentos = documento.RetirarAcentos;
    escritor.Gerador.Opcoes.RetirarEspacos = documento.RetirarEspacos;
    escritor.Gerador.Opcoes.TamanhoIdentacao = documento.TamanhoIdentacao;
    escritor.Gerador.Opcoes.IdentarXML = forma.indentado;
    escritor.GerarXml(forma.apenasTagsAplicacao);
    return ComAlertas(escritor.Gerador, escritor.Gerador.ArquivoFormatoXML);
}

template <typename Escritor, typename Documento>
void EscreverSATNosLayouts(Captura& captura, const std::string& nome, const LeituraSAT<Documento>& ler,
                           std::span<const FormaSAT> formas) {
    for (const platform::Currency layout : kLayoutsSAT) {
        for (const FormaSAT& forma : formas) {
            captura.Passo(nome + " | " + forma.nome + " " + layout.Format(2), [&] {
                // The documents cannot be copied: every run reads its own.
                Documento documento;
                ler(documento);
                NoLayout(documento, layout);
                return EscreverSAT<Escritor>(documento, forma);
            });
        }
    }
}

LeituraSAT<sat::TCFe> LerIniCFe(const std::string& textoOuArquivo) {
    return [textoOuArquivo](sat::TCFe& cfe) {
        if (!cfe.LoadFromIni(textoOuArquivo)) throw std::runtime_error("LoadFromIni não leu o INI");
    };
}

void CapturarCFe(Captura& captura, const std::string& nome, const LeituraSAT<sat::TCFe>& ler) {
    EscreverSATNosLayouts<sat::TCFeW>(captura, nome, ler, kFormasCFe);
    std::string ini;
    captura.Passo(nome + " | INI", [&] {
        sat::TCFe cfe;
        ler(cfe);
        return ini = sat::GerarIniCFe(cfe);
    });
    sat::TCFe relido;
    captura.Passo(nome + " | INI relido | XML", [&] {
        LerIniCFe(ini)(relido);
        return EscreverSAT<sat::TCFeW>(relido, kFormasCFe[0]);
    });
    captura.Passo(nome + " | INI relido | INI", [&] { return sat::GerarIniCFe(relido); });
}

// ---- the fixtures ----

template <typename Documento>
LeituraSAT<Documento> LerArquivoSAT(const fs::path& arquivo) {
    return [arquivo](Documento& documento) { documento.LoadFromFile(arquivo); };
}

// What a fixture is, by its folder, its extension and the element it holds:
// the NF-e's notes anywhere under nfe/ and its INI texts in nfe/ini/; the
// coupons, their cancellations and the coupon's INI texts in cfe/.
void Capturar(Captura& captura, const fs::path& pastaFixtures, const fs::path& arquivo) {
    const std::string nome = arquivo.lexically_relative(pastaFixtures).generic_string();
    const std::string pasta = fs::path(nome).parent_path().generic_string();
    const std::string extensao = arquivo.extension().string();
    if (pasta == "nfe/ini" && extensao == ".ini") {
        CapturarNFe(captura, nome, [&](nfecomp::TNotasFiscais& notas) { return LerIniNFe(notas, arquivo.string()); });
    } else if (pasta == "cfe" && extensao == ".ini") {
        CapturarCFe(captura, nome, LerIniCFe(arquivo.string()));
    } else if (extensao == ".xml") {
        const std::string texto = ReadFile(arquivo);
        if (nome.starts_with("nfe/") && std::regex_search(texto, std::regex(R"(<([\w.-]+:)?infNFe[\s>])"))) {
            CapturarNFe(captura, nome, [&](nfecomp::TNotasFiscais& notas) {
                notas.LoadFromFile(arquivo.string());
                return "notas: " + std::to_string(notas.Count());
            });
        } else if (pasta == "cfe" && texto.find("<CFeCanc") != std::string::npos) {
            EscreverSATNosLayouts<sat::TCFeCancW>(captura, nome, LerArquivoSAT<sat::TCFeCanc>(arquivo),
                                                  kFormasCancelamento);
        } else if (pasta == "cfe" && texto.find("<infCFe") != std::string::npos) {
            CapturarCFe(captura, nome, LerArquivoSAT<sat::TCFe>(arquivo));
        }
    }
}

// Every file under the folders of the two documents, in the order of their
// names, whatever order the file system lists them in.
std::vector<fs::path> Arquivos(const fs::path& pastaFixtures) {
    std::vector<fs::path> arquivos;
    for (const char* pasta : {"nfe", "cfe"}) {
        for (const auto& entrada : fs::recursive_directory_iterator(pastaFixtures / pasta))
            if (entrada.is_regular_file()) arquivos.push_back(entrada.path());
    }
    std::sort(arquivos.begin(), arquivos.end());
    return arquivos;
}

}  // namespace
}  // namespace quorlen::test

int main(int argc, char** argv) {
    using namespace quorlen;
    if (argc != 2) {
        std::cerr << "uso: captura_ida_e_volta <arquivo da captura>\n";
        return 2;
    }
    // What the documents do not say comes from the clock, the time zones and
    // the random generator (the numeric code of a note written without one):
    // all are pinned, so that two runs write the same bytes.
    test::FixedClock relogio(platform::EncodeDateTime(2024, 3, 15, 10, 30, 0), -180);
    test::MachineZoneGuard zonaDaMaquina("America/Sao_Paulo");
    test::TimeZoneGuard fuso({platform::TTimeZoneModoDeteccao::tzPCN, ""});
    test::FixedDraws sorteios({12345678});
    test::RandomGuard sorteio(sorteios);

    std::ofstream saida(argv[1], std::ios::binary);
    if (!saida) {
        std::cerr << "não foi possível criar " << argv[1] << '\n';
        return 1;
    }
    test::Captura captura(saida);
    const std::filesystem::path pastaFixtures = test::FixturePath("");
    for (const auto& arquivo : test::Arquivos(pastaFixtures)) test::Capturar(captura, pastaFixtures, arquivo);
    saida.close();
    return saida ? 0 : 1;
}
