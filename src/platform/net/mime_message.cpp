#include "platform/net/mime_message.h"

#include "platform/net/mime_fields.h"
#include "platform/os/text.h"

#include <algorithm>
#include <cctype>

namespace kalvero {
namespace {

// Far beyond real mail. They bound the memory, the time and the disk that one message can take.
constexpr size_t kLongestField = 32768;
constexpr size_t kMostParts = 10'000;
constexpr int kDeepest = 64;
constexpr uint64_t kMostGrowth = 5;

constexpr std::string_view kPlainText = "text/plain";
constexpr std::string_view kForwarded = "message/rfc822";

struct Range {
    uint64_t begin = 0;
    uint64_t end = 0;
};

struct Line {
    /// Without the line's end, and at most kLongestField of it.
    std::string text;
    uint64_t begin = 0;
    /// Where the line's end, CR LF or LF, begins.
    uint64_t textEnd = 0;
    uint64_t end = 0;
};

class LineReader {
public:
    LineReader(const File& file, Range range) : file_(file), range_(range), line_{.end = range.begin} {}

    /// Null after the last line.
    const Line* Next()
    {
        if (line_.end == range_.end)
            return nullptr;
        line_.text.clear();
        line_.begin = line_.end;
        char beforeLast = 0;
        char last = 0;
        while (last != '\n' && line_.end < range_.end) {
            const auto piece = NextPiece();
            line_.text += piece.substr(0, kLongestField - line_.text.size());
            line_.end += piece.size();
            beforeLast = piece.size() > 1 ? piece[piece.size() - 2] : last;
            last = piece.back();
        }
        line_.textEnd = line_.end - (last != '\n' ? 0 : beforeLast == '\r' ? 2 : 1);
        line_.text.resize(std::min(line_.text.size(), line_.textEnd - line_.begin));
        return &line_;
    }

private:
    /// The rest of the line, as far as it is in the block.
    std::string_view NextPiece()
    {
        if (unread_.empty()) {
            block_.clear();
            const auto end = std::min(line_.end + kLongestField, range_.end);
            file_.ReadRange(line_.end, end, [this](std::string_view bytes) { block_ += bytes; });
            unread_ = block_;
        }
        const auto piece = FirstLine(unread_);
        unread_.remove_prefix(piece.size());
        return piece;
    }

