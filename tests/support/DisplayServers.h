#pragma once
// Real display servers for the tests that run the programs as a desktop starts them:
// an X server of the test's own (Xvfb), and finding a server's program on PATH. A
// test skips, saying so, when its server is not installed (scripts/install-deps
// installs them).

#include "support/OsFixtures.h"
#include "support/Subprocess.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// How long a display server may take to come up or to go.
inline constexpr std::chrono::seconds kServerWithin{30};

// The full path of `name` on PATH; "" when it is not installed.
inline std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/bin:/bin";
    std::string::size_type start = 0;
    while (start <= folders.size()) {
        auto end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return "";
}

// Ends a display server as its owner would (a killed X server leaves its lock behind).
inline void EndServer(Subprocess& server)
{
    server.Signal(SIGTERM);
    server.WaitForExit(kServerWithin);
}

// A new Xvfb on a display number it chooses itself (no race with another server),
// ready once it has written that number. Several can start at once: Display() waits.
class Xvfb {
public:
    explicit Xvfb(const std::vector<std::string>& extra = {})
    {
        const std::string xvfb = FindProgram("Xvfb");
        if (xvfb.empty())
            return;
        Subprocess::Options options;
        options.argv = {xvfb, "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"};
        options.argv.insert(options.argv.end(), extra.begin(), extra.end());
        options.outputFolder = output_.Path();
        server_ = std::make_unique<Subprocess>(options);
    }
    ~Xvfb()
    {
        if (server_)
            EndServer(*server_);
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool Installed() const { return server_ != nullptr; }
    // Its display name once it is ready; "" when it did not start.
    const std::string& Display()
    {
        const auto isNumber = [](const std::string& line) {
            return !line.empty() && line.find_first_not_of("0123456789") == std::string::npos;
        };
        if (display_.empty() && server_)
            if (const auto number = server_->WaitForLineWhere(isNumber, kServerWithin))
                display_ = ":" + *number;
        return display_;
    }
    std::string Errors() const { return server_ ? server_->Errors() : ""; }

private:
    ostest::TempDir output_;
    std::unique_ptr<Subprocess> server_;
    std::string display_;
};

}  // namespace testsupport

// In a test that runs the programs on a real display server, which the plain build
// does: a sanitized program there may never end (see kRealDisplayUnderSanitizers).
#ifdef __SANITIZE_THREAD__
#define SKIP_ON_A_REAL_DISPLAY_UNDER_SANITIZERS() GTEST_SKIP() << testsupport::kRealDisplayUnderThreadSanitizer
#elif defined(QUILLERY_SANITIZED)
#define SKIP_ON_A_REAL_DISPLAY_UNDER_SANITIZERS() GTEST_SKIP() << testsupport::kRealDisplayUnderSanitizers
#else
#define SKIP_ON_A_REAL_DISPLAY_UNDER_SANITIZERS() static_cast<void>(0)
#endif

// In a test: skips when Xvfb is not installed, fails when it does not start.
#define SKIP_WITHOUT_XVFB(server)                                                   \
    if (!(server).Installed())                                                      \
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)"; \
    ASSERT_FALSE((server).Display().empty()) << "Xvfb did not start\n" << (server).Errors()
