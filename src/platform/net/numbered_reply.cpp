#include "platform/net/numbered_reply.h"

#include "platform/os/text.h"

#include <utility>

namespace kalvero {

Reply ReadReply(Connection& connection)
{
    constexpr size_t kMostLines = 1000;

    Reply reply{.text = connection.ReadLine()};
    const auto code = reply.text.substr(0, 3);
    reply.code = static_cast<int>(WholeNumber(code).value_or(0));
    if (reply.code < kBegun)
        throw NetworkError("not a numbered reply: " + reply.text);
    if (!reply.text.starts_with(code + "-"))
        return reply;
    while (reply.text != code && !reply.text.starts_with(code + " ")) {
        if (reply.earlierLines.size() == kMostLines)
            throw NetworkError("the server sent an endless reply");
        reply.earlierLines.push_back(std::exchange(reply.text, connection.ReadLine()));
    }
    return reply;
}

} // namespace kalvero
