// The page family on the null display with the recording media device: what each page
// shows and plays, Play, Next, and many pages at once.

#include "book/BookProgram.h"
#include "book/Content.h"
#include "book/Globals.h"
#include "platform/os/Mci.h"
#include "platform/runtime/Runtime.h"
#include "support/OsFixtures.h"
#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::ProgramHarness;

namespace {

std::vector<std::string> playCommands(const std::string& song)
{
    return {"stop Mp3", "close Mp3", "open mpegvideo!" + song + " alias Mp3", "play Mp3"};
}

bool hasCommands(std::size_t n)
{
    return mci::SentCommands().size() >= n;
}

const book::PageEntry* findPage(const book::BookContent& content, const std::string& procedure)
{
    for (const book::PageEntry& p : content.pages)
        if (p.procedure == procedure)
            return &p;
    return nullptr;
}

// A running book program whose frame is open; closes it at the end.
class RunningBook {
public:
    explicit RunningBook(const book::BookContent& content) : content_(content)
    {
        mci::UseRecordingDevice(true);
        h_.Run([&content] { return book::BookEntry(content); });
        frame_ = h_.WaitForWindow(content.frame.label);
    }
    ~RunningBook()
    {
        if (frame_)
            h_.Close(frame_);
        EXPECT_TRUE(h_.WaitForExit());
        EXPECT_EQ(h_.ExitCode(), 0);
        mci::UseRecordingDevice(false);
    }
    ProgramHarness& H() { return h_; }
    const WindowPtr& Frame() const { return frame_; }
    const book::BookContent& Content() const { return content_; }

    // Opens `procedure` as the frame's buttons do and waits for its window and its play.
    WindowPtr Open(const book::PageEntry& page)
    {
        const std::size_t before = h_.OpenWindows(page.layout.label).size();
        mci::ClearSentCommands();
        EXPECT_NE(rt::Start(page.procedure, platform::kProcedureStack), 0);
        EXPECT_TRUE(h_.WaitForCount(page.layout.label, before + 1));
        EXPECT_TRUE(h_.WaitUntil([] { return hasCommands(4); }));
        auto open = h_.OpenWindows(page.layout.label);
        return open.empty() ? nullptr : open.back();
    }

private:
    const book::BookContent& content_;
    ProgramHarness h_;
    WindowPtr frame_;
};

const book::BookContent* const kBooks[] = {&book::BookA(), &book::BookB(), &book::BookC(), &book::BookD()};

}  // namespace

// Every page of every book: its window, its controls, and its song played with no click.
TEST(Page, EveryPageOpensAndPlaysItsSong)
{
    for (const book::BookContent* content : kBooks) {
        RunningBook b(*content);
        ASSERT_NE(b.Frame(), nullptr);
        for (const book::PageEntry& page : content->pages) {
            SCOPED_TRACE(content->program + " " + page.procedure);
            WindowPtr w = b.Open(page);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->Caption(), "Tamberlyn");
            EXPECT_EQ(w->Layout().kind, WindowKind::MdiChild);
            EXPECT_EQ(w->Layout().rect.w, 317);
            EXPECT_EQ(w->Layout().rect.h, 208);
            EXPECT_EQ(w->Control(1).useName, "?BUTTON6");
            EXPECT_TRUE(w->Control(1).hidden);
            EXPECT_EQ(w->Control(page.nextField).useName, "?NEXT");
            EXPECT_EQ(w->Control(page.playField).useName, "?FEHIDDENLOAD");
            EXPECT_EQ(mci::SentCommands(), playCommands(page.song));
            b.H().Close(w);
            ASSERT_TRUE(b.H().WaitForCount(page.layout.label, 0));
        }
    }
}

TEST(Page, PlayRestartsAndAnotherPagesPlayReplacesIt)
{
    RunningBook b(book::BookA());
    const book::PageEntry& p1 = *findPage(b.Content(), "Page1");
    const book::PageEntry& p2 = *findPage(b.Content(), "Page2");
    WindowPtr w1 = b.Open(p1);
    ASSERT_NE(w1, nullptr);
    EXPECT_EQ(mci::RecordedNowPlaying(), "Ardw1.mp3");

    mci::ClearSentCommands();
    b.H().Press(w1, p1.playField);
    ASSERT_TRUE(b.H().WaitUntil([] { return hasCommands(4); }));
    EXPECT_EQ(mci::SentCommands(), playCommands("Ardw1.mp3"));

    WindowPtr w2 = b.Open(p2);
    ASSERT_NE(w2, nullptr);
    EXPECT_EQ(mci::RecordedNowPlaying(), "Ardw2.mp3");
    EXPECT_TRUE(w1->IsOpen());

    // Closing a page sends nothing: its song plays on.
    mci::ClearSentCommands();
    b.H().Close(w2);
    ASSERT_TRUE(b.H().WaitForCount(p2.layout.label, 0));
    EXPECT_TRUE(mci::SentCommands().empty());
    EXPECT_EQ(mci::RecordedNowPlaying(), "Ardw2.mp3");
}

TEST(Page, NextOpensTheNextPageOnANewThreadAndStaysOpen)
{
    RunningBook b(book::BookC());
    const book::PageEntry& p1 = *findPage(b.Content(), "Page1");
    const book::PageEntry& p2 = *findPage(b.Content(), "Page2");
    WindowPtr w1 = b.Open(p1);
    ASSERT_NE(w1, nullptr);
    mci::ClearSentCommands();
    b.H().Press(w1, p1.nextField);
    b.H().Press(w1, p1.nextField);
    ASSERT_TRUE(b.H().WaitForCount(p2.layout.label, 2));
    ASSERT_TRUE(b.H().WaitUntil([] { return hasCommands(8); }));
    auto twos = b.H().OpenWindows(p2.layout.label);
    EXPECT_NE(twos[0]->Owner(), twos[1]->Owner());
    EXPECT_NE(twos[0]->Owner(), w1->Owner());
    EXPECT_TRUE(w1->IsOpen());
    EXPECT_EQ(mci::RecordedNowPlaying(), p2.song);
}

