// The built-in print library: receipts and labels from their queues to the printer, each once.

#include "platform/db/open_database.h"
#include "platform/erp/built_in_print.h"
#include "support/site_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace kalvero {
namespace {

using namespace testing;

class Printing : public SiteTest {
protected:
    /// A library that prints both kinds to `device`.
    void Use(const std::string& device)
    {
        library.emplace(PrinterSettings{device, device, "Spool"}, 100ms).StartTxtPar(host);
        log.clear();
    }

    void PrintReceipts() { library->CheckTxtPar(host); }
    void PrintLabels() { library->CheckPrintEtykieta(host, context, {}); }

    void AddLabel(const Value& text) const
    {
        context.xoAdo->Execute("INSERT INTO Etykiety (Tresc) VALUES (?)", {text});
    }

    double WaitingLabels() const
    {
        return NumNum(context.xoAdo->GetSqlCmd("SELECT COUNT(*) FROM Etykiety WHERE Wydrukowano=0"));
    }

    /// What has come out at the other end of a pipe or a terminal.
    static std::string Drain(File& end)
    {
        std::string buffer(1 << 20, '\0');
        return std::string(end.Read(buffer));
    }

    Lines log;
    PublicVariables publics;
    const PrintHost host{root, [this](std::string_view line) { log.emplace_back(line); }, publics};
    PrintContext context{OpenDatabase({.Host = "embedded", .Baza = "erp.db"}, temp, 100ms)};
    std::optional<BuiltInPrint> library;
};

TEST_F(Printing, ReceiptsAndLabelsGoOutOnceInOrderAndAsTheyAre)
{
    Use("out.prn");
    Write("Spool/2.TXT", "two\xB3\n");
    Write("Spool/1.txt", "one\r\n");
    Write("Spool/0.txt", "half");
    Write("Spool/3.tmp", "not yet");
    const File writer(root / "Spool/0.txt", O_WRONLY);
    AddLabel("^XAżółć^XZ");
    AddLabel(Binary{"second"});

    for (int pass = 0; pass < 2; ++pass) {
        PrintReceipts();
        PrintLabels();
    }

    EXPECT_EQ(Read("out.prn"), "one\r\ntwo\xB3\n^XAżółć^XZsecond");
    EXPECT_THAT(FilesIn(root / "Spool"), ElementsAre(Key("0.txt"), Key("3.tmp")));
    EXPECT_EQ(WaitingLabels(), 0);
    EXPECT_THAT(log, ElementsAre(EndsWith("0.txt is still being written"), "Printed receipt : 1.txt",
                                 "Printed receipt : 2.TXT", "Printed label : 1", "Printed label : 2"));
}

TEST_F(Printing, NothingCountsAsPrintedWhenThePrinterFails)
{
    const auto big = Repeated("x", 100'000);
    Write("Spool/1.txt", big);
    AddLabel(big);
    for (const auto* pipe : {"unread", "stuck"})
        mkfifo((root / pipe).c_str(), 0600);
    const File reader(root / "stuck", O_RDONLY);
    fs::create_symlink("/dev/shm/kalvero-unplugged", root / "link");
    const std::pair<const char*, const char*> cases[] = {
        {"", "is missing under [Printers]"},
        {"/dev/full", "No space"},
        {"/dev/shm/kalvero-unplugged", "No such file"},
        {"link", "cannot open"},
        {"unread", "No such device"},
        {"stuck", "timed out"},
        {"Q:\\out", "not mapped"},
    };
    for (const auto& [device, reason] : cases) {
        Use(device);
        for (int pass = 0; pass < 2; ++pass) {
            PrintReceipts();
            PrintLabels();
        }
        library->ParagonAmc(host);
        PrintReceipts();

        const auto about = [&](const std::string& kind) {
            return AllOf(StartsWith("Error printing " + kind), HasSubstr(reason));
        };
        EXPECT_THAT(log, ElementsAre(about("receipts"), about("labels"), about("receipts"))) << device;
        EXPECT_TRUE(Has("Spool/1.txt")) << device;
        EXPECT_EQ(WaitingLabels(), 1) << device;
    }
}

TEST_F(Printing, FullDiskLeavesNoHalfReceiptInTheFile)
{
    Use("out.prn");
    Write("Spool/1.txt", "one");
    Write("Spool/2.txt", Repeated("x", 5000));
    Write("Spool/3.txt", "three");
    {
        const FileSizeLimit limit(1000);
        PrintReceipts();
    }
    EXPECT_EQ(Read("out.prn"), "one");

    PrintReceipts();
    EXPECT_EQ(Read("out.prn"), "one" + Repeated("x", 5000) + "three");
}

TEST_F(Printing, WhatCannotBeTakenOutOfItsQueueIsNotPrintedAgain)
{
    Use("out.prn");
    Write("Spool/1.txt", "receipt ");
    AddLabel("label");
    const OrdinaryUser user(temp);
    fs::permissions(root / "Spool", fs::perms(0500));
    OpenDatabase({.Host = "embedded", .Baza = "erp.db"}, temp)->InTransaction([&] {
        for (int pass = 0; pass < 2; ++pass) {
            PrintReceipts();
            PrintLabels();
        }
    });
    EXPECT_THAT(log, ElementsAre(_, HasSubstr("cannot erase"), _, HasSubstr("locked")));

    fs::permissions(root / "Spool", fs::perms(0700));
    PrintReceipts();
    PrintLabels();
    EXPECT_EQ(Read("out.prn"), "receipt label");
    EXPECT_FALSE(Has("Spool/1.txt"));
    EXPECT_EQ(WaitingLabels(), 0);
}

TEST_F(Printing, SpoolThatAnotherProcessIsPrintingFromIsLeftAlone)
{
    Use("out.prn");
    Write("Spool/1.txt", "one");
    File other(root / "Spool", O_RDONLY);
    ASSERT_TRUE(other.TryLock());

    PrintReceipts();
    EXPECT_FALSE(Has("out.prn"));
}

TEST_F(Printing, SerialPortGetsItsSpeedAndUnchangedBytes)
{
    File printer("/dev/ptmx", O_RDWR | O_NOCTTY);
    ASSERT_EQ(unlockpt(printer.Descriptor()), 0);
    const File line(ptsname(printer.Descriptor()), O_RDWR | O_NOCTTY);
    publics.xComBaud = 19200;
    Use(line.Path());
    Write("Spool/1.txt", "\x1BP\tone\n");

    PrintReceipts();

    EXPECT_EQ(Drain(printer), "\x1BP\tone\n");
    termios settings{};
    tcgetattr(line.Descriptor(), &settings);
    EXPECT_EQ(cfgetospeed(&settings), B19200);
}

} // namespace
} // namespace kalvero
