/*
 * Prepares the files of an import folder and then repeats the import's work on them one stage at a
 * time, so each stage can be timed alone. Each ArquivoDaImportacao loads its document and derives
 * from it the copy's path and the attach's statements. PartesDaImportacao walks that shared list
 * in every stage, on the window's component and connection. A load, folder or copy that fails
 * throws, so a broken stage is not timed as a quick one.
 */
#include "bench/PartesDaImportacao.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "app/janela/Cor.h"
#include "app/janela/LogEmLote.h"
#include "app/janela/SaidaImportacao.h"
#include "app/janela/TfrNfeUtil.h"
#include "app/loja/ArquivoLog.h"
#include "app/loja/ImportacaoXML.h"
#include "app/loja/TorLibXE.h"
#include "fiscal/common/leitura/LeitorArquivo.h"
#include "platform/Clock.h"

namespace quorlen::bench {

namespace fs = std::filesystem;

namespace {

// The authorised documents of the folder, as the import looks each up.
constexpr const char* kTipo = "NFE";
constexpr const char* kSerie = "1";
constexpr int kAutorizada = 100;

// Value-initialised, it stands for a look-up that brought nothing back; Montagem passes it on.
const app::TSituacaoNota kSemRegistro{};

// Each value once, in the order first met.
void AcrescentarNovo(std::vector<std::string>& lista, const std::string& valor) {
    // The linear search keeps the order of first meeting, which a sorted set would lose and
    // PastasDasCopias needs.
    if (std::find(lista.begin(), lista.end(), valor) == lista.end()) lista.push_back(valor);
}

}  // namespace

// The initialisers rely on the order in which the header declares the members: caminho is read
// into documento, whose issue date and key name pastaCopia and copia, and nota goes into
// transacao. Moving a member there could make one read another before it is built.
ArquivoDaImportacao::ArquivoDaImportacao(int n, std::string arquivo, const std::string& destino,
                                         platform::DbQuery& oSQL)
    : numero(n),
      caminho(std::move(arquivo)),
      documento(common::LerBytesArquivo(caminho)),
      nota{numero, 1, numero, kSerie, platform::Currency::FromDouble(28.60), ""},
      pastaCopia(app::PastaEmissor(true, destino, false, kTipo, documento.nfe.Ide.dEmi)),
      copia(pastaCopia + app::NomeCopiaNFe(documento.nfe.procNFe.chNFe)),
      transacao(app::MontarAnexoNFe(app::kAnexoAutorizacao, documento.documentos, "", nota, oSQL)) {}

// Each path is built up from destino one part at a time, which puts parents first: for destino /d
// and a copy folder /d/a/b/ the list is /d, /d/a, /d/a/b.
std::vector<std::string> PastasDasCopias(const std::deque<ArquivoDaImportacao>& arquivos, const std::string& destino) {
    std::vector<std::string> pastas;
    for (const ArquivoDaImportacao& arquivo : arquivos) {
        fs::path pasta(destino);
        AcrescentarNovo(pastas, pasta.string());
        for (const fs::path& parte : fs::path(arquivo.pastaCopia).lexically_relative(destino)) {
            // A folder path that ends in a separator gives an empty last part, which would
            // otherwise add the same folder again with a trailing slash.
            if (parte.empty()) continue;
            pasta /= parte;
            AcrescentarNovo(pastas, pasta.string());
        }
    }
    return pastas;
}

// The files and the window are held by reference and must outlive this object.
PartesDaImportacao::PartesDaImportacao(const std::deque<ArquivoDaImportacao>& arquivos, app::TfrNfeUtil& janela,
                                       std::string origem)
    : arquivos_(arquivos),
      janela_(janela),
      origem_(std::move(origem)),
      consulta_(janela.cncDV),
      oSQL_(janela.cncDV),
      log_(new app::TLogEmLote(vista_)) {
    // Files often share a folder, so Copias tests each folder once and not once per file.
    for (const ArquivoDaImportacao& arquivo : arquivos_) AcrescentarNovo(pastas_, arquivo.pastaCopia);
    // As the import writes its view while it runs.
    log_->SetEmLote(true);
}

void PartesDaImportacao::Leitura() {
    nfecomp::TNotasFiscais& notas = janela_.DAZoNFe.NotasFiscais();
    for (const ArquivoDaImportacao& arquivo : arquivos_) {
        // Without this the notes would pile up and the count of one below would fail from the
        // second file on.
        notas.Clear();
        const std::string bytes = common::LerBytesArquivo(arquivo.caminho);
        if (!notas.LoadFromFileBytes(bytes, arquivo.caminho) || notas.Count() != 1)
            throw std::runtime_error("the import's file did not load: " + arquivo.caminho);
    }
}

void PartesDaImportacao::LocalizacaoETransacoes() {
    platform::DbConnection& conexao = janela_.cncDV;
    for (auto arquivo = arquivos_.begin(); arquivo != arquivos_.end(); ++arquivo) {
        app::AbrirLocalizacao(consulta_, kTipo, arquivo->numero, kSerie, kAutorizada);
        conexao.ExecuteTransaction(arquivo->transacao);
        // Sent with the same arguments that AbrirLocalizacao uses on the next turn, and only after
        // this file's transaction. The last file has no successor, so three files send two
        // look-ups ahead.
        if (const auto proximo = std::next(arquivo); proximo != arquivos_.end())
            app::AnteciparLocalizacao(conexao, kTipo, proximo->numero, kSerie, kAutorizada);
    }
}

void PartesDaImportacao::Montagem() {
    for (const ArquivoDaImportacao& arquivo : arquivos_) {
        const std::vector<platform::DbStatement> comandos = app::MontarAnexoNFe(
            app::kAnexoAutorizacao, arquivo.documento.documentos, arquivo.caminho, arquivo.nota, oSQL_, kSemRegistro);
        // Keeps the compiler from dropping the script's text as an unused result.
        benchmark::DoNotOptimize(app::TextoScript(comandos));
    }
}

void PartesDaImportacao::Copias() {
    // Folders come before the copies that go into them; one that already exists is accepted, so
    // the stage can run again.
    for (const std::string& pasta : pastas_)
        if (!app::PastaExiste(pasta) && !app::CriarPastas(pasta))
            throw std::runtime_error("the emitter's folder was not made: " + pasta);
    for (const ArquivoDaImportacao& arquivo : arquivos_)
        if (!app::CopiarArquivo(arquivo.caminho, arquivo.copia, 1))
            throw std::runtime_error("the import's file was not copied: " + arquivo.copia);
}

void PartesDaImportacao::Log() {
    app::TArquivoLog arquivoLog;
    arquivoLog.Iniciar(app::NomeLogImportacao(origem_, platform::Now()));
    {
        // saida refers to both arquivoLog and the view's log, so the inner block ends its life
        // before the view is flushed below.
        app::TSaidaImportacao saida(arquivoLog, *log_);
        for (const ArquivoDaImportacao& arquivo : arquivos_) {
            saida.Linha("Consultando " + arquivo.caminho, app::clBlack);
            saida.Linha("Localizando " + app::DescricaoDocumento(kTipo, arquivo.numero, kSerie), app::clBlack);
            saida.Linha("Atualizando informações no banco de dados...", app::clBlack);
            saida.Linha("Ok", app::clBlack);
            saida.Linha("Copiando XML", app::clBlack);
        }
        saida.Concluir();
    }
    log_->Descarregar();
}

}  // namespace quorlen::bench
