#pragma once
// The received notes' stored XMLs saved as files: one file per note, named by
// its access key, in the folder "xml_noe" of the user's home folder.
#include <filesystem>
#include <string>

namespace quorlen::app {

// "xml_noe" in the home folder (HOME). Raises platform::Exception when the
// home folder is not known.
std::filesystem::path PastaNotasRecebidas();

// The note's file in pasta: the key + "-nfe.xml".
std::filesystem::path ArquivoNotaRecebida(const std::filesystem::path& pasta, const std::string& chave);

// Writes the stored XML, read back from its escaped form, as the note's file
// in UTF-8, replacing an existing one. A key that names no file, or a file
// that cannot be written, raises platform::Exception and writes nothing.
void GravarNotaRecebida(const std::filesystem::path& pasta, const std::string& chave, const std::string& xmlArmazenado);

}  // namespace quorlen::app
