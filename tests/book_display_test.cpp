// A book program on Qt's offscreen platform: the frame and a page as the user sees
// them, clicks reaching the procedures, and a page keeping its proportions.

#include "book/BookProgram.h"
#include "book/Content.h"
#include "platform/display/DialogUnits.h"
#include "platform/display/QtDisplay.h"
#include "platform/os/Mci.h"
#include "platform/runtime/Runtime.h"
#include "support/QtTestLoop.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <random>

using namespace platform;
using testsupport::PumpUntil;

namespace {

// Runs book A with the Qt display in a temporary folder and closes it at the end.
class QtBook : public ::testing::Test {
protected:
    virtual const book::BookContent& Content() const { return book::BookA(); }

    void SetUp() override
    {
        std::random_device rd;
        folder_ = std::filesystem::temp_directory_path() / ("quillery-qt-" + std::to_string(rd()));
        std::filesystem::create_directories(folder_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        mci::UseRecordingDevice(true);
        rt::ResetClosingDown();
        display_ = std::make_unique<QtDisplay>();
        rt::SetDisplay(display_.get());
        rt::StartThread(
            [this] {
                exitCode_ = book::BookEntry(Content());
                exited_ = true;
            },
            8u << 20);
        ASSERT_TRUE(PumpUntil([this] { return (frame_ = openWindow(Content().frame.label)) != nullptr; }));
    }

    void TearDown() override
    {
        if (frame_ && !exited_)
            rt::InputClose(frame_->Id());
        EXPECT_TRUE(PumpUntil([this] { return exited_.load(); }));
        EXPECT_EQ(exitCode_.load(), 0);
        rt::WaitForThreads(10000);
        rt::SetDisplay(nullptr);
        display_.reset();
        testsupport::FlushDeferredDeletes();
        mci::UseRecordingDevice(false);
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    // An open window of `label` that the display shows.
    WindowPtr openWindow(const std::string& label) const
    {
        for (const WindowPtr& w : rt::Windows())
            if (w->Layout().label == label && w->IsOpen() && display_->WindowWidget(w->Id()))
                return w;
        return nullptr;
    }

    std::unique_ptr<QtDisplay> display_;
    WindowPtr frame_;
    std::atomic<bool> exited_{false};
    std::atomic<int> exitCode_{-1};
    std::filesystem::path folder_, previous_;
};

}  // namespace

TEST_F(QtBook, FrameShowsTheToolbarAndAClickOpensThePage)
{
    QWidget* frame = display_->WindowWidget(frame_->Id());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), "Quillery");
    struct Button {
        int field;
        const char* text;
        Rect rect;
    };
    const Button buttons[] = {
        {-10, "1", {0, 0, 51, 23}}, {-15, "5", {204, 0, 51, 23}}, {-16, "6", {0, 23, 51, 23}},
        {-21, "7", {51, 23, 51, 23}}, {-20, "Exit", {255, 23, 62, 23}},
    };
    for (const Button& b : buttons) {
        auto* button = qobject_cast<QAbstractButton*>(display_->ControlWidget(frame_->Id(), b.field));
        ASSERT_NE(button, nullptr) << b.field;
        EXPECT_EQ(button->text().toStdString(), b.text);
        EXPECT_EQ(button->geometry(), du::ToPixels(b.rect)) << b.field;
        EXPECT_EQ(button->font().family(), "Arial");
        EXPECT_TRUE(button->font().bold());
    }

    // A click on "1" arrives in the frame's accepted hook, which starts page 1.
    mci::ClearSentCommands();
    qobject_cast<QAbstractButton*>(display_->ControlWidget(frame_->Id(), -10))->click();
    WindowPtr page;
    ASSERT_TRUE(PumpUntil([&] { return (page = openWindow("ardwenbk$ARDWN016")) != nullptr; }));
    ASSERT_TRUE(PumpUntil([] { return mci::SentCommands().size() >= 4; }));
    EXPECT_EQ(mci::SentCommands().back(), "play Mp3");
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(display_->WindowWidget(page->Id())), nullptr);
}

