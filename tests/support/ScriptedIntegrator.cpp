/*
 * Plays the integrator from a hook that VirtualTime runs on sleep: each look notes new command
 * files, takes those that have lain long enough, queues their replies, then runs due replies
 * before due actions. The hook holds this object's address, so the object must outlive the sleeps
 * of that clock.
 */
#include "tests/support/ScriptedIntegrator.h"

#include <algorithm>
#include <utility>

namespace fs = std::filesystem;

namespace quorlen::test {

ScriptedIntegrator::ScriptedIntegrator(VirtualTime& time, fs::path input, fs::path output)
    : time_(time), input_(std::move(input)), output_(std::move(output)) {
    time_.OnSleep([this] { Look(); });
}

ScriptedIntegrator& ScriptedIntegrator::Ignore(int count) {
    ignore_ = count;
    return *this;
}

ScriptedIntegrator& ScriptedIntegrator::TakeAfter(std::chrono::milliseconds delay) {
    takeAfter_ = delay;
    return *this;
}

ScriptedIntegrator& ScriptedIntegrator::ReplyAfter(std::chrono::milliseconds delay, IntegratorReplyMaker reply) {
    replyAfter_ = delay;
    reply_ = std::move(reply);
    return *this;
}

ScriptedIntegrator& ScriptedIntegrator::At(std::chrono::milliseconds instant, std::function<void()> action) {
    actions_.push_back({instant, std::move(action)});
    return *this;
}

void ScriptedIntegrator::RunDue(std::vector<Due>& due) {
    const auto now = time_.Elapsed();
    std::vector<Due> ready;
    for (auto it = due.begin(); it != due.end();) {
        if (it->at <= now) {
            ready.push_back(std::move(*it));
            it = due.erase(it);
        } else {
            ++it;
        }
    }
    // Due entries leave the list before any runs, so an action may call At, which grows the same
    // list, without upsetting the loop above; what it adds waits for a later look.
    for (auto& d : ready) d.action();
}

void ScriptedIntegrator::Look() {
    const auto now = time_.Elapsed();
    for (const fs::path& file : XmlFiles(input_)) {
        const std::string name = file.filename().string();
        if (std::find(seen_.begin(), seen_.end(), name) != seen_.end()) continue;
        seen_.push_back(name);
        lying_.push_back({name, now, static_cast<int>(seen_.size()) <= ignore_});
    }
    for (auto it = lying_.begin(); it != lying_.end();) {
        // With a delay of 300 ms, a file first seen at 200 ms stays at a look at 400 (200 < 300)
        // and is taken at 500; with 0 it goes at the look that finds it.
        if (it->ignored || now - it->seenAt < takeAfter_) {
            ++it;
            continue;
        }
        IntegratorCommand command;
        if (TakeCommand(input_ / it->file, command)) {
            taken_.push_back(command);
            if (reply_)
                replies_.push_back({now + replyAfter_, [this, command] {
                                        WriteReply(output_, ReplyFileName(command.session), reply_(command));
                                    }});
        }
        it = lying_.erase(it);
    }
    RunDue(replies_);
    RunDue(actions_);
}

}  // namespace quorlen::test
