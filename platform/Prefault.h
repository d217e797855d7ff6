#pragma once
// Makes the pages of a block the caller is about to fill present in one
// call to the kernel, where filling it would take one page fault per page
// (on a virtual machine each fault may cost microseconds). For large blocks
// fresh from the allocator; a block already present costs a walk of its page
// tables. Does nothing where the kernel lacks the call.
#include <cstddef>

namespace quorlen::platform {

void PrefaultForWriting(void* data, size_t size);

}  // namespace quorlen::platform