    const File& file_;
    Range range_;
    Line line_;
    std::string block_;
    std::string_view unread_;
};

/// A message or a part: the header fields that matter, still encoded, and where its body is.
struct Entity {
    std::string contentType;
    std::string disposition;
    std::string transferEncoding;
    /// Those of kMessageFields.
    std::map<std::string, std::string> fields;
    Range body;
};

constexpr std::pair<std::string_view, std::string Entity::*> kContentFields[] = {
    {"CONTENT-TYPE", &Entity::contentType},
    {"CONTENT-DISPOSITION", &Entity::disposition},
    {"CONTENT-TRANSFER-ENCODING", &Entity::transferEncoding},
};

constexpr std::string_view kMessageFields[] = {"FROM", "TO", "CC", "BCC", "SUBJECT", "DATE", "MESSAGE-ID"};

bool IsIndented(std::string_view line)
{
    return line.starts_with(' ') || line.starts_with('\t');
}

std::optional<Halves> AsField(std::string_view line)
{
    const auto isLetter = [](unsigned char c) { return std::isgraph(c) && c != '<'; };
    auto field = SplitAtFirst(line, ":");
    if (field)
        field->before = Trim(field->before);
    const bool named = field && !field->before.empty() && std::ranges::all_of(field->before, isLetter);
    return named ? field : std::nullopt;
}

/// Where the field called `name` goes. Null for one that does not matter, and for the second of a name.
std::string* PlaceOf(std::string_view name, Entity& entity)
{
    const auto key = Upper(name);
    auto* place = std::ranges::count(kMessageFields, key) > 0 ? &entity.fields[key] : nullptr;
    for (const auto& [known, member] : kContentFields) {
        if (key == known)
            place = &(entity.*member);
    }
    return place && place->empty() ? place : nullptr;
}

Entity ReadEntity(const File& file, Range range)
{
    Entity entity{.body = {range.end, range.end}};
    std::string* value = nullptr;
    // Lines that are no field are skipped. After the last field they may also be a body that lacks its blank line.
    auto strayBegin = range.end;
    const auto mayBeBody = [&](std::string_view text) {
        return TransferEncodingOf(entity.transferEncoding) != TransferEncoding::Base64 || IsBase64(text);
    };

    for (LineReader lines(file, range); const auto* line = lines.Next();) {
        if (line->text.empty()) {
            entity.body.begin = line->end;
            break;
        }
        const auto field = AsField(line->text);
        if (IsIndented(line->text) || (!field && value && value->ends_with(';') && !line->text.starts_with('<'))) {
            if (value && value->size() < kLongestField)
                *value += line->text;
        } else if (field) {
            strayBegin = range.end;
            value = PlaceOf(field->before, entity);
            if (value)
                *value = field->after;
        } else {
            value = nullptr;
            if (strayBegin == range.end && mayBeBody(line->text))
                strayBegin = line->begin;
        }
    }
    entity.body.begin = std::min(strayBegin, entity.body.begin);
    return entity;
}

void CheckLimit(bool within, std::string_view what)
{
    if (!within)
        throw std::runtime_error("the message has " + std::string(what));
}

/// The parts between the delimiter lines. The last may be unclosed, and more may follow a closing line.
std::vector<Range> SplitBody(const File& file, Range body, const std::string& boundary)
{
    const auto delimiter = "--" + boundary;
    std::vector<Range> parts;
    bool inPart = false;
    // The line end in front of a delimiter belongs to the delimiter.
    uint64_t textEnd = body.begin;

    for (LineReader lines(file, body); const auto* line = lines.Next(); textEnd = line->textEnd) {
        if (!line->text.starts_with(delimiter))
            continue;
        const auto rest = std::string_view(line->text).substr(delimiter.size());
        const bool closes = rest.starts_with("--");
        if (!IsBlank(rest.substr(closes ? 2 : 0)))
            continue;
        if (inPart)
            parts.back().end = std::max(textEnd, parts.back().begin);
        inPart = !closes;
        if (inPart)
            parts.push_back({line->end, body.end});
        CheckLimit(parts.size() <= kMostParts, "too many parts");
    }
    return parts;
}

} // namespace

class MimeParser {
public:
    explicit MimeParser(File& file) : file_(file), size_(file.Size()) {}

    Entity Whole() const { return ReadEntity(file_, {0, size_}); }

    /// A message's parts.
    std::vector<MimePart> ContentOf(const Entity& message, int depth)
    {
        auto body = PartOf(message, kPlainText, depth);
        if (StartsIgnoringCase(body.type_, "multipart/"))
            return std::move(body.parts_);
        std::vector<MimePart> content;
        content.push_back(std::move(body));
        return content;
    }

private:
    MimePart PartOf(const Entity& entity, std::string_view defaultType, int depth)
    {
        CheckLimit(++parts_ <= kMostParts, "too many parts");
        CheckLimit(depth <= kDeepest, "parts nested too deeply");

        MimePart part;
        part.number_ = parts_;
        part.fileName_ = FieldParameter(entity.disposition, "filename");
        if (part.fileName_.empty())
            part.fileName_ = FieldParameter(entity.contentType, "name");
        part.type_ = FieldValue(entity.contentType);
        if (part.type_.empty())
            part.type_ = part.fileName_.empty() ? defaultType : "application/octet-stream";
        part.charset_ = FieldParameter(entity.contentType, "charset");
        part.transferEncoding_ = TransferEncodingOf(entity.transferEncoding);
        part.file_ = &file_;
        part.begin_ = entity.body.begin;
        part.end_ = entity.body.end;

        if (StartsIgnoringCase(part.type_, "multipart/"))
            AddParts(part, FieldParameter(entity.contentType, "boundary"), depth);
        else if (part.IsForwarded())
            part.parts_ = ContentOf(ReadEntity(file_, DecodedBody(part)), depth + 1);
        return part;
    }

