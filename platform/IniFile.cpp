/*
 * Keeps INI content as an ordered list of sections, each an ordered list of key and value texts,
 * with hash maps from lower-case names to positions for lookup. Loading and writing fill the same
 * structure, and the typed readers and writers only convert around the stored text. Positions in
 * the maps stay valid because entries are appended or cleared as a whole, not removed singly.
 * Saving renders the lists back to text and hands it to the atomic file writer.
 */
#include "platform/IniFile.h"

#include <fstream>
#include <iterator>

#include "platform/AtomicFile.h"
#include "platform/DateText.h"
#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::platform {
// Both containers go together, since index_ holds positions in sections_. The secret mark is kept
// on purpose of its contract: it lasts as long as the object.
void IniFile::Clear() {
    sections_.clear();
    index_.clear();
}

void IniFile::LoadFromText(std::string_view text) {
    Clear();
    // Points into sections_, which may move when a section is added; it is set anew from each
    // Obtain call, so no old pointer is used.
    Section* current = nullptr;
    for (std::string_view raw : SplitLines(text)) {
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == ';') continue;
        // A lone "[" fails the second test, so the text has at least two characters and size() - 2
        // cannot wrap.
        if (line.front() == '[' && line.back() == ']') {
            // A section name that appears again continues the first one, so its new keys join
            // those already there.
            current = &Obtain(Trim(line.substr(1, line.size() - 2)));
            continue;
        }
        // The first "=" splits the line: "a=b=c" gives key "a" and value "b=c". A line without one
        // is skipped.
        const std::size_t eq = line.find('=');
        if (current == nullptr || eq == std::string::npos) continue;
        const std::string key = Trim(line.substr(0, eq));
        const std::string lower = LowerCaseAscii(key);
        if (current->index.count(lower) != 0) continue;  // the first of duplicate keys wins
        current->index.emplace(lower, current->keys.size());
        current->keys.emplace_back(key, Trim(line.substr(eq + 1)));
    }
}

// A file that cannot be opened raises before the load starts, so the previous content survives.
void IniFile::LoadFromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EDAZoException("Arquivo: " + path.string() + " não encontrado.");
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A UTF-8 byte order mark is cut off, as it would otherwise stand before the first "[" and
    // hide that section header. The view into content only has to last for the call, because the
    // parser stores copies.
    LoadFromText(content.compare(0, 3, "\xEF\xBB\xBF") == 0 ? std::string_view(content).substr(3) : std::string_view(content));
}

// Finds or creates a section; a new one keeps the spelling given here. The reference holds only
// until another section is added or the content is cleared.
IniFile::Section& IniFile::Obtain(std::string_view section) {
    const std::string lower = LowerCaseAscii(section);
    const auto found = index_.find(lower);
    if (found != index_.end()) return sections_[found->second];
    // The size before push_back is the position the new section will get, so this line must come
    // first.
    index_.emplace(lower, sections_.size());
    sections_.push_back(Section{std::string(section), {}, {}});
    return sections_.back();
}

// The pointer leads into the stored text. Adding keys or sections, clearing or loading can
// invalidate it, so use it before changing the object.
const std::string* IniFile::Value(std::string_view section, std::string_view key) const {
    const auto s = index_.find(LowerCaseAscii(section));
    if (s == index_.end()) return nullptr;
    const Section& sec = sections_[s->second];
    const auto k = sec.index.find(LowerCaseAscii(key));
    return k == sec.index.end() ? nullptr : &sec.keys[k->second].second;
}

bool IniFile::SectionExists(std::string_view section) const { return index_.count(LowerCaseAscii(section)) != 0; }

bool IniFile::ValueExists(std::string_view section, std::string_view key) const { return Value(section, key) != nullptr; }

std::vector<std::string> IniFile::Sections() const {
    std::vector<std::string> names;
    for (const Section& s : sections_) names.push_back(s.name);
    return names;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
    std::vector<std::string> names;
    const auto s = index_.find(LowerCaseAscii(section));
    if (s == index_.end()) return names;
    for (const auto& kv : sections_[s->second].keys) names.push_back(kv.first);
    return names;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
    const std::string* value = Value(section, key);
    return value != nullptr ? *value : std::string(fallback);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const {
    const std::string* value = Value(section, key);
    return value != nullptr ? StrToIntDef(*value, fallback) : fallback;
}

int64_t IniFile::ReadInt64(std::string_view section, std::string_view key, int64_t fallback) const {
    const std::string* value = Value(section, key);
    return value != nullptr ? StrToInt64Def(*value, fallback) : fallback;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double fallback) const {
    const std::string* value = Value(section, key);
    return value != nullptr ? TextoParaFloatPadrao(*value, fallback) : fallback;
}

// The fallback serves an absent key only; a present text goes to the converter without it.
TDateTime IniFile::ReadDateTime(std::string_view section, std::string_view key, TDateTime fallback) const {
    const std::string* value = Value(section, key);
    return value != nullptr ? TextoParaDataHoraSistema(*value) : fallback;
}

// Words are not understood: "true" is no integer and reads as the fallback, while "2" reads as
// true.
bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

// Creates the section when needed. An existing key keeps its place and its first spelling, and
// only the value changes.
void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    Section& sec = Obtain(section);
    const std::string lower = LowerCaseAscii(key);
    const auto found = sec.index.find(lower);
    if (found != sec.index.end()) {
        sec.keys[found->second].second = std::string(value);
        return;
    }
    sec.index.emplace(lower, sec.keys.size());
    sec.keys.emplace_back(std::string(key), std::string(value));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int64_t value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
    WriteString(section, key, FloatToStr(value));
}

void IniFile::WriteDateTime(std::string_view section, std::string_view key, TDateTime value) {
    WriteString(section, key, DataHoraSistemaParaTexto(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

// Built from the stored entries alone, so comments, blank lines and repeated keys of a loaded file
// do not come back on saving.
std::string IniFile::Text() const {
    std::string out;
    for (const Section& s : sections_) {
        out += "[" + s.name + "]\r\n";
        for (const auto& kv : s.keys) out += kv.first + "=" + kv.second + "\r\n";
    }
    return out;
}

void IniFile::SaveToFile(const std::filesystem::path& path) const {
    try {
        // The text is complete before the writer is called, and the mode is passed along with it
        // so that a secret is not first written with wider permissions.
        WriteFileAtomically(path, Text(), holdsSecret_ ? 0600 : 0666);
    } catch (const Exception& e) {
        // Callers see one exception class for a failed save, with the message unchanged.
        throw EDAZoException(e.what());
    }
}

void CarregarIniDeTextoOuArquivo(IniFile& ini, std::string_view text) {
    // The three characters count in any order and anywhere; "[A]" alone lacks "=" and is treated
    // as a file name.
    if (text.find('[') != std::string_view::npos && text.find(']') != std::string_view::npos &&
        text.find('=') != std::string_view::npos) {
        ini.LoadFromText(text);
        return;
    }
    const std::string name = Trim(text);
    // The explicit length 3 makes the NUL part of the search set. A NUL inside a name would end it
    // early in a system call, and a line break points to broken INI text.
    if (name.empty() || name.find_first_of("\r\n\0", 0, 3) != std::string::npos) {
        throw EDAZoException("String INI informada não é válida.");
    }
    // A name the system cannot even look up (too long, say) names no file either.
    std::error_code error;
    // The regular-file test also turns away folders; ini is not touched before it passes.
    if (!std::filesystem::is_regular_file(name, error)) throw EDAZoException("Arquivo: " + name + " não encontrado.");
    ini.LoadFromFile(name);
}

}  // namespace quorlen::platform
