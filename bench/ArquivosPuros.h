#pragma once
// The file work an import must do, as bare system calls: the floor the
// import's own reading and copying is held to. A file is read whole with
// open, fstat, read and close; a copy is made in the kernel with the calls
// std::filesystem's copy makes (open both files, sendfile, close both),
// without its look at the target before, nor its setting of the copy's mode;
// a folder is made with one mkdir.
#include <string>
#include <vector>

namespace quorlen::bench {

// The file's bytes into bytes, which keeps its storage from one file to the
// next. Raises std::system_error.
void LerArquivoPuro(const std::string& caminho, std::string& bytes);

// Each folder in turn, a parent before its children; one already there is
// left as it is. Raises std::system_error.
void CriarPastasPuras(const std::vector<std::string>& pastas);

// origem copied over destino. Raises std::system_error.
void CopiarArquivoPuro(const std::string& origem, const std::string& destino);

}  // namespace quorlen::bench
