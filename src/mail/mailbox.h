// A POP3 mailbox as a pass goes through it: read every message, then delete those that were handled.
// Whatever fails, a message stays for the next pass, and the reason goes to the default log.
#pragma once

#include "platform/net/mime_message.h"
#include "platform/net/pop3_session.h"

#include <set>

namespace kalvero {

/// What finds a message again. Without a UID that works only in the session that read it.
struct MessageId {
    ListedMessage listed;
    int session = 0;
};

class Mailbox {
public:
    using Handler = std::function<void(const MimeMessage&, const MessageId&)>;

    /// Begins a pass. Returns the number of messages, or nothing when the login fails.
    std::optional<size_t> Connect(const MailAccount& account);

    /// Gives `handle` each message that can be read. While it has one, that lies in a hidden folder of `cPatch`.
    /// A message at which the connection breaks is passed over in a new one.
    void ReadMessages(const fs::path& cPatch, const Handler& handle);

    /// Ends the pass, deleting the `handled` messages.
    void Disconnect(const std::vector<MessageId>& handled);

private:
    bool OpenSession();
    /// Returns false when the connection broke.
    bool ReadInSession(const std::vector<ListedMessage>& unread, File& spool, const Handler& handle);
    /// What the session is to read, in order. Without `untriedToo`, only what must be read again to be deleted.
    std::vector<ListedMessage> Unread(bool untriedToo) const;
    void ReceiveInto(File& spool);
    void CloseSession(const std::vector<size_t>& deletions);
    bool Try(std::string_view what, const std::function<void()>& step) const;

    MailAccount account_;
    std::optional<Pop3Session> session_;
    int sessionCount_ = 0;
    std::vector<ListedMessage> listed_;

    // What a new session of this pass leaves out. Without UIDs it must read the other messages again to delete them.
    std::set<std::string> triedUids_;
    std::set<size_t> brokenNumbers_;

    /// Those that have broken a connection in any pass. They are read last, so that they cannot block the others.
    std::set<std::string> suspectUids_;
};

} // namespace kalvero
