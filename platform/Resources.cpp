#include "platform/Resources.h"

#include <map>
#include <mutex>

#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::platform {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::string> resources;  // upper-case name -> bytes
};

// Built on first use, so that registrations made while other units are being
// initialised find it ready.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void RegisterResource(std::string_view name, std::string_view bytes) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.resources.insert_or_assign(UpperCaseAscii(name), std::string(bytes));
}

std::string ReadResource(std::string_view name) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.resources.find(UpperCaseAscii(name));
    if (found == registry.resources.end()) throw EResNotFound(std::string(name));
    return found->second;
}

}  // namespace quorlen::platform
