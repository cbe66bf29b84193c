// The transfers of FtpClient that go block by block and report their progress.

#include "mail/ftp_client.h"

#include "platform/os/log_lines.h"
#include "platform/os/staged_file.h"

#include <algorithm>
#include <array>

namespace kalvero {
namespace {

constexpr size_t kBlock = 1024;

/// The name served as a mask, so the listing may also hold its like in other letter case.
uint64_t ListedSize(const std::vector<FtpEntry>& listing, std::string_view cRemote)
{
    if (listing.empty())
        throw std::runtime_error(std::string(cRemote) + " is not listed");
    const auto exact = std::ranges::find(listing, cRemote.substr(cRemote.rfind('/') + 1), &FtpEntry::name);
    return (exact == listing.end() ? listing.front() : *exact).size;
}

} // namespace

void FtpClient::SendFile(const fs::path& cLocal, std::string_view cRemote, const ProgressReceiver& bProgress,
                         int nRetry)
{
    const std::lock_guard lock(blockTransfer_);
    ProgressReporter progress(clock_, bProgress, nRetry);

    std::unique_ptr<File> local;
    if (!Attempt("FTP upload", [&] { local = OpenPlainFile(cLocal); }))
        return progress.End(FtpStatus::LocalNotOpened);
    if (!Try("upload of", cRemote, [&] { Server().BeginUpload(cRemote, FtpType::Binary); }))
        return progress.End(FtpStatus::RemoteNotOpened);
    RunBlocks(progress, [&] { return SendBlocks(*local, progress); });
}

void FtpClient::RecvFile(std::string_view cRemote, const fs::path& cLocal, const ProgressReceiver& bProgress,
                         int nRetry)
{
    const std::lock_guard lock(blockTransfer_);
    ProgressReporter progress(clock_, bProgress, nRetry);

    std::optional<StagedFile> local;
    if (!Attempt("FTP download", [&] { local.emplace(cLocal); }))
        return progress.End(FtpStatus::LocalNotOpened);
    const auto listing = Directory(false, cRemote);
    if (!Try("download of", cRemote, [&] { Server().BeginDownload(cRemote, FtpType::Binary); }))
        return progress.End(FtpStatus::RemoteNotOpened);
    RunBlocks(progress, [&] {
        progress.Expect(ListedSize(listing, cRemote));
        if (const auto status = ReceiveBlocks(local->Content(), progress); status != FtpStatus::Ok)
            return status;
        const bool published = Attempt("FTP download", [&] { local->Publish(IfTaken::Replace); });
        return published ? FtpStatus::Ok : FtpStatus::LocalWriteFailed;
    });
}

/// Makes the first and the last report of a transfer that has begun, and leaves the connection free.
void FtpClient::RunBlocks(ProgressReporter& progress, const std::function<FtpStatus()>& blocks)
{
    auto status = FtpStatus::Error;
    Attempt("FTP transfer", [&] {
        progress.Begin();
        status = blocks();
    });
    if (ftpHandle_)
        ftpHandle_->AbortTransfer();
    progress.End(status);
}

FtpStatus FtpClient::SendBlocks(File& local, ProgressReporter& progress)
{
    const auto size = local.Size();
    progress.Expect(size);

    std::array<char, kBlock> buffer{};
    std::string_view unsent;
    const auto read = [&] {
        if (unsent = local.Read(buffer); unsent.empty())
            throw std::runtime_error(local.Path().string() + " has become shorter");
    };
    while (progress.Moved() < size) {
        if (!progress.Retry(FtpStatus::LocalReadFailed, read))
            return FtpStatus::LocalReadFailed;
        const auto bytes = unsent.size();
        if (!progress.Retry(FtpStatus::RemoteWriteFailed, [&] { Server().Write(unsent); }))
            return FtpStatus::RemoteWriteFailed;
        progress.BlockMoved(bytes);
    }
    return Attempt("FTP upload", [&] { Server().FinishTransfer(); }) ? FtpStatus::Ok : FtpStatus::RemoteWriteFailed;
}

FtpStatus FtpClient::ReceiveBlocks(File& local, ProgressReporter& progress)
{
    std::string block;
    // A failed attempt may have written some of the block.
    bool torn = false;
    const auto write = [&] {
        if (torn)
            local.Truncate(progress.Moved());
        torn = true;
        local.Write(block);
        torn = false;
    };
    for (;; block.clear()) {
        if (!progress.Retry(FtpStatus::RemoteReadFailed, [&] { Server().Read(block, kBlock); }))
            return FtpStatus::RemoteReadFailed;
        if (block.empty())
            break;
        if (!progress.Retry(FtpStatus::LocalWriteFailed, write))
            return FtpStatus::LocalWriteFailed;
        progress.BlockMoved(block.size());
    }
    return Attempt("FTP download", [&] { Server().FinishTransfer(); }) ? FtpStatus::Ok : FtpStatus::RemoteReadFailed;
}

} // namespace kalvero
