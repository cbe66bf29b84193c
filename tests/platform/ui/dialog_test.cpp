// Dialogs: how they close, where they stand, the errors and waits they show, and reports from other threads.

#include "platform/ui/dialog.h"
#include "platform/ui/gui.h"
#include "platform/ui/messages.h"
#include "support/windows/user.h"

#include <QScreen>

#include <future>
#include <thread>

namespace kalvero {
namespace {

using namespace testing;

class Dialogs : public SiteTest, WithGui {
protected:
    static std::unique_ptr<MyDialog> Plain(const std::string& title)
    {
        auto dialog = std::make_unique<MyDialog>(nullptr, title, QSize(200, 100));
        dialog->SetContent({dialog->SaveButton("Zapisz", [] { return true; }),
                            MyOk("Psuj", [] { throw std::runtime_error("<b>broken</b>"); })});
        return dialog;
    }

    static std::future<int> FromAnotherThread(const std::string& title)
    {
        return std::async(std::launch::async, [title] { return ShowDialog([&] { return Plain(title); }); });
    }
};

TEST_F(Dialogs, EachEndsOnItsOwnCloseInAnyOrder)
{
    const auto user = [] {
        const Window own("GUI");
        auto first = FromAnotherThread("first");
        const Window firstWindow("first");
        auto second = FromAnotherThread("second");
        const Window secondWindow("second");
        OnGuiThread([] { EXPECT_EQ(QApplication::activeModalWidget(), nullptr); });

        firstWindow.Close();
        EXPECT_EQ(first.get(), QDialog::Rejected);
        EXPECT_THAT(OpenWindows(), UnorderedElementsAre("GUI", "second"));
        own.Click("Zapisz");
        EXPECT_THAT(OpenWindows(), ElementsAre("second"));
        secondWindow.Click("Zapisz");
        EXPECT_EQ(second.get(), QDialog::Accepted);
    };
    Drive([] { EXPECT_TRUE(Plain("GUI")->Run()); }, user);
}

TEST_F(Dialogs, PlacedDialogThatGrewForItsCaptionStaysOnTheScreen)
{
    for (const QPoint corner : {QPoint(10'000, 10'000), QPoint(-50, -50)}) {
        MyDialog dialog(nullptr, "Szeroki", corner, QSize(200, 100));
        dialog.SetContent({Caption(std::string(50, 'W'))});
        Present(dialog);
        EXPECT_GT(dialog.width(), 200);
        EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.geometry())) << corner.x();
    }
}

TEST_F(Dialogs, ErrorIsShownAndLoggedOrGoesBackToTheThreadThatAsked)
{
    const auto user = [] {
        const Window window("GUI");
        window.Click("Psuj");
        EXPECT_EQ(Answer(), "<b>broken</b>");
        EXPECT_THROW(ShowDialog([]() -> std::unique_ptr<QDialog> { throw std::range_error(""); }), std::range_error);
        window.Press(Qt::Key_Escape);
    };
    Drive([] { EXPECT_FALSE(Plain("GUI")->Run()); }, user);
    EXPECT_THAT(LogLines(kDefaultLog), ElementsAre("Error : <b>broken</b>"));
    EXPECT_THROW(AwaitInBackground([] { throw std::range_error(""); }), std::range_error);
}

TEST_F(Dialogs, WaitWindowChangesItsLinesAndCannotBeClosed)
{
    MyInfo wait(nullptr, {"Proszę czekać", "Trwa", "przygotowywanie danych"});
    wait.SetCaption(3, "odpytanie");
    Drive([] {},
          [] {
              Window("Informacja").Close();
              EXPECT_THAT(Window("Informacja").Captions(), ElementsAre("Proszę czekać\nTrwa\nodpytanie"));
          });
}

TEST_F(Dialogs, ReportsOfAnotherThreadArriveOnTheGuiThreadWhileTheDialogLives)
{
    auto dialog = Plain("GUI");
    std::vector<int> reports;
    const auto receiver = dialog->Receiver<int>([&, gui = std::this_thread::get_id()](int report) {
        EXPECT_EQ(std::this_thread::get_id(), gui);
        reports.push_back(report);
    });
    AwaitInBackground([&] { receiver(1), receiver(2); });
    dialog.reset();
    AwaitInBackground([&] { receiver(3); });
    EXPECT_THAT(reports, ElementsAre(1, 2));
}

} // namespace
} // namespace kalvero
