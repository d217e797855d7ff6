# Script mode: writes OUTPUT, a C++ unit that registers the bytes of INPUT
# under NAME in the program's resource registry.
file(READ "${INPUT}" bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
string(REGEX REPLACE "(('\\\\x[0-9a-f][0-9a-f]',){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Made by the build from ${INPUT}; edit that file, not this one.
#include \"platform/Resources.h\"

namespace {

// One byte more than the file, so that an empty file still gives an array.
const char kBytes[] = {
    ${bytes}'\\0'};

struct Registration {
    Registration() { quorlen::platform::RegisterResource(\"${NAME}\", {kBytes, sizeof kBytes - 1}); }
} const kRegistration;

}  // namespace
")
