// Counts the heap allocations that this thread makes between start() and stop(), and keeps the
// call stack of each, so that a test can say where an allocation came from.
#pragma once

#include <QString>

#include <span>

namespace allocations {

// Deep enough to reach from an allocation in a paint inside a pump down to the loop that pumped.
inline constexpr int maxDepth = 128;

// One allocation's call stack, innermost frame first, the allocator's own frames included.
using Stack = std::span<void* const>;

void start();
// The number of allocations since start().
int stop();
// The stacks of the allocations between the last start() and stop(), as far as room allowed.
int stacksKept();
Stack stack(int index);

// Where a function's code lies, found by its mangled name: the executable's own functions are
// found only when it exports its symbols (ENABLE_EXPORTS). Empty when there is no such function.
struct Code {
    const char* begin = nullptr;
    const char* end = nullptr;
    bool isEmpty() const { return begin == end; }
};
Code codeOf(const char* mangledName);
// Whether the stack has a frame in that code.
bool calls(Stack stack, Code code);
// The first frames above the allocator, demangled, for a failure message.
QString describe(Stack stack);

} // namespace allocations
