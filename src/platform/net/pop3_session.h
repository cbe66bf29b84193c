// One POP3 connection, from the login to QUIT.
#pragma once

#include "platform/net/mail_account.h"

#include <deque>
#include <vector>

namespace kalvero {

struct ListedMessage {
    /// Holds for this connection only.
    size_t number;
    /// Holds for good. Empty when the server gives none.
    std::string uid;
};

/// Throws NetworkError, which ends the session, and Refusal. A session that ends without Disconnect deletes nothing.
class Pop3Session {
public:
    /// Connects and logs in.
    explicit Pop3Session(const MailAccount& account);

    std::vector<ListedMessage> ListMessages();

    /// Asks for a message. When the server allows it, many are asked for ahead of the one being received.
    void RequestMessage(size_t number);

    /// Hands `sink` the oldest message asked for, as it was stored. When `sink` throws, the session can go on.
    void ReceiveMessage(const ByteSink& sink);

    /// Whether the last message was lost together with the connection.
    bool IsBroken() const { return broken_; }

    /// Marks messages for deletion. Returns how many of them the server refused.
    size_t DeleteMessages(std::span<const size_t> numbers);

    /// Ends the session. Only when this returns have the marked messages been deleted.
    void Disconnect();

private:
    /// Returns the capabilities that the server has from then on.
    std::vector<std::string> SecureAsAllowed(const MailTransport& transport);
    /// The lines of a reply that has many. None when the server does not know the command.
    std::vector<std::string> AskForList(std::string_view verb);
    std::string Ask(std::string_view verb, std::string_view argument = {});
    /// The text of the next "+OK".
    std::string NextReply();
    void ReadMessageText(const ByteSink& sink);

    Connection connection_;
    bool pipelining_ = false;
    std::deque<std::string> unsent_;
    size_t unanswered_ = 0;
    bool broken_ = false;
};

} // namespace kalvero
