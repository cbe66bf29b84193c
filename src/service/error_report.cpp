#include "service/error_report.h"

#include "platform/os/call_stack.h"
#include "platform/os/event_log.h"

#include <fmt/core.h>

#include <cstdlib>

namespace kalvero {
namespace {

std::string Logical(bool value)
{
    return value ? ".T." : ".F.";
}

std::string Describe(const RuntimeError& oError)
{
    std::string text = oError.Args ? "e:args         :\r\n" : "e:args         : NIL\r\n";
    for (const auto& argument : oError.Args.value_or(std::vector<ErrorArgument>{}))
        text += fmt::format(" ->VALTYPE:{}, value:{}\r\n", argument.type, argument.value);

    const std::pair<std::string_view, std::string> members[] = {
        {"e:canDefault   :", Logical(oError.canDefault)},
        {"e:canRetry     :", Logical(oError.canRetry)},
        {"e:canSubstitute:", Logical(oError.canSubstitute)},
        {"e:description  :", oError.description},
        {"e:filename     :", oError.filename},
        {"e:genCode      :", std::to_string(oError.genCode)},
        {"e:operation    :", oError.operation},
        {"e:osCode       :", std::to_string(oError.osCode)},
        {"e:severity     :", std::to_string(oError.severity)},
        {"e:subCode      :", std::to_string(oError.subCode)},
        {"e:subSystem    :", oError.subSystem},
        {"e:thread       :", std::to_string(oError.thread)},
        {"e:tries        :", std::to_string(oError.tries)},
    };
    for (const auto& [label, value] : members)
        text += fmt::format("{}{}\r\n", label, value);
    return text;
}

} // namespace

void ErrorSer(const std::optional<RuntimeError>& oError)
{
    std::string report;
    for (const auto& frame : CallersOfCaller())
        report += fmt::format("{}({})\r\n", frame.function, frame.line);
    if (oError)
        report.append("\r\n").append(Describe(*oError));

    WriteErrorEvent("TestLog", report);
    // Other threads may still run, so nothing is destroyed on the way out.
    std::_Exit(1);
}

} // namespace kalvero
