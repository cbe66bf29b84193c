// The replies of FTP and SMTP servers: a code of three digits, and one or more lines of text.
#pragma once

#include "platform/net/connection.h"

#include <vector>

namespace kalvero {

// The first digit of a code.
inline constexpr int kBegun = 100;
inline constexpr int kDone = 200;
inline constexpr int kMoreWanted = 300;

/// The server is about to close the connection.
inline constexpr int kClosing = 421;

inline bool IsAmong(int hundred, int code)
{
    return code / 100 == hundred / 100;
}

struct Reply {
    int code;
    /// The last line.
    std::string text;
    std::vector<std::string> earlierLines;
};

Reply ReadReply(Connection& connection);

} // namespace kalvero
