// The closing page of each book: the whole song, "The End" back to page 1, and the
// hidden "Play Sound" button of books A and B.

#include "book/BookProgram.h"
#include "book/Content.h"
#include "book/Globals.h"
#include "book/Page.h"
#include "platform/os/Mci.h"
#include "platform/runtime/Runtime.h"
#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::ProgramHarness;

namespace {

std::vector<std::string> playCommands(const std::string& song)
{
    return {"stop Mp3", "close Mp3", "open mpegvideo!" + song + " alias Mp3", "play Mp3"};
}

const book::PageEntry& page(const book::BookContent& b, const std::string& procedure)
{
    for (const book::PageEntry& p : b.pages)
        if (p.procedure == procedure)
            return p;
    ADD_FAILURE() << "no page " << procedure;
    return b.pages.front();
}

struct Closing {
    const book::BookContent* book;
    const char* procedure;
    int theEnd;
    int play;
    int sound;  // 0: none
    const char* song;
};

const Closing kClosing[] = {
    {&book::BookA(), "Song", 2, 3, 4, "ardwSong.mp3"},
    {&book::BookB(), "Song", 10, 11, 12, "BelmSong.mp3"},
    {&book::BookC(), "Page8", 9, 10, 0, "Cinsong.mp3"},
    {&book::BookD(), "Page8", 9, 10, 0, "Doveson.mp3"},
};

std::size_t sent()
{
    return mci::SentCommands().size();
}

}  // namespace

TEST(ClosingPage, PlaysTheWholeSongAndLeadsBackToPageOne)
{
    for (const Closing& c : kClosing) {
        SCOPED_TRACE(c.book->program);
        ProgramHarness h;
        mci::UseRecordingDevice(true);
        h.Run([&c] { return book::BookEntry(*c.book); });
        WindowPtr frame = h.WaitForWindow(c.book->frame.label);
        ASSERT_NE(frame, nullptr);
        const book::PageEntry& closing = page(*c.book, c.procedure);
        const book::PageEntry& page1 = page(*c.book, "Page1");
        EXPECT_EQ(closing.nextField, c.theEnd);
        EXPECT_EQ(closing.playField, c.play);
        EXPECT_EQ(closing.soundField, c.sound);

        // A fragment plays; the frame's music-note button opens the closing page.
        rt::Start("Page1", platform::kProcedureStack);
        ASSERT_TRUE(h.WaitUntil([] { return sent() >= 4; }));
        mci::ClearSentCommands();
        h.Press(frame, -17);
        ASSERT_TRUE(h.WaitForCount(closing.layout.label, 1));
        WindowPtr w = h.OpenWindows(closing.layout.label).front();
        ASSERT_TRUE(h.WaitUntil([] { return sent() >= 4; }));
        EXPECT_EQ(mci::SentCommands(), playCommands(c.song));
        EXPECT_EQ(mci::RecordedNowPlaying(), c.song);
        EXPECT_EQ(w->Control(c.theEnd).text, "The End");
        if (c.sound) {
            EXPECT_TRUE(w->Control(c.sound).hidden);
        }

        // Play starts it again; other controls do nothing.
        mci::ClearSentCommands();
        for (int field : {1, 2, 99})
            if (field != c.theEnd && field != c.play)
                rt::Post(event::Accepted, field, w);
        h.Press(w, c.play);
        ASSERT_TRUE(h.WaitUntil([] { return sent() >= 4; }));
        EXPECT_EQ(mci::SentCommands(), playCommands(c.song));

        // "The End" three times: three more page-1 windows, each replacing the song.
        const std::size_t ones = h.OpenWindows(page1.layout.label).size();
        mci::ClearSentCommands();
        for (int i = 0; i < 3; ++i)
            h.Press(w, c.theEnd);
        ASSERT_TRUE(h.WaitForCount(page1.layout.label, ones + 3));
        ASSERT_TRUE(h.WaitUntil([] { return sent() >= 12; }));
        EXPECT_EQ(mci::RecordedNowPlaying(), page1.song);
        EXPECT_TRUE(w->IsOpen());

        // Closing the closing page sends nothing.
        mci::ClearSentCommands();
        h.Close(w);
        ASSERT_TRUE(h.WaitForCount(closing.layout.label, 0));
        EXPECT_TRUE(mci::SentCommands().empty());

        h.Close(frame);
        ASSERT_TRUE(h.WaitForExit());
        EXPECT_EQ(h.ExitCode(), 0);
        mci::UseRecordingDevice(false);
    }
}

TEST(ClosingPage, MissingWholeSongGivesSilenceAndNoMessage)
{
    ProgramHarness h;
    mci::UseRecordingDevice(true);
    h.Run([] { return book::BookEntry(book::BookB()); });
    WindowPtr frame = h.WaitForWindow(book::BookB().frame.label);
    ASSERT_NE(frame, nullptr);
    rt::Start("Page3", platform::kProcedureStack);
    ASSERT_TRUE(h.WaitUntil([] { return !mci::RecordedNowPlaying().empty(); }));
    mci::SetUnplayableFiles({"BelmSong.mp3"});
    mci::ClearSentCommands();
    rt::Start("Song", platform::kProcedureStack);
    ASSERT_TRUE(h.WaitUntil([] { return sent() >= 4; }));
    EXPECT_EQ(mci::RecordedNowPlaying(), "");
    EXPECT_TRUE(h.Display().Messages().empty());
    h.Close(frame);
    ASSERT_TRUE(h.WaitForExit());
    mci::UseRecordingDevice(false);
}

// The hidden "Play Sound" button cannot be pressed; were its event to arrive, it would
// play the short sound through the page's second viewer, on the same alias.
TEST(ClosingPage, HiddenPlaySoundBranch)
{
    ProgramHarness h;
    mci::UseRecordingDevice(true);
    h.Run([] { return book::BookEntry(book::BookA()); });
    ASSERT_NE(h.WaitForWindow(book::BookA().frame.label), nullptr);
    rt::Start("Song", platform::kProcedureStack);
    ASSERT_TRUE(h.WaitForCount("ardwenbk$ARDWN051", 1));
    WindowPtr w = h.OpenWindows("ardwenbk$ARDWN051").front();
    ASSERT_TRUE(h.WaitUntil([] { return sent() >= 4; }));

    mci::ClearSentCommands();
    h.Press(w, 4);      // a user's press: the button is hidden
    h.Press(w, 3);      // handled after anything the press above would have queued
    ASSERT_TRUE(h.WaitUntil([] { return sent() >= 4; }));
    EXPECT_EQ(mci::SentCommands(), playCommands("ardwSong.mp3"));

    mci::ClearSentCommands();
    rt::Post(event::Accepted, 4, w);
    ASSERT_TRUE(h.WaitUntil([] { return sent() >= 4; }));
    EXPECT_EQ(mci::SentCommands(), playCommands("Kitten.mp3"));

    for (const WindowPtr& x : rt::Windows())
        if (x->Layout().kind == WindowKind::AppFrame)
            h.Close(x);
    ASSERT_TRUE(h.WaitForExit());
    mci::UseRecordingDevice(false);
}
