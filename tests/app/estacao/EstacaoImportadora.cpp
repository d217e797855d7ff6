// A second workstation of the store for the window's tests: a window of its
// own, in a process of its own, on the store that the configuration file in
// its program folder names, that imports a folder as a user on another
// machine clicks "Atualizar XMLs" at the moment the test's own window does.
//
//   quorlen_estacao_importadora <program folder> <source folder> <destination folder>
//
// Once its window stands it makes the file "pronta" in the program folder
// and waits for the file "vai" there; then it imports, with the window's own
// pauses, and prints each message it showed, a line each.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "app/janela/TfrNfeUtil.h"
#include "tests/app/support/ScriptedDialogs.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "uso: " << argv[0] << " <pasta do programa> <pasta de origem> <pasta de destino>\n";
        return 2;
    }
    const std::filesystem::path programa = argv[1];
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argcQt = 1;
    QApplication aplicacao(argcQt, argv);
    quorlen::test::ScriptedDialogs dialogs;
    quorlen::app::TfrNfeUtil janela(dialogs);
    janela.PastaExe = programa.string() + "/";
    janela.findChild<QLineEdit*>("edDirOrigemXML")->setText(QString::fromLocal8Bit(argv[2]));
    janela.findChild<QLineEdit*>("edDirDestinoXML")->setText(QString::fromLocal8Bit(argv[3]));
    // What the window said as it opened, before it knew its folder.
    dialogs.shown.clear();
    std::ofstream(programa / "pronta").close();
    while (!std::filesystem::exists(programa / "vai")) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    janela.findChild<QPushButton*>("btImpXML")->click();
    for (const std::string& mensagem : dialogs.shown) std::cout << mensagem << "\n";
    return 0;
}
