#pragma once
// A fiscal integrator in a thread of its own, for exchanges in real time: it
// looks at the input folder every 10 ms, takes each ".xml" command it finds
// and writes the reply that the maker builds for it into the output folder.
// It runs from construction to destruction:
//
//   test::FakeIntegrator integrator(input, output, [](const test::IntegratorCommand& c) {
//       return test::IntegratorReply(c.session, "<retorno>ok</retorno>");
//   });
//   ... run the exchange with the system's clock and sleeper ...
//   integrator.Taken();  // the commands taken so far
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/support/IntegratorFiles.h"

namespace quorlen::test {

class FakeIntegrator {
public:
    FakeIntegrator(std::filesystem::path input, std::filesystem::path output, IntegratorReplyMaker reply);
    // Stops the thread and waits for it.
    ~FakeIntegrator();
    FakeIntegrator(const FakeIntegrator&) = delete;
    FakeIntegrator& operator=(const FakeIntegrator&) = delete;

    std::vector<IntegratorCommand> Taken() const;

private:
    void Run();

    std::filesystem::path input_;
    std::filesystem::path output_;
    IntegratorReplyMaker reply_;
    mutable std::mutex mutex_;
    std::vector<IntegratorCommand> taken_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace quorlen::test
