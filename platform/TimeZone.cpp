/*
 * Turns a state and a local date-time into the UTC-offset text written after it, and reads such
 * text back. A code or abbreviation picks a zone name from the table, the date library gives that
 * zone's rule at the wall-clock time, and the minutes become text. The configuration decides
 * whether this lookup, the computer's offset or a fixed text is used. Configuration and hook are
 * plain globals read without a lock, so set them while no other thread formats dates. On reading,
 * an offset found in the text wins, and the configuration fills in for a missing one.
 */
#include "platform/TimeZone.h"

#include <date/tz.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "platform/Clock.h"
#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::platform {

namespace {

struct StateZone {
    int code;
    std::string_view uf;
    const char* zone;
};

// One zone per state: the zone of its capital, which the whole state follows
// except for a few western municipalities of Amazonas and Pará.
constexpr std::array<StateZone, 27> kStateZones{{
    {12, "AC", "America/Rio_Branco"}, {27, "AL", "America/Maceio"},     {16, "AP", "America/Belem"},
    {13, "AM", "America/Manaus"},     {29, "BA", "America/Bahia"},      {23, "CE", "America/Fortaleza"},
    {53, "DF", "America/Sao_Paulo"},  {32, "ES", "America/Sao_Paulo"},  {52, "GO", "America/Sao_Paulo"},
    {21, "MA", "America/Fortaleza"},  {51, "MT", "America/Cuiaba"},     {50, "MS", "America/Campo_Grande"},
    {31, "MG", "America/Sao_Paulo"},  {15, "PA", "America/Belem"},      {25, "PB", "America/Fortaleza"},
    {41, "PR", "America/Sao_Paulo"},  {26, "PE", "America/Recife"},     {22, "PI", "America/Fortaleza"},
    {33, "RJ", "America/Sao_Paulo"},  {24, "RN", "America/Fortaleza"},  {43, "RS", "America/Sao_Paulo"},
    {11, "RO", "America/Porto_Velho"}, {14, "RR", "America/Boa_Vista"}, {42, "SC", "America/Sao_Paulo"},
    {35, "SP", "America/Sao_Paulo"},  {28, "SE", "America/Maceio"},     {17, "TO", "America/Araguaina"},
}};

constexpr const char* kBrasilia = "America/Sao_Paulo";

TTimeZoneConf programConf;
TAjusteDataHoraUF ajusteHook;

// The zone belongs to the library's database, so callers use the pointer without freeing it. A
// failed lookup is raised again as Exception, with the zone's name in the message.
const date::time_zone* Zone(const char* name) {
    try {
        return date::locate_zone(name);
    } catch (const std::exception& e) {
        throw Exception(std::string("Fuso horário não encontrado na base do sistema: ") + name + " (" + e.what() +
                        ")");
    }
}

// Takes the fields of local as wall-clock time in the zone, with no shift through UTC. get_info
// does not raise in a gap or an overlap: it reports the rules on both sides as first and second,
// and the callers here use first.
date::local_info ZoneInfo(const char* zoneName, TDateTime local) {
    const DateParts p = DecodeDateTime(local);
    const auto when = date::local_days{date::year{p.year} / p.month / p.day} + std::chrono::hours{p.hour} +
                      std::chrono::minutes{p.minute} + std::chrono::seconds{p.second};
    return Zone(zoneName)->get_info(when);
}

int ZoneOffsetMinutes(const char* zoneName, TDateTime local) {
    // In a gap or an overlap of a daylight-saving change the earlier rule
    // answers, as a clock that has not changed yet would.
    const date::local_info info = ZoneInfo(zoneName, local);
    // The database keeps offsets in seconds; the cast drops the remainder towards zero, so
    // -3:06:28 gives -186 minutes.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(info.first.offset).count());
}

template <typename Match>
const char* ZoneOf(Match match) {
    for (const auto& row : kStateZones)
        if (match(row)) return row.zone;
    // No matching row is not an error: code 0 or an empty abbreviation ends here.
    return kBrasilia;
}

// The comparison is exact, so "AM" finds America/Manaus while "am" gets the fallback zone.
const char* ZoneOfUF(std::string_view uf) {
    return ZoneOf([uf](const StateZone& row) { return row.uf == uf; });
}

const char* ZoneOfCode(int code) {
    return ZoneOf([code](const StateZone& row) { return row.code == code; });
}

std::string OffsetUnderConf(const TTimeZoneConf& conf, const char* zoneName, TDateTime value) {
    switch (conf.ModoDeteccao) {
        case TTimeZoneModoDeteccao::tzManual:
            // Parsing and formatting again stops a malformed text with EConvertError before it
            // reaches a document; "-00:00" comes out as "+00:00".
            return FusoHorarioDeMinutos(MinutosDoFusoHorario(conf.TimeZoneStr));
        case TTimeZoneModoDeteccao::tzPCN:
            return FusoHorarioDeMinutos(ZoneOffsetMinutes(zoneName, value));
        case TTimeZoneModoDeteccao::tzSistema:
            break;
    }
    return FusoHorarioDeMinutos(Clock().LocalUtcOffsetMinutes());
}

bool TwoDigits(std::string_view s, int& value) {
    if (s.size() != 2 || s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return false;
    value = (s[0] - '0') * 10 + (s[1] - '0');
    return true;
}

// "-03:00" form: sign, two-digit hours, colon, two-digit minutes.
bool ParseOffset(std::string_view offset, int& minutes) {
    // The length test comes first, so the fixed positions read after it exist. minutes is set on
    // success alone: "-03:30" gives -(3 * 60 + 30) = -210, while "-3:30" and "-24:00" return
    // false.
    int hours = 0, mins = 0;
    if (offset.size() != 6 || (offset[0] != '+' && offset[0] != '-') || offset[3] != ':' ||
        !TwoDigits(offset.substr(1, 2), hours) || !TwoDigits(offset.substr(4, 2), mins) || hours > 23 || mins > 59)
        return false;
    minutes = offset[0] == '-' ? -(hours * 60 + mins) : hours * 60 + mins;
    return true;
}

}  // namespace

const TTimeZoneConf& TimeZoneConf() { return programConf; }

void SetTimeZoneConf(const TTimeZoneConf& conf) { programConf = conf; }

// The result refers into own or to the global, so own must outlive it, and a later SetTimeZoneConf
// shows through a reference to the global.
const TTimeZoneConf& TimeZoneConfOr(const std::optional<TTimeZoneConf>& own) { return own ? *own : programConf; }

// The sign is split off first so that the divisions work on a non-negative number: for -210, 210 /
// 60 = 3 and 210 % 60 = 30 give "-03:30". Zero takes the plus sign. The hours have two digits, so
// the magnitude must stay below 6000.
std::string FusoHorarioDeMinutos(int minutes) {
    const int magnitude = std::abs(minutes);
    std::string out(1, minutes < 0 ? '-' : '+');
    out += static_cast<char>('0' + magnitude / 60 / 10);
    out += static_cast<char>('0' + magnitude / 60 % 10);
    out += ':';
    out += static_cast<char>('0' + magnitude % 60 / 10);
    out += static_cast<char>('0' + magnitude % 60 % 10);
    return out;
}

int MinutosDoFusoHorario(std::string_view offset) {
    int total = 0;
    if (!ParseOffset(offset, total)) throw EConvertError("Fuso horário inválido: \"" + std::string(offset) + "\"");
    return total;
}

int FusoHorarioEstadoMinutos(std::string_view uf, TDateTime local) {
    return ZoneOffsetMinutes(ZoneOfUF(uf), local);
}

int FusoHorarioEstadoMinutos(int codigoUF, TDateTime local) {
    return ZoneOffsetMinutes(ZoneOfCode(codigoUF), local);
}

// Uses the same first rule as ZoneOffsetMinutes, so both agree in a gap or an overlap. save is the
// part of the offset that daylight-saving time adds.
bool HorarioDeVeraoEstado(int codigoUF, TDateTime local) {
    return ZoneInfo(ZoneOfCode(codigoUF), local).first.save != std::chrono::minutes{0};
}

std::string ObterFusoHorario(const TTimeZoneConf& conf, std::string_view uf, TDateTime value) {
    return OffsetUnderConf(conf, ZoneOfUF(uf), value);
}

std::string ObterFusoHorario(const TTimeZoneConf& conf, int codigoUF, TDateTime value) {
    return OffsetUnderConf(conf, ZoneOfCode(codigoUF), value);
}

std::string ObterFusoHorario(std::string_view uf, TDateTime value) { return ObterFusoHorario(programConf, uf, value); }

std::string ObterFusoHorario(int codigoUF, TDateTime value) { return ObterFusoHorario(programConf, codigoUF, value); }

void SetAjusteDataHoraUF(TAjusteDataHoraUF hook) { ajusteHook = std::move(hook); }

TDateTime AjustarDataHoraUF(int codigoUF, TDateTime value) {
    return ajusteHook ? ajusteHook(codigoUF, value) : value;
}

std::string DataHoraComFusoUF(const TTimeZoneConf& conf, int codigoUF, TDateTime value) {
    // The offset is looked up for the adjusted time, the one that is written, so both halves of
    // the text agree even when the hook moves the value across a daylight-saving change.
    const TDateTime local = AjustarDataHoraUF(codigoUF, value);
    return FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", local) + ObterFusoHorario(conf, codigoUF, local);
}

std::string DataHoraComFusoUF(int codigoUF, TDateTime value) { return DataHoraComFusoUF(programConf, codigoUF, value); }

std::string OffsetOfDateTime(std::string_view text) {
    constexpr size_t kDateTime = 19;  // "YYYY-MM-DDThh:nn:ss"
    // The length (19 + 6 = 25) and the last six characters decide; the date part is not examined.
    // Fractions of a second make the text longer, so it yields "".
    if (text.size() != kDateTime + 6) return {};
    const std::string_view offset = text.substr(kDateTime);
    int minutes = 0;
    return ParseOffset(offset, minutes) ? std::string(offset) : std::string();
}

std::string OffsetOfReadDateTime(const TTimeZoneConf& conf, int codigoUF, std::string_view text, TDateTime value) {
    if (value == 0) return {};
    const std::string written = Trim(text);
    std::string offset = OffsetOfDateTime(written);
    if (!offset.empty()) return offset;
    if (written.size() == 20 && written.back() == 'Z') return "+00:00";  // "YYYY-MM-DDThh:nn:ssZ"
    try {
        return ObterFusoHorario(conf, codigoUF, value);
    } catch (const EConvertError&) {
        // A malformed TimeZoneStr costs only the offset. The Exception that Zone raises for a
        // missing zone is not caught here.
        return {};
    }
}

std::string DateTimeWithOffset(const TTimeZoneConf& conf, int codigoUF, TDateTime value, std::string_view offset) {
    // The hook runs on this path alone; a value that comes with its offset is written unshifted.
    if (offset.empty()) return DataHoraComFusoUF(conf, codigoUF, value);
    return FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", value) + std::string(offset);
}

}  // namespace quorlen::platform
