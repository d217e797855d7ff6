#pragma once
// An INI file held in memory: sections and keys compared without regard to
// case, kept in the order of their first appearance. A key present with an
// empty value is present (it reads as ""), an absent key reads as the default;
// of two lines with the same key in one section the first wins. Numbers and
// dates are read and written the same way whatever the process locale: "." is
// the decimal separator and dates are dd/mm/yyyy hh:nn:ss.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/DateTime.h"

namespace quorlen::platform {

class IniFile {
public:
    // Replaces the content by the INI text: "[name]" opens a section, "key=value"
    // adds a key (blanks around key and value are not significant); blank
    // lines, ";" comments and lines before the first section are skipped.
    void LoadFromText(std::string_view text);
    // Raises EDAZoException "Arquivo: <name> não encontrado." when the file
    // does not exist.
    void LoadFromFile(const std::filesystem::path& path);
    void Clear();

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    // The stored text of a present key; nullptr when the key is absent.
    const std::string* Value(std::string_view section, std::string_view key) const;
    // Section names in order.
    std::vector<std::string> Sections() const;
    // Key names of a section in order (none for an absent section).
    std::vector<std::string> Keys(std::string_view section) const;

    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // A value that is not a whole decimal number reads as the fallback.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const;
    int64_t ReadInt64(std::string_view section, std::string_view key, int64_t fallback) const;
    // "." or "," as decimal separator; a value that does not convert reads as
    // the fallback.
    double ReadFloat(std::string_view section, std::string_view key, double fallback) const;
    // "0" and "" read as 0; otherwise dd/mm/yyyy with an optional time
    // (EConvertError when it is no date).
    TDateTime ReadDateTime(std::string_view section, std::string_view key, TDateTime fallback) const;
    // An integer: 0 is false, any other number true.
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int64_t value);
    void WriteFloat(std::string_view section, std::string_view key, double value);
    void WriteDateTime(std::string_view section, std::string_view key, TDateTime value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // The whole file: sections and keys in order, lines ended by CR LF.
    std::string Text() const;
    // Replaces the file in one step (platform/AtomicFile.h), so a failed
    // write leaves the old file whole. A file of an INI that holds a secret
    // is owner-only (0600) from the moment it exists, also when it replaces
    // a file others could read. Raises EDAZoException when it cannot be
    // written.
    void SaveToFile(const std::filesystem::path& path) const;

    // Marks the INI as holding a value others must not read (a certificate,
    // its password, a token); it stays marked for the object's life, whatever
    // is loaded into it later.
    void MarkSecret() { holdsSecret_ = true; }
    bool HoldsSecret() const { return holdsSecret_; }

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;
        std::unordered_map<std::string, std::size_t> index;  // lower-case key -> position
    };

    Section& Obtain(std::string_view section);

    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> index_;  // lower-case section -> position
    bool holdsSecret_ = false;
};

// Fills ini from text holding INI content (a text with "[", "]" and "="), or
// else from the file the text names. Raises EDAZoException "String INI
// informada não é válida." for a text that is neither, and the file error of
// LoadFromFile.
void CarregarIniDeTextoOuArquivo(IniFile& ini, std::string_view text);

}  // namespace quorlen::platform
