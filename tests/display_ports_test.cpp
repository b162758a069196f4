// Which ports a display hands out: the Qt display the ones its program gave it, made
// with the display's own Qt side, and null ones for the rest; the null display its
// own null ports, or a port a test put in their place. Every report, the document
// browser and the file dialog reach the screen only through these.

#include "platform/contract/NullDisplay.h"
#include "platform/display/QtDisplay.h"
#include "platform/runtime/Runtime.h"
#include "support/QtTestLoop.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

class AnsweringPreview : public PreviewPort {
public:
    explicit AnsweringPreview(int answer) : answer_(answer) {}
    int ShowPreview(const PreviewRequest&) override { return answer_; }

private:
    int answer_;
};

class FailingPrinter : public PrinterPort {
public:
    PrintResult Print(const std::vector<ReportPage>&, const std::string&) override
    {
        PrintResult r;
        r.ran = true;
        r.error = "jammed";
        return r;
    }
};

PreviewRequest sheet(const std::string& report)
{
    PreviewRequest r;
    r.report = report;
    r.pages.resize(2);
    return r;
}

TEST(DisplayPorts, QtDisplayHandsOutTheGivenPortsAndNullOnesForTheRest)
{
    std::vector<QtScreen*> madeWith;
    ScreenPorts ports;
    ports.previews = [&](QtScreen& screen) {
        madeWith.push_back(&screen);
        return std::make_unique<AnsweringPreview>(preview::Print);
    };
    {
        QtDisplay display(ports);
        ASSERT_EQ(madeWith.size(), 1u) << "made once, with the display";
        EXPECT_EQ(madeWith[0], static_cast<QtScreen*>(&display));
        EXPECT_EQ(display.Previews().ShowPreview(sheet("a$A1")), preview::Print);
        // Left out: the null printer takes the job without a word, and no browser
        // gets a widget.
        const PrintResult printed = display.Printer().Print({}, "a$A1");
        EXPECT_TRUE(printed.ran);
        EXPECT_TRUE(printed.printed);
        EXPECT_TRUE(printed.file.empty());
        EXPECT_FALSE(display.Browsers().Create(1, 1, 1, Rect{0, 0, 10, 10}));
    }
    QtDisplay bare;
    EXPECT_EQ(bare.Previews().ShowPreview(sheet("a$A1")), preview::Exit);
    EXPECT_EQ(madeWith.size(), 1u);
}

TEST(DisplayPorts, NullDisplayRecordsOnItsOwnPortsUntilATestPutsOthersInPlace)
{
    NullDisplay display;
    display.OwnPreviews().SetAnswer([](const PreviewRequest& r) {
        return r.report == "a$A1" ? preview::Print : preview::Exit;
    });
    EXPECT_EQ(display.Previews().ShowPreview(sheet("a$A1")), preview::Print);
    EXPECT_EQ(display.Previews().ShowPreview(sheet("a$A2")), preview::Exit);
    EXPECT_TRUE(display.Printer().Print(std::vector<ReportPage>(3), "a$A1").printed);

    AnsweringPreview exits(preview::Exit);
    FailingPrinter jammed;
    display.UsePreviews(&exits);
    display.UsePrinter(&jammed);
    EXPECT_EQ(display.Previews().ShowPreview(sheet("a$A1")), preview::Exit);
    EXPECT_EQ(display.Printer().Print({}, "a$A2").error, "jammed");
    display.UsePreviews(nullptr);
    display.UsePrinter(nullptr);
    EXPECT_EQ(display.Previews().ShowPreview(sheet("a$A1")), preview::Print);

    // Only what reached its own ports was recorded there.
    const std::vector<PreviewRequest> shown = display.OwnPreviews().Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].report, "a$A2");
    const std::vector<NullPrinter::Job> jobs = display.OwnPrinter().Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].document, "a$A1");
    EXPECT_EQ(jobs[0].pages.size(), 3u);
}

// The file dialog on the null display: the test's answer, else nobody picks.
TEST(DisplayPorts, NullDisplayFileDialogAnswersWhatTheTestInstalled)
{
    NullDisplay display;
    FileDialogRequest request;
    request.title = "Choose";
    EXPECT_EQ(display.ChooseFile(request), std::nullopt);
    display.SetFileDialogAnswer([](const FileDialogRequest& r) { return "/picked/" + r.title; });
    EXPECT_EQ(display.ChooseFile(request), std::optional<std::string>("/picked/Choose"));
}

}  // namespace
