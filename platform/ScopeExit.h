#pragma once
// ScopeExit: runs a step when the scope that holds it ends, whether it ends
// normally or by an exception, so that a state changed for the length of a
// block is put back on every way out:
//
//   owner.SetStatus(busy);
//   ScopeExit idle([&] { owner.SetStatus(idle); });
//   ... work that may throw ...
//
// Left by an exception, the scope's own exception wins: one the step raises
// then is swallowed. Left normally, an exception of the step goes to the
// caller.
#include <exception>
#include <utility>

namespace quorlen::platform {

template <class Step>
class ScopeExit {
public:
    explicit ScopeExit(Step step) : step_(std::move(step)) {}
    ~ScopeExit() noexcept(false) {
        if (std::uncaught_exceptions() > exceptions_) {
            try {
                step_();
            } catch (...) {
            }
        } else {
            step_();
        }
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Step step_;
    int exceptions_ = std::uncaught_exceptions();
};

}  // namespace quorlen::platform
