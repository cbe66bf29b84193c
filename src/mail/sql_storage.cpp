#include "mail/sql_storage.h"

#include "mail/attachment_files.h"
#include "mail/mail_body.h"
#include "mail/send_mail.h"
#include "platform/db/open_database.h"
#include "platform/db/sql_text.h"
#include "platform/net/mime_fields.h"
#include "platform/os/encoding.h"
#include "platform/os/log_lines.h"
#include "platform/os/site.h"

#include <fmt/core.h>

namespace kalvero {
namespace {

std::string Beginning(std::string_view text, size_t characters)
{
    return std::string(TakeCharacters(text, characters));
}

/// Spreads `text` over ten columns. What is left over is not stored.
void AddPieces(NewRow& row, std::string_view prefix, std::string_view text)
{
    for (int piece = 1; piece <= 10; ++piece)
        row.emplace_back(fmt::format("{}{}", prefix, piece), std::string(TakeCharacters(text, 4000)));
}

/// When the message was written, by its sender's clock.
std::optional<LocalTime> ReadDataMail(const MimeMessage& oMsg)
{
    return FieldTime(oMsg.GetRawHeader("Date").value_or(""));
}

/// The Message-ID, as far as its column has room.
Value UidOf(const MimeMessage& oMsg)
{
    const auto header = oMsg.GetRawHeader("Message-ID");
    return header ? Value(std::string(WholeCharacters(Txt(*header), 850))) : Value();
}

/// One message on its way into one database.
class MailWriter {
public:
    MailWriter(const MimeMessage& oMsg, const MailAddress& sender, const Database& aDb, const MailSettings& settings,
               LocalTime now)
        : oMsg_(oMsg), sender_(sender.GetString()), written_(ReadDataMail(oMsg).value_or(now)),
          body_(ReadBody(oMsg.GetContent(), settings)), aDb_(aDb), settings_(settings)
    {
    }

    /// Whether the message is to stay in its mailbox, and so comes again in every pass.
    bool Stays() const { return aDb_.Param.starts_with('N'); }

    std::string_view DateFormat() const { return aDb_.Data.empty() ? "dd-mm-yyyy" : std::string_view(aDb_.Data); }

    /// Returns whether the message is in the database.
    bool Store(Storage cVerb)
    {
        try {
            oConn_ = OpenDatabase({aDb_.Host, aDb_.Port, aDb_.Baza, aDb_.User, aDb_.Pass}, settings_.cPatch,
                                  settings_.timeout);
            if (cVerb == Storage::Crm)
                StoreRequest();
            else
                StoreWithAttachments();
            return true;
        } catch (const DatabaseError& error) {
            if (oConn_)
                LogFailedBatch(error.what());
            else
                settings_.Log(fmt::format("Error open SQL base : {}", error.what()));
        } catch (const std::system_error& error) {
            settings_.Log(fmt::format("Error saving attachment : {}", error.what()));
        }
        return false;
    }

private:
    void StoreRequest()
    {
        InTransaction([this] { Run({SqlInsert("CrmMsg", RequestRow())}); });
    }

    void StoreWithAttachments()
    {
        // Writing files takes time, so it comes before the lock, and not at all for a message that is known.
        if (IsStoredAlready())
            return;
        AttachmentFiles files(aDb_.Path, settings_.cPatch);
        std::vector<NewRow> attachments;
        for (int64_t lp = 0; const auto* attachment : body_.aFiles)
            attachments.push_back(AttachmentRow(++lp, *attachment, files));

        std::optional<int64_t> id;
        try {
            InTransaction([&] { id = InsertMail(std::move(attachments)); });
        } catch (const DatabaseError&) {
            if (id && MayBeCommitted(*id))
                files.Keep();
            throw;
        }
        if (id)
            files.Keep();
    }

    /// Returns the new Id; nothing when another writer has just stored the message.
    std::optional<int64_t> InsertMail(std::vector<NewRow> attachments)
    {
        // The lock lasts to the end of the transaction.
        const auto id = LookUp({"SELECT MAX(Id) FROM CrmMail WITH (TABLOCKX, HOLDLOCK)"}) + 1;
        if (IsStoredAlready())
            return std::nullopt;
        std::vector batch{SqlInsert("CrmMail", MailRow(id))};
        for (auto& row : attachments) {
            row.emplace(row.begin(), "Id", id);
            batch.push_back(SqlInsert("CrmZal", std::move(row)));
        }
        Run(std::move(batch));
        return id;
    }

    /// After a commit that failed, or of which only the answer was lost.
    bool MayBeCommitted(int64_t id) const
    {
        try {
            return !oConn_->Execute("SELECT Id FROM CrmMail WHERE Id=?", {id}).rows.empty();
        } catch (const DatabaseError&) {
            return true;
        }
    }

