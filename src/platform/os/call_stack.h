// The calling thread's stack, for error reports.
#pragma once

#include <string>
#include <vector>

namespace kalvero {

struct StackFrame {
    std::string function;
    int line;
};

/// The functions under way that the debug information names, innermost first, from the caller's caller on.
std::vector<StackFrame> CallersOfCaller();

} // namespace kalvero
