/*
 * File and text helpers for playing the integrator: commands are listed, read and removed, and
 * replies are built and put in place. SessionOf ties the two sides together, as the number it
 * reads from a command is the one IntegratorReply writes back.
 */
#include "tests/support/IntegratorFiles.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace quorlen::test {

int64_t SessionOf(std::string_view xml) {
    const size_t identificador = xml.find("<Identificador>");
    if (identificador == std::string_view::npos) return -1;
    // The search starts at Identificador because a reply has a second Valor, the message, in its
    // status block.
    const size_t valor = xml.find("<Valor>", identificador);
    if (valor == std::string_view::npos) return -1;
    const std::string_view digits = xml.substr(valor + 7);
    const char* last = digits.data() + digits.size();
    int64_t session = -1;
    const auto [end, error] = std::from_chars(digits.data(), last, session);
    if (error != std::errc()) return -1;
    // The closing tag must follow the digits directly: "12</Valor>" gives 12, while "12a</Valor>"
    // gives -1.
    return std::string_view(end, static_cast<size_t>(last - end)).starts_with("</Valor>") ? session : -1;
}

std::vector<fs::path> XmlFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // With an error code given, a folder that cannot be opened yields no entries instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".xml") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

bool TakeCommand(const fs::path& file, IntegratorCommand& command) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    command.file = file.filename().string();
    command.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    command.session = SessionOf(command.text);
    std::error_code error;
    // remove returns false when the file is already gone, so the command counts as taken only by
    // whoever deleted it.
    return fs::remove(file, error);
}

std::string IntegratorReply(int64_t session, std::string_view resposta, std::string_view code,
                            std::string_view message) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Integrador>\n"
           "  <Identificador>\n"
           "    <Valor>" + std::to_string(session) + "</Valor>\n"
           "  </Identificador>\n"
           "  <IntegradorResposta>\n"
           "    <Codigo>" + std::string(code) + "</Codigo>\n"
           "    <Valor>" + std::string(message) + "</Valor>\n"
           "  </IntegradorResposta>\n"
           "  <Resposta>" + std::string(resposta) + "</Resposta>\n"
           "</Integrador>\n";
}

void WriteReply(const fs::path& folder, const std::string& name, std::string_view text) {
    const fs::path final = folder / name;
    fs::path partial = final;
    partial.replace_extension(".tmp");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushed and checked before the rename, so a failed write never gets the final name.
        // Until then the ".tmp" extension keeps XmlFiles from listing it.
        if (!out.flush()) throw std::runtime_error("cannot write " + partial.string());
    }
    fs::rename(partial, final);
}

std::string ReplyFileName(int64_t session) { return "resposta-" + std::to_string(session) + ".xml"; }

}  // namespace quorlen::test
