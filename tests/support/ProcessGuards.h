#pragma once
// Guards for the process-wide settings that tests change: a fixed clock, the
// time-zone configuration, the states' date-time hook, the readers' conversion
// hooks, the program's folder, the current folder and the C locale; PlatformGuards.h, included here, guards the
// installed clock, sleeper and random generator. Each installs its value for its own lifetime and puts back what was
// there before, also when a failed assertion ends the test early.
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/TimeZone.h"
#include "tests/support/PlatformGuards.h"

namespace quorlen::test {

// The process clock standing at `now` (moved with Set), at a fixed UTC offset.
class FixedClock final : public platform::IClock {
public:
    explicit FixedClock(platform::TDateTime now, int utcOffsetMinutes = -180)
        : now_(now), offset_(utcOffsetMinutes), previous_(&platform::Clock()) {
        platform::SetClock(this);
    }
    ~FixedClock() override { platform::SetClock(previous_); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void Set(platform::TDateTime now) { now_ = now; }
    void SetUtcOffset(int minutes) { offset_ = minutes; }
    platform::TDateTime Now() const override { return now_; }
    int LocalUtcOffsetMinutes() const override { return offset_; }

private:
    platform::TDateTime now_;
    int offset_;
    platform::IClock* previous_;
};

// The program-wide time-zone configuration.
class TimeZoneGuard {
public:
    explicit TimeZoneGuard(const platform::TTimeZoneConf& conf) : previous_(platform::TimeZoneConf()) {
        platform::SetTimeZoneConf(conf);
    }
    ~TimeZoneGuard() { platform::SetTimeZoneConf(previous_); }
    TimeZoneGuard(const TimeZoneGuard&) = delete;
    TimeZoneGuard& operator=(const TimeZoneGuard&) = delete;

private:
    platform::TTimeZoneConf previous_;
};

// The machine's own zone (the TZ variable), as a machine set to that zone has it.
class MachineZoneGuard {
public:
    explicit MachineZoneGuard(const char* zone) {
        if (const char* current = std::getenv("TZ")) previous_ = current;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~MachineZoneGuard() {
        if (previous_) setenv("TZ", previous_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    MachineZoneGuard(const MachineZoneGuard&) = delete;
    MachineZoneGuard& operator=(const MachineZoneGuard&) = delete;

private:
    std::optional<std::string> previous_;
};

// The hook that shifts a state's date-times; the program runs without one, so
// that is what the guard leaves behind.
class DateTimeHookGuard {
public:
    explicit DateTimeHookGuard(platform::TAjusteDataHoraUF hook) { platform::SetAjusteDataHoraUF(std::move(hook)); }
    ~DateTimeHookGuard() { platform::SetAjusteDataHoraUF({}); }
    DateTimeHookGuard(const DateTimeHookGuard&) = delete;
    DateTimeHookGuard& operator=(const DateTimeHookGuard&) = delete;
};

// A process-wide variable set to value: the readers' conversion hooks
// (common::ConversaoCampoLeitor, common::ConversaoConteudoNo) are such.
template <typename T>
class VariableGuard {
public:
    VariableGuard(T& variable, std::type_identity_t<T> value) : variable_(variable), previous_(variable) {
        variable_ = std::move(value);
    }
    ~VariableGuard() { variable_ = std::move(previous_); }
    VariableGuard(const VariableGuard&) = delete;
    VariableGuard& operator=(const VariableGuard&) = delete;

private:
    T& variable_;
    T previous_;
};

// The C locale of the process (LC_ALL). Installed() is false when the system
// lacks the locale asked for, and then nothing changed.
class LocaleGuard {
public:
    explicit LocaleGuard(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
        installed_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~LocaleGuard() { std::setlocale(LC_ALL, previous_.c_str()); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

    bool Installed() const { return installed_; }

private:
    std::string previous_;
    bool installed_ = false;
};

// The program's folder pointed elsewhere; the executable's own afterwards.
class ProgramFolderGuard {
public:
    explicit ProgramFolderGuard(const std::filesystem::path& folder) { platform::SetProgramFolder(folder); }
    ~ProgramFolderGuard() { platform::SetProgramFolder({}); }
    ProgramFolderGuard(const ProgramFolderGuard&) = delete;
    ProgramFolderGuard& operator=(const ProgramFolderGuard&) = delete;
};

// The process's current folder moved elsewhere; the one it was afterwards.
class CurrentFolderGuard {
public:
    explicit CurrentFolderGuard(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolderGuard() {
        std::error_code error;
        std::filesystem::current_path(previous_, error);
    }
    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

private:
    std::filesystem::path previous_;
};

// An environment variable set to a value, or unset when the value is none;
// as it was afterwards.
class EnvironmentGuard {
public:
    EnvironmentGuard(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* current = std::getenv(name)) previous_ = current;
        Set(value);
    }
    ~EnvironmentGuard() { Set(previous_); }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

private:
    void Set(const std::optional<std::string>& value) const {
        if (value) setenv(name_.c_str(), value->c_str(), 1);
        else unsetenv(name_.c_str());
    }

    std::string name_;
    std::optional<std::string> previous_;
};

// The user's home folder (the HOME variable) pointed elsewhere.
class HomeFolderGuard : public EnvironmentGuard {
public:
    explicit HomeFolderGuard(const std::filesystem::path& folder) : EnvironmentGuard("HOME", folder.string()) {}
};

}  // namespace quorlen::test
