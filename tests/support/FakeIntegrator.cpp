/*
 * A thread started by the constructor loops in Run, taking commands, writing replies and keeping
 * the commands in taken_ under mutex_, until the destructor sets stop_ and joins it.
 */
#include "tests/support/FakeIntegrator.h"

#include <chrono>
#include <utility>

namespace fs = std::filesystem;

namespace quorlen::test {

FakeIntegrator::FakeIntegrator(fs::path input, fs::path output, IntegratorReplyMaker reply)
    : input_(std::move(input)), output_(std::move(output)), reply_(std::move(reply)), thread_([this] { Run(); }) {}

FakeIntegrator::~FakeIntegrator() {
    stop_ = true;
    thread_.join();
}

std::vector<IntegratorCommand> FakeIntegrator::Taken() const {
    std::lock_guard lock(mutex_);
    return taken_;
}

void FakeIntegrator::Run() {
    while (!stop_) {
        for (const fs::path& file : XmlFiles(input_)) {
            IntegratorCommand command;
            if (!TakeCommand(file, command)) continue;
            WriteReply(output_, ReplyFileName(command.session), reply_(command));
            // Recorded after the reply is written, so a command seen in Taken already has its
            // reply.
            std::lock_guard lock(mutex_);
            taken_.push_back(std::move(command));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace quorlen::test
