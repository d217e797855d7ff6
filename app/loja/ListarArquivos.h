#pragma once
// Collects the files of a folder tree whose names match a mask.
#include <string>
#include <string_view>
#include <vector>

namespace quorlen::app {

// Appends to lista (folder + name) every file of pasta that matches
// mascaraArquivo, then, depth first, the files of each sub-folder that matches
// mascaraPasta (names beginning with "." are skipped), whose own sub-folders
// are all searched. Entries of one folder are taken in name order; a folder that
// cannot be read adds nothing.
void ListarArquivos(std::vector<std::string>& lista, std::string_view pasta, std::string_view mascaraArquivo,
                    std::string_view mascaraPasta);

// The names of the files (not folders) of pasta alone that match mascara, in
// name order; a folder that cannot be read gives none.
std::vector<std::string> ArquivosDaPasta(std::string_view pasta, std::string_view mascara);

}  // namespace quorlen::app
