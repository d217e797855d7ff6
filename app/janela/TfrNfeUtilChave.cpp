// The access-key calculator of the tools page and the key simulation of the
// NF-e and NFC-e pages.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/janela/TfrNfeUtil.h"
#include "app/loja/Dialogs.h"
#include "app/loja/FerramentasChave.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::app {

namespace {

constexpr int kModeloNFe = 55;
constexpr int kModeloNFCe = 65;

}  // namespace

void TfrNfeUtil::LigarFerramentasChave() {
    Ligar(btCalc, &TfrNfeUtil::btCalcClick);
    Ligar(btProximaChave, &TfrNfeUtil::btProximaChaveClick);
    Ligar(btDesmembraChave, &TfrNfeUtil::btDesmembraChaveClick);
    Ligar(btNFE_GerarChave, &TfrNfeUtil::btNFE_GerarChaveClick);
    Ligar(btNFC_GerarChave, &TfrNfeUtil::btNFC_GerarChaveClick);
    // textChanged also fires when the program sets the text, so a key written by btCalcClick
    // refreshes the details just as typing does.
    connect(edCalcChave, &QLineEdit::textChanged, this, [this] { Proteger([this] { edCalcChaveChange(); }); });
}

// SAT is tested first and NF-e second; with neither checked the answer is NFC-e. Both calculating
// and splitting a key go by this choice.
TModeloChave TfrNfeUtil::ModeloCalculadora() const {
    if (ckSAT->isChecked()) return TModeloChave::mcSAT;
    return ckNFe->isChecked() ? TModeloChave::mcNFe : TModeloChave::mcNFCe;
}

// The key as the edit keeps it: its digits, without the mask's dots.
std::string TfrNfeUtil::TextoCalcChave() const {
    return platform::ReplaceAll(edCalcChave->text().toStdString(), ".", "");
}

// Builds the key from the six edits, shows it, then reads it back through TextoCalcChave, so the
// clipboard gets the key without the dots that the edit may show.
void TfrNfeUtil::btCalcClick() {
    TCamposChave campos;
    campos.UF = edCalcUF->text().toStdString();
    campos.Data = edCalcData->text().toStdString();
    campos.CNPJ = edCalcCNPJ->text().toStdString();
    campos.Serie = edCalcSerieDoc->text().toStdString();
    campos.Numero = edCalcNumeroDoc->text().toStdString();
    campos.Codigo = edCalcCodigoDoc->text().toStdString();
    edCalcChave->setText(QString::fromStdString(CalcularChave(campos, ModeloCalculadora())));
    dialogs_.CopyToClipboard(TextoCalcChave());
}

void TfrNfeUtil::btProximaChaveClick() {
    // The number must advance before btCalcClick, which reads it from the edit; each click
    // therefore moves one document on and leaves the new key on the clipboard.
    edCalcNumeroDoc->setText(QString::fromStdString(ProximoNumero(edCalcNumeroDoc->text().toStdString())));
    btCalcClick();
}

// The reverse of btCalcClick: the key's parts overwrite all six edits, while the key itself stays
// as it is. The selected model decides how the key is cut, so it has to be the model the key was
// made for.
void TfrNfeUtil::btDesmembraChaveClick() {
    const TModeloChave modelo = ModeloCalculadora();
    const TCamposChave campos = DesmembrarChave(TextoCalcChave(), modelo);
    edCalcUF->setText(QString::fromStdString(campos.UF));
    edCalcData->setText(QString::fromStdString(campos.Data));
    edCalcCNPJ->setText(QString::fromStdString(campos.CNPJ));
    edCalcSerieDoc->setText(QString::fromStdString(campos.Serie));
    edCalcNumeroDoc->setText(QString::fromStdString(campos.Numero));
    edCalcCodigoDoc->setText(QString::fromStdString(campos.Codigo));
}

void TfrNfeUtil::edCalcChaveChange() {
    lbChaveDetalhes->setText(QString::fromStdString(DetalhesChave(TextoCalcChave())));
}

// The key is copied first, so it is already on the clipboard when the message appears.
void TfrNfeUtil::MostrarChaveSimulada(const std::string& chave) {
    dialogs_.CopyToClipboard(chave);
    dialogs_.ShowMessage(chave);
}

void TfrNfeUtil::btNFE_GerarChaveClick() {
    // Unlike the NFC-e button, this one does not try to connect; it needs a live connection and a
    // filter already opened.
    if (!cncDV.Connected() || !qryNFE.Active()) {
        dialogs_.ShowMessage("Banco não conectado ou filtro não iniciado !");
        return;
    }
    // An open filter without rows still produces a key: the number is 0 and TextoDaLinha gives an
    // empty date.
    const int numero = qryNFE.IsEmpty() ? 0 : qryNFE.FieldByName("CFINUMNOT").AsInteger();
    MostrarChaveSimulada(SimularChave(CFIESTCTR, CFINCGCTR, TextoDaLinha(qryNFE, "CFIDTENOT"), numero, kModeloNFe));
}

void TfrNfeUtil::btNFC_GerarChaveClick() {
    if (!ConectarBanco()) return;
    if (!qryNFC.Active()) {
        dialogs_.ShowMessage("Filtro não iniciado !");
        return;
    }
    int numero = qryNFC.IsEmpty() ? 0 : qryNFC.FieldByName("CFINCFPED").AsInteger();
    // Zero comes from an empty result or from a row without a coupon number, and in both cases the
    // user is asked. An answer of " 123 " is trimmed and gives 123.
    if (numero == 0) {
        // An input box that is cancelled answers its default.
        const std::string resposta =
            platform::Trim(dialogs_.InputText("Informe o número do CF-e a simular", "", "0").value_or("0"));
        // Only a box left blank stops here. Cancelling yields "0", so the simulation goes on with
        // number 0, as it does for text that is not a number.
        if (resposta.empty()) return;
        numero = platform::StrToIntDef(resposta, 0);
    }
    MostrarChaveSimulada(SimularChave(CFIESTCTR, CFINCGCTR, TextoDaLinha(qryNFC, "CFIDTEPED"), numero, kModeloNFCe));
}

}  // namespace quorlen::app
