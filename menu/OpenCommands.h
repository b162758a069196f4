#pragma once
// The two open commands a link object keeps: the one of the file type registered for
// ".htm" (read and kept, never used) and the mail program's, which a mail address is
// started with. Reading them gathers the desktop's MIME-application lists and desktop
// files, which takes longer than showing a window; so a link object's set-up only
// asks for them to be read, and they are read when either field is first looked at or
// set: both in one reading, at most once per set-up. A window whose links all open
// web pages never reads them.

#include "menu/FixedText.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace menu {

constexpr std::size_t kCommandBytes = 256;  // the open-command fields (255 characters)

// The one reading both fields wait for.
class OpenCommandReading {
public:
    explicit OpenCommandReading(std::function<void()> read) : read_(std::move(read)) {}
    OpenCommandReading(const OpenCommandReading&) = delete;
    OpenCommandReading& operator=(const OpenCommandReading&) = delete;

    // The fields are read before either is next looked at or set.
    void Ask() { pending_ = true; }
    // Reads them now if that was asked for; the reading itself runs with nothing
    // pending, so it can fill the fields through their own operations.
    void Settle()
    {
        if (!pending_)
            return;
        pending_ = false;
        read_();
    }

private:
    std::function<void()> read_;
    bool pending_ = false;
};

// One open-command field: a zero-terminated text of up to 255 characters that holds
// what the reading found. Setting it after the reading replaces what was found.
class OpenCommand {
public:
    explicit OpenCommand(OpenCommandReading& reading) : reading_(reading) {}
    OpenCommand(const OpenCommand&) = delete;
    OpenCommand& operator=(const OpenCommand&) = delete;

    OpenCommand& operator=(std::string_view text)
    {
        reading_.Settle();
        text_ = text;
        return *this;
    }
    void Clear()
    {
        reading_.Settle();
        text_.Clear();
    }
    const std::string& Value() const
    {
        reading_.Settle();
        return text_.Value();
    }
    bool Empty() const { return Value().empty(); }

private:
    OpenCommandReading& reading_;
    ZText<kCommandBytes> text_;
};

}  // namespace menu
