#include "mail/mail_pickup.h"

#include "mail/free_names.h"
#include "mail/message_summary.h"
#include "platform/os/log_lines.h"
#include "platform/os/paths.h"
#include "platform/os/site.h"
#include "platform/os/staged_file.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

/// So many messages go to the disk together.
constexpr size_t kGroupSize = 250;

struct Attachment {
    std::string name;
    /// Nothing when it could not be written.
    std::optional<fs::path> staged;
};

struct DocumentMail {
    MessageId id;
    std::vector<Attachment> attachments;
};

struct SpamMail {
    MessageId id;
    /// The sender and the subject.
    std::string heading;
    std::optional<fs::path> staged;
};

class MailPickup {
public:
    MailPickup(const MailSettings& settings, const fs::path& cPatch)
        : cPatch_(cPatch), spamFolder_(FindName(cPatch, kSpamFolder)), rootNames_(cPatch, settings.configuredNames),
          spamNames_(spamFolder_), documents_(cPatch), summaries_(spamFolder_)
    {
    }

    void Take(const MimeMessage& message, const MessageId& id)
    {
        const auto summary = TrescMaila(message.GetContent());
        if (summary.aFiles.empty()) {
            const auto staged = Stage(summaries_, "a summary", [&](const ByteSink& sink) { summary.WriteTo(sink); });
            const auto sender = message.GetFrom().value_or(MailAddress()).GetString();
            spamMails_.push_back({id, sender + ", " + message.GetSubject(), staged});
        } else {
            documentMails_.push_back({id, StageAttachments(summary.aFiles)});
        }
        if (documentMails_.size() + spamMails_.size() == kGroupSize)
            Settle();
    }

    /// The messages that may be deleted.
    const std::vector<MessageId>& Finish()
    {
        Settle();
        return handled_;
    }

private:
    static std::optional<fs::path> Stage(StagedGroup& group, const std::string& name, const ByteSource& content)
    {
        std::optional<fs::path> staged;
        const auto write = [&](File& file) { content([&](std::string_view block) { file.Write(block); }); };
        Attempt("Saving " + name, [&] { staged = group.Add(write); });
        return staged;
    }

    std::vector<Attachment> StageAttachments(const std::vector<const MimePart*>& aFiles)
    {
        std::vector<Attachment> attachments;
        for (const auto* part : aFiles) {
            const auto name = PlainName(part->GetFileName());
            attachments.push_back({name, Stage(documents_, name, [&](const ByteSink& to) { part->GetMessage(to); })});
        }
        return attachments;
    }

    void Settle()
    {
        Commit(documents_, documentMails_);
        Commit(summaries_, spamMails_);
    }

    /// Gives the staged files of `mails` their names. A mail is handled when all of its files are safe under one.
    template <typename Mail>
    void Commit(StagedGroup& group, std::vector<Mail>& mails)
    {
        std::vector<MessageId> stored;
        const auto publish = [&] {
            for (const auto& mail : mails) {
                if (Publish(mail))
                    stored.push_back(mail.id);
            }
        };
        if (Attempt("Saving received mail", [&] { group.Commit(publish); }))
            handled_.insert(handled_.end(), stored.begin(), stored.end());
        mails.clear();
    }

    /// All of a mail's documents or none: a mail that stays in the mailbox brings them all again in the next pass.
    bool Publish(const DocumentMail& mail)
    {
        for (const auto& [name, staged] : mail.attachments) {
            if (!staged)
                return false;
            if (!HasFreeName(name)) {
                SaveLogSys("plik : " + name + " istnieje - pomijam maila", cPatch_ / kMailLog);
                return false;
            }
        }
        bool all = true;
        // Clang 14 lets no lambda capture a structured binding.
        for (const auto& attachment : mail.attachments) {
            bool saved = false;
            Attempt("Saving " + attachment.name, [&] { saved = PublishDocument(*attachment.staged, attachment.name); });
            all = all && saved;
        }
        return all;
    }

    /// Only a taken name without a dot has no numbered form.
    bool HasFreeName(const std::string& name)
    {
        return !rootNames_.Has(name) || !rootNames_.Has(rootNames_.GetNewFile(name));
    }

    bool PublishDocument(const fs::path& staged, const std::string& name)
    {
        auto newName = name;
        while (!rootNames_.Claim(staged, newName)) {
            newName = rootNames_.GetNewFile(name);
            if (rootNames_.Has(newName)) {
                SaveLogSys("plik : " + name + " istnieje - pomijam maila", cPatch_ / kMailLog);
                return false;
            }
        }
        SaveLogSys("Zapisano plik : " + name + (newName == name ? "" : " pod nazwa " + newName), cPatch_ / kMailLog);
        return true;
    }

    bool Publish(const SpamMail& mail)
    {
        auto name = spamNames_.GetNameSpam();
        const auto claim = [&] {
            while (!spamNames_.Claim(*mail.staged, name))
                name = spamNames_.GetNameSpam();
        };
        const bool saved = mail.staged && Attempt("Saving a summary", claim);
        SaveLogSys(fmt::format("Spam : od {} => SPAM\\{}", mail.heading, name), cPatch_ / kSpamLog);
        return saved;
    }

    fs::path cPatch_;
    fs::path spamFolder_;
    FreeNames rootNames_;
    FreeNames spamNames_;
    StagedGroup documents_;
    StagedGroup summaries_;
    std::vector<DocumentMail> documentMails_;
    std::vector<SpamMail> spamMails_;
    std::vector<MessageId> handled_;
};

} // namespace

void PickUpMail(Mailbox& mailbox, const MailSettings& settings, const fs::path& cPatch)
{
    const auto count = mailbox.Connect(settings.MainAccount());
    if (!count)
        return SaveLogSys("Brak mozliwosci zalogowania sie", cPatch / kMailLog);
    if (*count == 0)
        return mailbox.Disconnect({});

    SaveLogSys(fmt::format("Odbiór wiadomosci : {}", *count), cPatch / kMailLog);
    MailPickup pickup(settings, cPatch);
    mailbox.ReadMessages(cPatch, [&](const MimeMessage& message, const MessageId& id) { pickup.Take(message, id); });
    mailbox.Disconnect(pickup.Finish());
}

} // namespace kalvero