// Page 7's Play field is lower than its Next field; both still work. Field 1 and any
// other field do nothing.
TEST(Page, BothButtonsWorkWhateverTheirOrderAndOtherFieldsDoNothing)
{
    for (const book::BookContent* content : kBooks) {
        SCOPED_TRACE(content->program);
        RunningBook b(*content);
        const book::PageEntry& p7 = *findPage(*content, "Page7");
        EXPECT_LT(p7.playField, p7.nextField);
        WindowPtr w = b.Open(p7);
        ASSERT_NE(w, nullptr);

        mci::ClearSentCommands();
        for (int field : {1, 2, 99})
            rt::Post(event::Accepted, field, w);
        b.H().Press(w, p7.playField);
        ASSERT_TRUE(b.H().WaitUntil([] { return hasCommands(4); }));
        EXPECT_EQ(mci::SentCommands(), playCommands(p7.song));

        const book::PageEntry& next = *findPage(*content, p7.next);
        b.H().Press(w, p7.nextField);
        EXPECT_TRUE(b.H().WaitForCount(next.layout.label, 1));
    }
}

TEST(Page, HiddenPlayStillPlaysOnOpening)
{
    RunningBook b(book::BookA());
    const book::PageEntry& p9 = *findPage(b.Content(), "Page9");
    WindowPtr w = b.Open(p9);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Control(p9.playField).hidden);
    EXPECT_EQ(mci::SentCommands(), playCommands("Ardw9.mp3"));
    // A user cannot press the hidden buttons; Next, pressed after them, is handled
    // after anything they would have queued, so only the closing page's play follows.
    const book::PageEntry& song = *findPage(b.Content(), p9.next);
    mci::ClearSentCommands();
    b.H().Press(w, p9.playField);
    b.H().Press(w, 1);
    b.H().Press(w, p9.nextField);
    ASSERT_TRUE(b.H().WaitUntil([] { return hasCommands(4); }));
    EXPECT_EQ(mci::SentCommands(), playCommands(song.song));
}

TEST(Page, UnplayableSongGivesSilenceAndNoMessage)
{
    RunningBook b(book::BookB());
    const book::PageEntry& p1 = *findPage(b.Content(), "Page1");
    const book::PageEntry& p2 = *findPage(b.Content(), "Page2");
    WindowPtr w1 = b.Open(p1);
    ASSERT_NE(w1, nullptr);
    mci::SetUnplayableFiles({p2.song});
    WindowPtr w2 = b.Open(p2);
    ASSERT_NE(w2, nullptr);
    EXPECT_EQ(mci::RecordedNowPlaying(), "");
    EXPECT_TRUE(b.H().Display().Messages().empty());
    // The page keeps working.
    mci::SetUnplayableFiles({});
    mci::ClearSentCommands();
    b.H().Press(w2, p2.playField);
    ASSERT_TRUE(b.H().WaitUntil([] { return hasCommands(4); }));
    EXPECT_EQ(mci::RecordedNowPlaying(), p2.song);
}

// A page names its song as the publisher's disc did; the song folder copied to Linux
// may spell it otherwise. The page still plays the file that is there.
TEST(Page, SongIsFoundInAnyLetterCase)
{
    const struct {
        const book::BookContent* content;
        const char* procedure;
        const char* onDisk;
    } rows[] = {
        {&book::BookA(), "Page1", "ARDW1.MP3"},  // a disc's capitals
        {&book::BookB(), "Page2", "Belm2.mp3"},  // the page asks for "BElm2.mp3"
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.onDisk);
        RunningBook b(*row.content);
        const book::PageEntry& page = *findPage(b.Content(), row.procedure);
        ASSERT_NE(page.song, row.onDisk);
        ostest::WriteFile((b.H().Folder() / row.onDisk).string(), "sound");
        WindowPtr w = b.Open(page);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(mci::SentCommands(), playCommands(page.song)) << "the command names the song as the page does";
        EXPECT_EQ(mci::RecordedNowPlaying(), row.onDisk);
    }
}

// Thirty pages on thirty threads press Play at once; then the frame closes them all.
TEST(Page, ThirtyPagesPlayingAtOnceThenFrameCloses)
{
    RunningBook b(book::BookD());
    std::vector<const book::PageEntry*> lyric;
    for (const book::PageEntry& p : b.Content().pages)
        lyric.push_back(&p);
    std::vector<WindowPtr> windows;
    for (int i = 0; i < 30; ++i)
        rt::Start(lyric[static_cast<std::size_t>(i) % lyric.size()]->procedure, platform::kProcedureStack);
    ASSERT_TRUE(b.H().WaitUntil([&] {
        std::size_t n = 0;
        for (const book::PageEntry* p : lyric)
            n += b.H().OpenWindows(p->layout.label).size();
        return n == 30;
    }));
    for (const book::PageEntry* p : lyric)
        for (const WindowPtr& w : b.H().OpenWindows(p->layout.label))
            windows.push_back(w);
    for (const WindowPtr& w : windows)
        b.H().Press(w, w->FieldOf("?FEHIDDENLOAD"));
    // The frame's close (in the destructor) must end all thirty and join them.
}
