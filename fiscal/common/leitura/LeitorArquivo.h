#pragma once
// Text files as the documents load and save them. Loading decodes the bytes to
// UTF-8 (a byte-order mark decides; without one, text that is valid UTF-8
// stays as it is and anything else is read as Windows-1252), then splits them
// into lines. Saving writes the UTF-8 text as it is.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace quorlen::common {

std::string DecodificarTextoArquivo(std::string_view bytes);
// The same, keeping the bytes' own memory when they are the text already (a
// file of megabytes is not copied).
std::string DecodificarTextoArquivo(std::string&& bytes);

// The file's bytes as they stand. A file that cannot be read raises
// platform::Exception.
std::string LerBytesArquivo(const std::filesystem::path& caminho);

// An XML file's text, decoded as platform::DecodeXml decodes it (its mark or
// its declaration deciding, as the signature check of each document cut from
// it decodes), for reading while the object lives. The bytes are read into
// memory that nothing writes first, and stay the text when they need no
// decoding: a batch file of megabytes crosses memory once. A file that cannot
// be read raises platform::Exception; one in an encoding the program does not
// read, platform::XmlEncodingRefused.
class TTextoXmlArquivo {
public:
    explicit TTextoXmlArquivo(const std::filesystem::path& caminho);
    std::string_view Texto() const { return texto_; }

private:
    std::unique_ptr<char[]> bytes_;
    std::string sala_;
    std::string_view texto_;
};

// The decoded file with each line (split at CR LF, CR or LF) followed by CR LF.
// A file that cannot be read raises platform::Exception.
std::string LerArquivoTextoLinhas(const std::filesystem::path& caminho);
// The same of an XML document's file, its bytes decoded as its mark or
// declaration says (platform::DecodeXml), as its signature check and every
// reader decode them; an encoding the program does not read raises
// platform::XmlEncodingRefused.
std::string LerArquivoXmlLinhas(const std::filesystem::path& caminho);
// The same of an XML document's bytes read already; what cannot be decoded
// raises as platform::DecodeXml raises.
std::string TextoXmlLinhas(std::string_view bytes);

// Replaces the file by the text, byte for byte; the folder must exist. A file
// that cannot be written raises platform::Exception.
void GravarArquivoTexto(const std::filesystem::path& caminho, std::string_view texto);

}  // namespace quorlen::common
