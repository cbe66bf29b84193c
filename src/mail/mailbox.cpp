#include "mail/mailbox.h"

#include "platform/os/log_lines.h"
#include "platform/os/staged_file.h"

#include <fmt/core.h>

#include <algorithm>
#include <fcntl.h>
#include <utility>

namespace kalvero {
namespace {

/// Each may take a time-out, so after so many a pass tries no further message.
constexpr int kMostBreaks = 3;

std::set<std::string> UidsOf(const std::vector<ListedMessage>& messages)
{
    std::set<std::string> uids;
    for (const auto& message : messages) {
        if (!message.uid.empty())
            uids.insert(message.uid);
    }
    return uids;
}

/// A UID that two messages share could delete the one that was not handled.
void ForgetUidsUnlessUnique(std::vector<ListedMessage>& messages)
{
    if (UidsOf(messages).size() == messages.size())
        return;
    for (auto& message : messages)
        message.uid.clear();
}

} // namespace

std::optional<size_t> Mailbox::Connect(const MailAccount& account)
{
    account_ = account;
    triedUids_.clear();
    brokenNumbers_.clear();
    if (!OpenSession())
        return std::nullopt;
    const auto present = UidsOf(listed_);
    std::erase_if(suspectUids_, [&](const std::string& uid) { return !present.contains(uid); });
    return listed_.size();
}

void Mailbox::ReadMessages(const fs::path& cPatch, const Handler& handle)
{
    Try("messages", [&] {
        const StagingFolder folder(cPatch);
        File spool(folder.Path() / "message", O_RDWR | O_CREAT | O_EXCL);
        for (int breaks = 0; !ReadInSession(Unread(breaks < kMostBreaks), spool, handle); ++breaks) {
            session_.reset();
            if (breaks == kMostBreaks || !OpenSession())
                break;
        }
    });
}

std::vector<ListedMessage> Mailbox::Unread(bool untriedToo) const
{
    const auto lastBroken = brokenNumbers_.empty() ? 0 : *brokenNumbers_.rbegin();
    auto unread = listed_;
    std::erase_if(unread, [&](const ListedMessage& message) {
        if (message.uid.empty())
            return brokenNumbers_.contains(message.number) || (!untriedToo && message.number > lastBroken);
        return triedUids_.contains(message.uid) || !untriedToo;
    });
    // Not std::ranges: clang 14 fails on its stable_partition with libstdc++ 12.
    std::stable_partition(unread.begin(), unread.end(),
                          [this](const auto& message) { return !suspectUids_.contains(message.uid); });
    return unread;
}

bool Mailbox::ReadInSession(const std::vector<ListedMessage>& unread, File& spool, const Handler& handle)
{
    for (const auto& message : unread)
        session_->RequestMessage(message.number);

    for (const auto& message : unread) {
        triedUids_.insert(message.uid);
        Try(fmt::format("message {}", message.number), [&] {
            ReceiveInto(spool);
            handle(MimeMessage(spool), {message, sessionCount_});
        });
        if (session_->IsBroken()) {
            brokenNumbers_.insert(message.number);
            suspectUids_.insert(message.uid);
            return false;
        }
    }
    return true;
}

void Mailbox::ReceiveInto(File& spool)
{
    // Emptied in here, because the reply must be read even when that fails.
    bool emptied = false;
    session_->ReceiveMessage([&](std::string_view block) {
        if (!std::exchange(emptied, true))
            spool.Truncate(0);
        spool.Write(block);
    });
}

void Mailbox::Disconnect(const std::vector<MessageId>& handled)
{
    std::vector<size_t> numbers;
    std::set<std::string> uids;
    for (const auto& [listed, session] : handled) {
        if (!listed.uid.empty())
            uids.insert(listed.uid);
        else if (session == sessionCount_)
            numbers.push_back(listed.number);
    }
    CloseSession(numbers);
    if (uids.empty() || !OpenSession())
        return;

    // Message numbers hold for one connection only; another client may have shifted them since.
    numbers.clear();
    for (const auto& message : listed_) {
        if (uids.contains(message.uid))
            numbers.push_back(message.number);
    }
    CloseSession(numbers);
}

bool Mailbox::OpenSession()
{
    ++sessionCount_;
    listed_.clear();
    const bool opened = Try("login", [this] { listed_ = session_.emplace(account_).ListMessages(); });
    if (!opened)
        session_.reset();
    ForgetUidsUnlessUnique(listed_);
    return opened;
}

void Mailbox::CloseSession(const std::vector<size_t>& deletions)
{
    if (!session_)
        return;
    Try(deletions.empty() ? "logout" : "deletion", [&] {
        const auto refused = session_->DeleteMessages(deletions);
        session_->Disconnect();
        if (refused > 0)
            throw Refusal(fmt::format("the server keeps {} of the messages", refused));
    });
    session_.reset();
}

bool Mailbox::Try(std::string_view what, const std::function<void()>& step) const
{
    return Attempt(fmt::format("POP3 {} of {} at {}", what, account_.cLogin, account_.cServer), step);
}

} // namespace kalvero
