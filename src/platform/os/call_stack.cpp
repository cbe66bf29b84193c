#include "platform/os/call_stack.h"

#include <backtrace.h>
#include <cstdlib>
#include <cxxabi.h>

namespace kalvero {
namespace {

std::string Demangle(const char* symbol)
{
    char* readable = abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr);
    std::string name = readable ? readable : symbol;
    std::free(readable);
    return name;
}

int AddFrame(void* frames, uintptr_t /*address*/, const char* /*file*/, int line, const char* function)
{
    if (function)
        static_cast<std::vector<StackFrame>*>(frames)->push_back({Demangle(function), line});
    return 0;
}

void IgnoreError(void* /*data*/, const char* /*message*/, int /*number*/) {}

} // namespace

std::vector<StackFrame> CallersOfCaller()
{
    static backtrace_state* const state = backtrace_create_state(nullptr, /*threaded=*/1, IgnoreError, nullptr);
    std::vector<StackFrame> frames;
    if (state)
        backtrace_full(state, /*skip=*/2, AddFrame, IgnoreError, &frames);
    return frames;
}

} // namespace kalvero
