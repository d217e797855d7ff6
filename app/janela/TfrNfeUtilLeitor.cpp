// The viewer of the tools page: the file picked in the file list is shown as
// text and summed up in the log panel. It is a look only: whatever fails
// leaves the view as far as it got, without a message.
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <exception>
#include <string>

#include "app/janela/LogEmLote.h"
#include "app/janela/TfrNfeUtil.h"
#include "fiscal/common/leitura/LeitorArquivo.h"
#include "fiscal/nfe/modelo/NFe.h"

namespace quorlen::app {

namespace {

// The view shows the document's text as it stands: the program has no HTML
// engine, and an XML file is shown as its text.
void MostrarHTML(QPlainTextEdit& browser, const std::string& texto) {
    browser.setPlainText(QString::fromStdString(texto));
}

std::string Valores(const nfe::TICMSTot& total) {
    const struct {
        const char* nome;
        const platform::Currency& valor;
    } pares[] = {{"vProd", total.vProd}, {"vFrete", total.vFrete}, {"vSeg", total.vSeg}, {"vOutro", total.vOutro},
                 {"vDesc", total.vDesc}, {"vIPI", total.vIPI},     {"vST", total.vST},   {"vNF", total.vNF}};
    std::string texto;
    for (const auto& par : pares) {
        if (!texto.empty()) texto += ", ";
        texto += std::string(par.nome) + ": " + par.valor.ToString();
    }
    return texto;
}

}  // namespace

void TfrNfeUtil::LigarLeitor() {
    connect(flXML, &QListView::clicked, this, [this] { Proteger([this] { flXMLClick(); }); });
}

void TfrNfeUtil::flXMLClick() {
    setUpdatesEnabled(false);
    try {
        const auto* arquivos = qobject_cast<const QFileSystemModel*>(flXML->model());
        const QString caminho = arquivos->filePath(flXML->currentIndex());
        edFile->setText(caminho);
        // The set decodes the file's bytes as its declaration says; a text
        // decoded here first would be decoded twice.
        const std::string bytes = common::LerBytesArquivo(caminho.toStdString());
        nfecomp::TDAZoNFe componente;
        componente.NotasFiscais().LoadFromString(bytes, false);
        MostrarHTML(*WebBrowser1, common::DecodificarTextoArquivo(bytes));

        logPainel_->Limpar();
        const auto linha = [this](const std::string& t) { logPainel_->Acrescentar(t); };
        // Each line goes in as soon as it is known: a text without a note
        // stops after the first.
        linha("Chave");
        const nfe::TNFe& nfe = componente.NotasFiscais().Items(0).NFe();
        linha(nfe.procNFe.chNFe);
        linha("Destinatário");
        linha("CNPJ: " + nfe.Dest.CNPJCPF);
        linha("Nome: " + nfe.Dest.xNome);
        linha("Dados da NFe");
        linha("Número: " + std::to_string(nfe.Ide.nNF));
        linha("Série: " + std::to_string(nfe.Ide.serie));
        linha("Valor: " + Valores(nfe.Total.ICMSTot));
    } catch (const std::exception&) {
        // The viewer only looks: a file it cannot show is simply not shown.
    }
    setUpdatesEnabled(true);
}

}  // namespace quorlen::app
