// The package builder of the tests that check rows of a layout newer than the
// shipped package (tests/CMakeLists.txt, quorlen_pacote_com_fragmentos): a
// package given, with fragments of XML Schema put into groups of its layout.
//
//   pacote_com_fragmentos <package> <output folder>
//       {<fragment file> <group path> antes|depois <child of the group>}...
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "tests/nfe/support/EsquemaNFe.h"

int main(int argc, char** argv) {
    using quorlen::test::EsquemaNFe;
    if (argc < 3 || (argc - 3) % 4 != 0) {
        std::cerr << "uso: pacote_com_fragmentos <pacote> <pasta de saída>"
                     " {<fragmento> <grupo> antes|depois <elemento do grupo>}...\n";
        return 2;
    }
    std::vector<EsquemaNFe::Fragmento> fragmentos;
    for (int i = 3; i < argc; i += 4) {
        const std::string_view lado = argv[i + 2];
        if (lado != "antes" && lado != "depois") {
            std::cerr << "pacote_com_fragmentos: lado \"" << lado << "\": antes ou depois\n";
            return 2;
        }
        fragmentos.push_back(
            {argv[i], argv[i + 1],
             lado == "antes" ? EsquemaNFe::Fragmento::Lado::Antes : EsquemaNFe::Fragmento::Lado::Depois, argv[i + 3]});
    }
    try {
        EsquemaNFe::GravarComFragmentos(argv[1], argv[2], fragmentos);
    } catch (const std::exception& erro) {
        std::cerr << "pacote_com_fragmentos: " << erro.what() << '\n';
        return 1;
    }
    return 0;
}