    bool IsStoredAlready()
    {
        const auto uid = UidOf(oMsg_);
        return Stays() && !CharChar(uid).empty() && LookUp({"SELECT MAX(Id) FROM CrmMail WHERE Uid=?", {uid}}) != 0;
    }

    NewRow RequestRow() const
    {
        NewRow row = {{"mFrom", sender_},
                      {"mTo", oMsg_.GetHeader("To")},
                      {"mSubject", oMsg_.GetSubject()},
                      {"mBody", Beginning(body_.cPlain, 3000)}};
        AddPieces(row, "mBHtml", body_.cHtml);
        AddPieces(row, "mBRtf", "");
        AddPieces(row, "mBody", body_.cPlain);
        row.emplace_back("mAttach", body_.Names());
        return row;
    }

    NewRow MailRow(int64_t id) const
    {
        return {{"Id", id},
                {"Data", Day(std::chrono::floor<std::chrono::days>(written_))},
                {"Czas", FormatTime(written_, "%H:%M:%S")},
                {"From", sender_},
                {"To", oMsg_.GetHeader("To")},
                {"Cc", oMsg_.GetHeader("Cc")},
                {"Bcc", oMsg_.GetHeader("Bcc")},
                {"Tytul", oMsg_.GetSubject()},
                {"Tresc", body_.cPlain},
                {"Html", body_.cHtml},
                {"Body", Binary{body_.cRaw}},
                {"Attach", !body_.aFiles.empty()},
                {"Uid", UidOf(oMsg_)}};
    }

    /// All but its Id.
    NewRow AttachmentRow(int64_t lp, const MimePart& attachment, AttachmentFiles& files) const
    {
        NewRow row = {{"Lp", lp}, {"Nazwa", attachment.GetFileName()}};
        if (aDb_.Path.empty()) {
            Binary content;
            attachment.GetMessage([&](std::string_view block) { content.bytes += block; });
            row.emplace_back("Body", std::move(content));
        } else {
            const auto name = files.Add(attachment);
            row.insert(row.end(), {{"lLink", true}, {"Body", Binary{name}}, {"Link", aDb_.Path + name}});
        }
        return row;
    }

    void InTransaction(const std::function<void()>& work)
    {
        aPubSql_ = {{"BEGIN TRANSACTION"}};
        oConn_->InTransaction(work);
    }

    int64_t LookUp(const Statement& query)
    {
        aPubSql_ = {query};
        return static_cast<int64_t>(NumNum(oConn_->GetSqlCmd(query.cSql, query.values)));
    }

    void Run(std::vector<Statement> batch)
    {
        aPubSql_ = std::move(batch);
        for (const auto& [cSql, values] : aPubSql_)
            oConn_->Execute(cSql, values);
    }

    void LogFailedBatch(std::string_view description) const
    {
        std::vector<std::string> lines;
        for (const auto& statement : aPubSql_)
            lines.push_back(statement.Shown(DateFormat()));
        lines.resize(lines.size() + 3);
        const auto error = fmt::format("Error SQL : {}", description);

        settings_.Log("Error cmd : " + Beginning(lines.front(), 20));
        settings_.Log("Full Sql CMD : sqlerr.log");
        SaveLogSys(error, settings_.cPatch / kSqlLog);
        SaveLogEntry(lines, settings_.cPatch / kSqlLog);
        settings_.Log(error);
    }

    const MimeMessage& oMsg_;
    const std::string sender_;
    const LocalTime written_;
    const MailBody body_;
    const Database& aDb_;
    const MailSettings& settings_;
    std::unique_ptr<AdoDb> oConn_;
    /// What is being run, for the log of a failure.
    std::vector<Statement> aPubSql_;
};

void ConfirmRequest(const MailAddress& sender, const MailSettings& settings)
{
    SendMailWww({.xTo = {sender},
                 .cSubject = "Automat zgłoszeniowy systemu CRM",
                 .cBody = "Informujemy, iż Państwa zgłoszenie zostało zarejestrowane w systemie\r\n\r\n"
                          "Prosimy nie odpowiadać na tego maila. To jest skrzynka automatyczna."},
                settings.ini, settings.timeout);
}

} // namespace

bool WriteSql(const MimeMessage& oMsg, const std::string& cAddr, const Database& aDb, Storage cVerb,
              const MailSettings& settings, const Clock& clock)
{
    const bool crm = cVerb == Storage::Crm;
    const auto sender = oMsg.GetFrom();
    if (!sender || (crm && sender->GetString().empty()))
        return false;

    MailWriter writer(oMsg, *sender, aDb, settings, clock.Now());
    settings.Log(fmt::format("Mail ze skrzynki {} -> zapis do {} /{}:{}/", cAddr, crm ? "CRM" : "QVO",
                             writer.DateFormat(), aDb.Param));
    if (!writer.Store(cVerb))
        return false;
    if (crm)
        ConfirmRequest(*sender, settings);
    return !writer.Stays();
}

} // namespace kalvero
