#pragma once
// What the test integrators (ScriptedIntegrator in virtual time, FakeIntegrator
// in a thread) do with the exchange folders, as the integrator program does
// it: take a ".xml" command out of the input folder, read its session number
// from Identificador/Valor, and write one complete ".xml" reply carrying that
// number into the output folder. Tests use the helpers directly to place
// replies of their own:
//
//   test::WriteReply(output, "outra.xml", test::IntegratorReply(111, "<retorno>x</retorno>"));
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlen::test {

struct IntegratorCommand {
    // The name the command had in the input folder.
    std::string file;
    std::string text;
    // Identificador/Valor of the command; -1 when it has none.
    int64_t session = -1;
};

// Builds a reply from the command it answers.
using IntegratorReplyMaker = std::function<std::string(const IntegratorCommand&)>;

// Identificador/Valor of a command or reply text; -1 when there is none.
int64_t SessionOf(std::string_view xml);

// The ".xml" files of the folder, by name.
std::vector<std::filesystem::path> XmlFiles(const std::filesystem::path& folder);

// Reads the command and removes it from the input folder, as the integrator
// takes it; false when it was gone already.
bool TakeCommand(const std::filesystem::path& file, IntegratorCommand& command);

// A reply in the integrator's frame: the session, the status block with code
// and message, and `resposta` as the content of Resposta.
std::string IntegratorReply(int64_t session, std::string_view resposta, std::string_view code = "AP",
                            std::string_view message = "Arquivo processado");

// Writes the reply into the folder complete or not at all: under a ".tmp"
// name first, then renamed.
void WriteReply(const std::filesystem::path& folder, const std::string& name, std::string_view text);

// "resposta-<session>.xml".
std::string ReplyFileName(int64_t session);

}  // namespace quorlen::test
