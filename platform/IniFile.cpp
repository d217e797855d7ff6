#include "platform/IniFile.h"

#include <fstream>
#include <iterator>

#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::platform {
namespace {

EConvertError NotADate(std::string_view text) {
    return EConvertError("'" + std::string(text) + "' não é uma data e hora válida");
}

// Splits s at any of the separators; empty parts are kept so that "1//2"
// fails as a date.
std::vector<std::string> Split(std::string_view s, std::string_view separators) {
    std::vector<std::string> parts(1);
    for (char c : s) {
        if (separators.find(c) != std::string_view::npos) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

int Number(const std::string& part, std::string_view whole) {
    if (!StrIsNumber(part) || part.size() > 4) throw NotADate(whole);
    return StrToInt(part);
}

}  // namespace

TDateTime TextoParaDataHoraSistema(std::string_view text) {
    const std::string t = Trim(text);
    if (t.empty() || t == "0") return 0;
    const std::size_t blank = t.find(' ');
    const std::string datePart = t.substr(0, blank);
    const std::string timePart = blank == std::string::npos ? std::string() : Trim(t.substr(blank + 1));

    const auto date = Split(datePart, "/-.");
    if (date.size() != 3) throw NotADate(text);
    DateParts p;
    p.day = Number(date[0], text);
    p.month = Number(date[1], text);
    p.year = Number(date[2], text);
    // Two-digit years fall in the fifty years around 2000, as the platform's
    // short date reading does.
    if (date[2].size() <= 2) p.year += p.year < 50 ? 2000 : 1900;

    if (!timePart.empty()) {
        const auto time = Split(timePart, ":");
        if (time.size() < 2 || time.size() > 3) throw NotADate(text);
        p.hour = Number(time[0], text);
        p.minute = Number(time[1], text);
        if (time.size() == 3) {
            const auto seconds = Split(time[2], ".");
            if (seconds.size() > 2) throw NotADate(text);
            p.second = Number(seconds[0], text);
            if (seconds.size() == 2) p.millisecond = Number(seconds[1], text);
        }
    }
    TDateTime value;
    if (!TryEncodeDateTime(p, value)) throw NotADate(text);
    return value;
}

std::string DataHoraSistemaParaTexto(TDateTime value) {
    const DateParts p = DecodeDateTime(value);
    if (p.hour == 0 && p.minute == 0 && p.second == 0) return FormatDateTime("dd/mm/yyyy", value);
    return FormatDateTime("dd/mm/yyyy hh:nn:ss", value);
}

void IniFile::Clear() {
    sections_.clear();
    index_.clear();
}

void IniFile::LoadFromText(std::string_view text) {
    Clear();
    Section* current = nullptr;
    for (std::string_view raw : SplitLines(text)) {
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            current = &Obtain(Trim(line.substr(1, line.size() - 2)));
            continue;
        }
        const std::size_t eq = line.find('=');
        if (current == nullptr || eq == std::string::npos) continue;
        const std::string key = Trim(line.substr(0, eq));
        const std::string lower = LowerCaseAscii(key);
        if (current->index.count(lower) != 0) continue;  // the first of duplicate keys wins
        current->index.emplace(lower, current->keys.size());
        current->keys.emplace_back(key, Trim(line.substr(eq + 1)));
    }
}

void IniFile::LoadFromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EDAZoException("Arquivo: " + path.string() + " não encontrado.");
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LoadFromText(content.compare(0, 3, "\xEF\xBB\xBF") == 0 ? std::string_view(content).substr(3) : std::string_view(content));
}

IniFile::Section& IniFile::Obtain(std::string_view section) {
    const std::string lower = LowerCaseAscii(section);
    const auto found = index_.find(lower);
    if (found != index_.end()) return sections_[found->second];
    index_.emplace(lower, sections_.size());
    sections_.push_back(Section{std::string(section), {}, {}});
    return sections_.back();
}

const std::string* IniFile::Find(std::string_view section, std::string_view key) const {
    const auto s = index_.find(LowerCaseAscii(section));
    if (s == index_.end()) return nullptr;
    const Section& sec = sections_[s->second];
    const auto k = sec.index.find(LowerCaseAscii(key));
    return k == sec.index.end() ? nullptr : &sec.keys[k->second].second;
}

bool IniFile::SectionExists(std::string_view section) const { return index_.count(LowerCaseAscii(section)) != 0; }

bool IniFile::ValueExists(std::string_view section, std::string_view key) const { return Find(section, key) != nullptr; }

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
    const std::string* value = Find(section, key);
    return value != nullptr ? *value : std::string(fallback);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const {
    const std::string* value = Find(section, key);
    return value != nullptr ? StrToIntDef(*value, fallback) : fallback;
}

int64_t IniFile::ReadInt64(std::string_view section, std::string_view key, int64_t fallback) const {
    const std::string* value = Find(section, key);
    return value != nullptr ? StrToInt64Def(*value, fallback) : fallback;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double fallback) const {
    const std::string* value = Find(section, key);
    return value != nullptr ? TextoParaFloatPadrao(*value, fallback) : fallback;
}

TDateTime IniFile::ReadDateTime(std::string_view section, std::string_view key, TDateTime fallback) const {
    const std::string* value = Find(section, key);
    return value != nullptr ? TextoParaDataHoraSistema(*value) : fallback;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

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

std::string IniFile::Text() const {
    std::string out;
    for (const Section& s : sections_) {
        out += "[" + s.name + "]\r\n";
        for (const auto& kv : s.keys) out += kv.first + "=" + kv.second + "\r\n";
    }
    return out;
}

void IniFile::SaveToFile(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw EDAZoException("Não foi possível gravar o arquivo: " + path.string());
    out << Text();
}

void CarregarIniDeTextoOuArquivo(IniFile& ini, std::string_view text) {
    if (text.find('[') != std::string_view::npos && text.find(']') != std::string_view::npos &&
        text.find('=') != std::string_view::npos) {
        ini.LoadFromText(text);
        return;
    }
    const std::string name = Trim(text);
    if (name.empty() || name.find_first_of("\r\n\0", 0, 3) != std::string::npos) {
        throw EDAZoException("String INI informada não é válida.");
    }
    if (!std::filesystem::is_regular_file(name)) throw EDAZoException("Arquivo: " + name + " não encontrado.");
    ini.LoadFromFile(name);
}

}  // namespace quorlen::platform