// Page 2 of book A: a red lyric line over the picture, and the page keeping its
// proportions when the user makes it twice as large.
TEST_F(QtBook, PageDrawsItsLinesOverThePictureAndScalesWithTheWindow)
{
    qobject_cast<QAbstractButton*>(display_->ControlWidget(frame_->Id(), -11))->click();
    WindowPtr page;
    ASSERT_TRUE(PumpUntil([&] { return (page = openWindow("ardwenbk$ARDWN017")) != nullptr; }));
    const int id = page->Id();
    QWidget* picture = display_->ControlWidget(id, 5);
    QWidget* line = display_->ControlWidget(id, 3);
    QWidget* next = display_->ControlWidget(id, 6);
    ASSERT_TRUE(picture && line && next);
    ASSERT_TRUE(PumpUntil([&] { return line->isVisible() && picture->isVisible(); }));

    // The picture fills the window; the line is drawn in red over it.
    QWidget* contents = display_->WindowContents(id);
    const QImage grab = contents->grab().toImage();
    const QPoint pictureCentre = picture->mapTo(contents, picture->rect().center());
    const QColor pictureColour = grab.pixelColor(pictureCentre);
    EXPECT_NE(pictureColour, QColor(Qt::white));
    int redPixels = 0;
    const QRect lineRect(line->mapTo(contents, QPoint(0, 0)), line->size());
    for (int y = lineRect.top(); y <= lineRect.bottom(); ++y)
        for (int x = lineRect.left(); x <= lineRect.right(); ++x) {
            const QColor c = grab.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++redPixels;
        }
    EXPECT_GT(redPixels, 20);

    const QRect nextAtDesign = next->geometry();
    auto* sub = qobject_cast<QMdiSubWindow*>(display_->WindowWidget(id));
    ASSERT_NE(sub, nullptr);
    const QSize designed = contents->size();
    sub->resize(sub->size() + designed);  // the contents become twice as large
    ASSERT_TRUE(PumpUntil([&] {
        const QRect r = next->geometry();
        return std::abs(r.x() - 2 * nextAtDesign.x()) <= 3 && std::abs(r.width() - 2 * nextAtDesign.width()) <= 3;
    })) << next->geometry().x() << " vs " << nextAtDesign.x();
    sub->resize(sub->size() - designed);
    ASSERT_TRUE(PumpUntil([&] { return next->geometry() == nextAtDesign; }));
}

namespace {
class QtBookB : public QtBook {
protected:
    const book::BookContent& Content() const override { return book::BookB(); }
};
}  // namespace

// Book B's closing page: its lines in white on the dark-blue window, and no picture.
TEST_F(QtBookB, ClosingPageShowsWhiteLinesOnDarkBlue)
{
    qobject_cast<QAbstractButton*>(display_->ControlWidget(frame_->Id(), -17))->click();
    WindowPtr page;
    ASSERT_TRUE(PumpUntil([&] { return (page = openWindow("Bellmoorbk$BELMR051")) != nullptr; }));
    QWidget* contents = display_->WindowContents(page->Id());
    QWidget* line = display_->ControlWidget(page->Id(), 2);
    ASSERT_TRUE(contents && line);
    ASSERT_TRUE(PumpUntil([&] { return line->isVisible(); }));
    for (const ControlState& c : page->Controls())
        EXPECT_NE(c.kind, ControlKind::Picture);
    const QImage grab = contents->grab().toImage();
    const QRect lineRect(line->mapTo(contents, QPoint(0, 0)), line->size());
    int white = 0, darkBlue = 0;
    for (int y = lineRect.top(); y <= lineRect.bottom(); ++y)
        for (int x = lineRect.left(); x <= lineRect.right(); ++x) {
            const QColor c = grab.pixelColor(x, y);
            if (c.red() > 230 && c.green() > 230 && c.blue() > 230)
                ++white;
            if (c == QColor(0x00, 0x40, 0x80))  // 0x00804000 as blue-green-red
                ++darkBlue;
        }
    EXPECT_GT(white, 20);
    EXPECT_GT(darkBlue, 20);
}
