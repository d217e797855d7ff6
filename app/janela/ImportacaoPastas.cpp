#include "app/janela/ImportacaoPastas.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <filesystem>
#include <utility>

#include "app/janela/ProcessoEmAndamento.h"
#include "app/janela/SaidaImportacao.h"
#include "app/janela/TfrNfeUtil.h"
#include "app/janela/WidgetsFormulario.h"
#include "app/loja/AnexoNFCe.h"
#include "app/loja/AnexoNFe.h"
#include "app/loja/Dialogs.h"
#include "app/loja/ImportacaoXML.h"
#include "app/loja/ListarArquivos.h"
#include "app/loja/TorLibXE.h"
#include "fiscal/nfe_component/configuracao/GeralConfNFe.h"
#include "platform/Clock.h"
#include "platform/Exception.h"
#include "platform/ScopeExit.h"
#include "platform/Text.h"

namespace quorlen::app {

namespace {

// The layouts tried in turn on a file that will not load.
constexpr nfe::TpcnVersaoDF kVersoes[] = {nfe::TpcnVersaoDF::ve400, nfe::TpcnVersaoDF::ve310, nfe::TpcnVersaoDF::ve200};
constexpr int kTentativasPasta = 5;
// A frame of the screen, in milliseconds.
constexpr qint64 kIntervaloVoltasMs = 16;
// The files read ahead at a time: the reading thread is woken once for them.
constexpr size_t kLoteLeitura = 16;

constexpr const char* kSemDocumento = "Nenhuma NF-e ou NFC-e encontrada no arquivo";
constexpr const char* kSemEvento = "Nenhum evento de NF-e legível no arquivo";
constexpr const char* kSemOrigem = "A pasta de origem dos XMLs não foi encontrada: ";
constexpr const char* kSemDestino = "Selecione a pasta de destino dos XMLs (Ferlane ou Dosvik).";

// Why an event file gave no event: the reader says it in the one item it
// leaves (an encoding the program does not read, a DOCTYPE, broken markup).
std::string SemEvento(const nfe::TEventoNFe& eventos) {
    if (eventos.Evento.Count() == 0) return kSemEvento;
    const std::string& motivo = eventos.Evento.Items(0).RetInfEvento.xMotivo;
    return motivo.empty() ? std::string(kSemEvento) : std::string(kSemEvento) + ": " + motivo;
}

std::string Texto(const QLineEdit* edit) { return edit->text().toStdString(); }

// What a document's look-up asks for; nothing for a document without its
// protocol, which the run leaves alone.
struct TBusca {
    std::string tipo;
    int64_t numero = 0;
    std::string serie;
    int cStat = 0;
};

std::optional<TBusca> BuscaDoDocumento(const nfe::TNFe& nfe) {
    if (nfe.procNFe.nProt.empty()) return std::nullopt;
    return TBusca{nfe.Ide.modelo == 65 ? "NFC" : "NFE", nfe.Ide.nNF, std::to_string(nfe.Ide.serie), nfe.procNFe.cStat};
}

}  // namespace

TImportacaoXML::TImportacaoXML(TfrNfeUtil& janela)
    : janela_(janela),
      origem_(ComBarraFinal(Texto(janela.edDirOrigemXML))),
      destino_(platform::Trim(Texto(janela.edDirDestinoXML))),
      layoutFerlane_(janela.rgProgEmis->ItemIndex() == 0),
      consulta_(janela.cncDV),
      operacao_(janela.cncDV) {}

TImportacaoXML::~TImportacaoXML() {
    // A run ended by an error leaves nothing behind when its box is shown.
    Soltar();
    janela_.saidaImportacao_->Concluir();
    janela_.ArquivoLogImportacao.Fechar();
}

void TImportacaoXML::Executar() {
    // Copies under a blank destination would land inside the source folder.
    if (destino_.empty()) {
        janela_.dialogs_.ShowMessage(kSemDestino);
        return;
    }
    std::error_code erro;
    if (origem_.empty() || !std::filesystem::is_directory(origem_, erro)) {
        janela_.dialogs_.ShowMessage(kSemOrigem + origem_);
        return;
    }
    janela_.ArquivoLogImportacao.Iniciar(NomeLogImportacao(origem_, platform::Now()));
    TProcessoEmAndamento processo(janela_, *janela_.btCanceImpXML);
    std::filesystem::current_path(origem_);

    const std::vector<std::string> arquivos = ArquivosDaPasta(origem_, kMascaraImportacao);
    const std::vector<std::string> eventos = ArquivosDaPasta(origem_, kMascaraEventos);
    listados_ = static_cast<int>(arquivos.size() + eventos.size());
    MostrarProgresso();
    Passo(arquivos, false);
    Passo(eventos, true);
    // A run cancelled may have sent the next look-up ahead.
    Soltar();
    janela_.saidaImportacao_->Concluir();
    janela_.dialogs_.ShowMessage("Processamento concluído!");
}

void TImportacaoXML::Passo(const std::vector<std::string>& nomes, bool passoEventos) {
    // The first pass reads the documents' files ahead, a batch at a time: as
    // the run reaches the first file of the batch asked for last, it asks for
    // the next one, read while this one is attached.
    size_t lote = passoEventos ? nomes.size() : 0;
    size_t pedidos = passoEventos ? nomes.size() : AnteciparDocumentos(nomes, 0);
    for (size_t i = 0; i < nomes.size() && !janela_.CancelarProcesso; ++i) {
        if (i == lote) {
            lote = pedidos;
            pedidos = AnteciparDocumentos(nomes, pedidos);
        }
        const bool proximoDocumento = !passoEventos && i + 1 < nomes.size() && !ArquivoDeEvento(nomes[i + 1]);
        proximo_ = proximoDocumento ? origem_ + nomes[i + 1] : std::string();
        TratarArquivo(nomes[i], passoEventos);
        ++tratados_;
        Servir();
    }
    // The count shows at the turns of the event loop, and as a pass ends.
    MostrarProgresso();
}

size_t TImportacaoXML::AnteciparDocumentos(const std::vector<std::string>& nomes, size_t de) {
    std::vector<std::string> caminhos;
    for (; de < nomes.size() && caminhos.size() < kLoteLeitura; ++de)
        if (!ArquivoDeEvento(nomes[de])) caminhos.push_back(origem_ + nomes[de]);
    leitura_.Antecipar(std::move(caminhos));
    return de;
}

void TImportacaoXML::TratarArquivo(const std::string& nome, bool passoEventos) {
    const std::string caminho = origem_ + nome;
    janela_.LogImportacao("Consultando " + caminho, clBlack);
    const bool evento = ArquivoDeEvento(nome);
    // The first pass lists the event files too; the second one reads them.
    if (evento && !passoEventos) return;
    if (!Carregar(caminho, evento)) return;
    if (evento) TratarEvento(caminho);
    else TratarDocumentos(caminho);
}

bool TImportacaoXML::Carregar(const std::string& caminho, bool evento) {
    // The first attempt, when it was made while the previous file's attach
    // ran: its error is logged here, where it would have been.
    std::optional<TCargaAntecipada> antecipada = std::exchange(carregado_, std::nullopt);
    if (antecipada && antecipada->caminho != caminho) antecipada.reset();
    for (nfe::TpcnVersaoDF versao : kVersoes) {
        if (janela_.CancelarProcesso) return false;
        const std::optional<std::string> erro =
            antecipada ? std::exchange(antecipada, std::nullopt)->erro : TentarCarregar(versao, caminho, evento);
        if (!erro) return true;
        janela_.LogImportacao("Erro " + *erro, clRed);
    }
    return false;
}

std::optional<std::string> TImportacaoXML::TentarCarregar(nfe::TpcnVersaoDF versao, const std::string& caminho,
                                                          bool evento) {
    nfecomp::TDAZoNFe& componente = janela_.DAZoNFe;
    nfe::TEventoNFe& eventos = componente.EventoNFe();
    nfecomp::TNotasFiscais& notas = componente.NotasFiscais();
    componente.Configuracoes().Geral().VersaoDF = versao;
    // A document never finds an event of an earlier file to attach.
    eventos.Evento.Clear();
    notas.Clear();
    try {
        if (!evento) bytes_ = leitura_.Bytes(caminho);
        if (evento ? !eventos.LerXML(caminho) : !notas.LoadFromFileBytes(bytes_, caminho))
            throw platform::Exception(evento ? SemEvento(eventos) : std::string(kSemDocumento));
        return std::nullopt;
    } catch (const std::exception& e) {
        eventos.Evento.Clear();
        notas.Clear();
        return std::string(e.what());
    }
}

void TImportacaoXML::CarregarProximo() {
    carregado_ = TCargaAntecipada{proximo_, TentarCarregar(kVersoes[0], proximo_, false)};
}

void TImportacaoXML::AnteciparProximo() {
    // A run that pauses lets go of what it holds for each pause (before an
    // attach, before making a folder): a look-up sent ahead would only hold
    // the next note or operation across them.
    if (ComPausas()) return;
    const nfecomp::TNotasFiscais& notas = janela_.DAZoNFe.NotasFiscais();
    if (!carregado_ || carregado_->erro || notas.Count() == 0) return;
    // TratarDocumentos asks for the same look-up and takes its answer.
    if (const std::optional<TBusca> busca = BuscaDoDocumento(notas.Items(0).NFe()))
        AnteciparLocalizacao(consulta_.Connection(), busca->tipo, busca->numero, busca->serie, busca->cStat);
}

bool TImportacaoXML::RegistroComXML(const std::string& tipo, int cStat) const {
    return !platform::Trim(consulta_.FieldByName(ColunaXMLImportacao(tipo, cStat)).AsString()).empty();
}

void TImportacaoXML::TratarEvento(const std::string& caminho) {
    nfecomp::TDAZoNFe& componente = janela_.DAZoNFe;
    const nfe::TInfEventoCollectionItem& evento = componente.EventoNFe().Evento.Items(0);
    const std::string& chave = evento.InfEvento.chNFe;
    const std::optional<TDocumentoChave> documento = DocumentoDaChave(chave);
    if (!documento) {
        janela_.LogImportacao(ChaveInvalida(chave), clRed);
        return;
    }
    const int cStat = evento.RetInfEvento.cStat;
    const platform::ScopeExit encerrar([this] { EncerrarTransacao(); });
    if (!LocalizarParaAnexar(documento->Tipo, documento->Numero, documento->Serie, cStat)) return;
    if (!Anexar(documento->Tipo, kAnexoCancelamento, caminho, DocumentosDoComponente(componente))) return;
    janela_.LogImportacao(janela_.ScriptAnexo, clBlue);
    janela_.LogImportacao("Ok", clBlack);
    Copiar(caminho, true, documento->Tipo, evento.InfEvento.dhEvento, chave);
}

void TImportacaoXML::TratarDocumentos(const std::string& caminho) {
    nfecomp::TNotasFiscais& notas = janela_.DAZoNFe.NotasFiscais();
    // The last document's attach may load the next file into the component:
    // nothing of the set is read after it.
    const int total = notas.Count();
    for (int i = 0; i < total && !janela_.CancelarProcesso; ++i) {
        nfecomp::NotaFiscal& nota = notas.Items(i);
        const nfe::TNFe& nfe = nota.NFe();
        const std::optional<TBusca> busca = BuscaDoDocumento(nfe);
        if (!busca) return;
        const auto& [tipo, numero, serie, cStat] = *busca;
        const platform::ScopeExit encerrar([this] { EncerrarTransacao(); });
        if (!LocalizarParaAnexar(tipo, numero, serie, cStat)) continue;
        // This document of the file, with the event document the load emptied,
        // and the file's bytes, which an attach that stores the file's text
        // takes instead of reading the file again.
        const TDocumentosAnexo documentos{&nfe, nota.XMLOriginal(), nullptr, &bytes_};
        const platform::TDateTime emissao = nfe.Ide.dEmi;
        const std::string chave = nfe.procNFe.chNFe;
        if (!Anexar(tipo, cStat == 101 ? kAnexoCancelamento : kAnexoAutorizacao, caminho, documentos, i + 1 == total))
            continue;
        janela_.LogImportacao("Ok", clBlack);
        Copiar(caminho, false, tipo, emissao, chave);
    }
}

bool TImportacaoXML::LocalizarParaAnexar(const std::string& tipo, int64_t numero, const std::string& serie, int cStat) {
    const auto naoLocaliza = [&] {
        janela_.LogImportacao(DescricaoDocumento(tipo, numero, serie) + " não localiza", clRed);
        return false;
    };
    if (!janela_.LocalizarOperacao(consulta_, tipo, numero, serie, cStat)) return naoLocaliza();
    if (RegistroComXML(tipo, cStat)) return false;
    if (ComPausas()) {
        // Nothing stays held while the run pauses: the row is let go and read
        // again, held, after the pause, and the attach goes by what it finds
        // then, another workstation's attach or import meanwhile included.
        consulta_.Connection().Rollback();
        Pausar();
        RelerRetendo(consulta_, tipo, cStat);
        if (consulta_.IsEmpty()) return naoLocaliza();
        if (RegistroComXML(tipo, cStat)) return false;
    }
    janela_.LogImportacao("Atualizando informações no banco de dados...", clBlack);
    return true;
}

bool TImportacaoXML::Anexar(const std::string& tipo, int anexo, const std::string& caminho,
                            const TDocumentosAnexo& documentos, bool ultimo) {
    const std::string origem = consulta_.FieldByName("ORI").AsString();
    const int64_t codigo = consulta_.Fields(1).AsInt64();
    const int64_t loja = consulta_.Fields(2).AsInt64();
    TContextoAnexo contexto = janela_.ContextoAnexo();
    std::string mensagem;
    bool anexado = false;
    if (ultimo && !proximo_.empty()) contexto.EnquantoExecuta = [this] { CarregarProximo(); };
    if (tipo == "NFE") {
        // The note found, as the look-up's row holds it, never the NF-e
        // grid's current row.
        anexado = app::AnexarXMLNFe(anexo, documentos, caminho, NotaDaLinha(consulta_), contexto, mensagem,
                                    janela_.ScriptAnexo, SituacaoDaLinha(consulta_));
    } else {
        anexado =
            janela_.FiltrarOperacoes(operacao_, origem == "PED" ? "PED" : "FCO",
                                     CondicaoOperacaoImportacao(origem, codigo, loja), 1) &&
            !operacao_.IsEmpty() &&
            app::AnexarXMLNFCe(anexo, operacao_, documentos, caminho, contexto, mensagem, janela_.ScriptAnexo, false);
    }
    // The attach has ended its transaction and closed its box: the next
    // document's look-up holds nothing while anyone reads that.
    if (ultimo) AnteciparProximo();
    if (!anexado) janela_.LogImportacao("Erro ao atualizar TQ" + origem + "CFI", clRed);
    return anexado;
}

void TImportacaoXML::Copiar(const std::string& caminho, bool evento, const std::string& tipo, platform::TDateTime data,
                            const std::string& chave) {
    if (!ChaveValida(chave)) {
        janela_.LogImportacao(ChaveInvalida(chave), clRed);
        return;
    }
    const std::string pasta = PastaEmissor(layoutFerlane_, destino_, evento, tipo, data);
    if (!PastaPronta(pasta)) return;
    janela_.LogImportacao("Copiando XML", clBlack);
    const std::string destino = pasta + (evento ? NomeCopiaEvento(chave) : NomeCopiaNFe(chave));
    janela_.saidaImportacao_->Copia(caminho, destino, "Erro ao copiar o XML para " + destino);
}

bool TImportacaoXML::PastaPronta(const std::string& pasta) {
    if (pastasProntas_.contains(pasta)) return true;
    bool existe = PastaExiste(pasta);
    for (int tentativa = 0; tentativa < kTentativasPasta && !existe; ++tentativa) {
        Pausar();
        if (!CriarPastas(pasta)) janela_.LogImportacao("Erro Não foi possível criar a pasta " + pasta, clRed);
        existe = PastaExiste(pasta);
    }
    if (existe) pastasProntas_.insert(pasta);
    return existe;
}

void TImportacaoXML::EncerrarTransacao() { consulta_.Connection().RollbackWithoutWaiting(); }

void TImportacaoXML::Soltar() noexcept {
    platform::DbConnection& conexao = consulta_.Connection();
    conexao.DropBeginAhead();
    conexao.Rollback();
}

bool TImportacaoXML::ComPausas() const { return janela_.PausaImportacao.count() > 0; }

void TImportacaoXML::Pausar() {
    if (!ComPausas()) return;
    janela_.saidaImportacao_->Enviar();
    QEventLoop espera;
    QTimer::singleShot(janela_.PausaImportacao, &espera, &QEventLoop::quit);
    espera.exec();
}

void TImportacaoXML::Servir() {
    if (ultimaVolta_.isValid() && ultimaVolta_.elapsed() < kIntervaloVoltasMs) return;
    MostrarProgresso();
    janela_.saidaImportacao_->Enviar();
    QCoreApplication::processEvents();
    ultimaVolta_.start();
}

void TImportacaoXML::MostrarProgresso() {
    auto* painel = janela_.statusBar()->findChild<QLabel*>();
    painel->setText(QString::fromStdString(std::to_string(tratados_) + " de " + std::to_string(listados_)));
}

}  // namespace quorlen::app
