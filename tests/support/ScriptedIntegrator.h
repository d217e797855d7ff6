#pragma once
// A fiscal integrator played in virtual time. It looks at its folders after
// every sleep of the code under test (a hook of VirtualTime), so that what it
// does happens at chosen instants between the program's own looks:
//
//   test::VirtualTime time(platform::EncodeDateTime(2024, 3, 10, 14, 30, 0));
//   test::ScriptedIntegrator integrator(time, input, output);
//   integrator.Ignore(1)                   // the first command is left lying
//       .TakeAfter(300ms)                  // the others taken after 300 ms
//       .ReplyAfter(1s, [](const test::IntegratorCommand& c) {
//           return test::IntegratorReply(c.session, "<retorno>ok</retorno>");
//       })
//       .At(2s, [&] { /* anything else, once, at the first look from 2 s on */ });
//   ... run the exchange ...
//   integrator.Seen();   // every command file that lay in the input folder
//   integrator.Taken();  // the commands taken, with their session numbers
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/IntegratorFiles.h"
#include "tests/support/VirtualTime.h"

namespace quorlen::test {

class ScriptedIntegrator {
public:
    ScriptedIntegrator(VirtualTime& time, std::filesystem::path input, std::filesystem::path output);
    ScriptedIntegrator(const ScriptedIntegrator&) = delete;
    ScriptedIntegrator& operator=(const ScriptedIntegrator&) = delete;

    // The first `count` commands seen are never taken.
    ScriptedIntegrator& Ignore(int count);
    // A command is taken at the first look after it has lain this long in the
    // input folder (counted from the look that first saw it).
    ScriptedIntegrator& TakeAfter(std::chrono::milliseconds delay);
    // Each command taken is answered this long after it was taken. Without a
    // reply maker nothing is ever answered.
    ScriptedIntegrator& ReplyAfter(std::chrono::milliseconds delay, IntegratorReplyMaker reply);
    // Runs once, at the first look at or after the instant.
    ScriptedIntegrator& At(std::chrono::milliseconds instant, std::function<void()> action);

    // The names of the command files seen in the input folder, in the order first seen.
    const std::vector<std::string>& Seen() const { return seen_; }
    const std::vector<IntegratorCommand>& Taken() const { return taken_; }

private:
    struct Pending {
        std::string file;
        std::chrono::milliseconds seenAt;
        bool ignored;
    };
    struct Due {
        std::chrono::milliseconds at;
        std::function<void()> action;
    };

    void Look();
    void RunDue(std::vector<Due>& due);

    VirtualTime& time_;
    std::filesystem::path input_;
    std::filesystem::path output_;
    int ignore_ = 0;
    std::chrono::milliseconds takeAfter_{0};
    std::chrono::milliseconds replyAfter_{0};
    IntegratorReplyMaker reply_;
    std::vector<Pending> lying_;
    std::vector<Due> actions_;
    std::vector<Due> replies_;
    std::vector<std::string> seen_;
    std::vector<IntegratorCommand> taken_;
};

}  // namespace quorlen::test