    void AddParts(MimePart& part, const std::string& boundary, int depth)
    {
        const auto defaultType = StartsIgnoringCase(part.type_, "multipart/digest") ? kForwarded : kPlainText;
        if (!boundary.empty()) {
            for (const auto range : SplitBody(file_, {part.begin_, part.end_}, boundary))
                part.parts_.push_back(PartOf(ReadEntity(file_, range), defaultType, depth + 1));
        }
        // As text, a body whose boundary never comes can at least be read by a person.
        if (part.parts_.empty())
            part.type_ = kPlainText;
    }

    /// A forwarded message must not be encoded, but some are. Those are decoded to the end of the file.
    Range DecodedBody(const MimePart& part)
    {
        if (part.transferEncoding_ == TransferEncoding::None)
            return {part.begin_, part.end_};
        const auto begin = file_.Size();
        CheckLimit(begin <= kMostGrowth * size_, "too many encoded messages in one another");
        part.GetMessage([this](std::string_view block) { file_.Write(block); });
        return {begin, file_.Size()};
    }

    File& file_;
    uint64_t size_;
    size_t parts_ = 0;
};

bool MimePart::IsForwarded() const
{
    return StartsIgnoringCase(type_, kForwarded);
}

std::string MimePart::GetContentType() const
{
    return charset_.empty() ? type_ : type_ + "; charset=" + charset_;
}

void MimePart::GetMessage(const ByteSink& sink) const
{
    const auto encoded = [this](const ByteSink& decoder) { file_->ReadRange(begin_, end_, decoder); };
    DecodeContent(transferEncoding_, encoded, sink);
}

void MimePart::GetText(const ByteSink& sink) const
{
    const auto content = [this](const ByteSink& converter) { GetMessage(converter); };
    ConvertText(charset_, content, sink);
}

MimeMessage::MimeMessage(File& file) : file_(&file), size_(file.Size())
{
    MimeParser parser(file);
    auto whole = parser.Whole();
    content_ = parser.ContentOf(whole, 0);
    fields_ = std::move(whole.fields);
}

std::optional<std::string> MimeMessage::GetRawHeader(std::string_view cName) const
{
    const auto field = fields_.find(Upper(cName));
    return field == fields_.end() ? std::nullopt : std::optional(Trim(ReplaceAll(field->second, "\t", " ")));
}

std::string MimeMessage::GetHeader(std::string_view cName) const
{
    return FieldText(GetRawHeader(cName).value_or(""));
}

std::optional<MailAddress> MimeMessage::GetFrom() const
{
    const auto field = GetRawHeader("From").value_or("");
    return field.empty() ? std::nullopt : std::optional(MailAddress::OfField(field));
}

void MimeMessage::CopyWithout(std::span<const std::string_view> names, const ByteSink& sink) const
{
    // Some readers begin a new field at a lone CR, and would find there one that was to be left out.
    const auto withoutCr = [&](std::string_view block) { sink(ReplaceAll(block, "\r", " ")); };

    // An indented first line would continue whatever the caller has put in front.
    bool wanted = false;
    for (LineReader lines(*file_, {0, size_}); const auto* line = lines.Next();) {
        if (line->text.empty())
            return file_->ReadRange(line->begin, size_, sink);
        if (!IsIndented(line->text) && !line->text.starts_with('\r')) {
            const auto field = AsField(line->text);
            const bool mailboxMark = line->begin == 0 && line->text.starts_with("From ");
            wanted = field ? !IsAmongIgnoringCase(field->before, names) : !mailboxMark;
        }
        if (wanted) {
            file_->ReadRange(line->begin, line->textEnd, withoutCr);
            sink("\r\n");
        }
    }
}

} // namespace kalvero
