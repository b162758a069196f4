// Opening a link: the target of a used link, by the kind of its control; a mail
// address to the user's mail program, any other target to the desktop's opener, and
// the message when the opener fails; the mailbox text of a list link; and the
// registry reads of the two open commands.

#include "menu/Hyperlinker.h"

#include "platform/os/Registry.h"

namespace menu {

using platform::ControlKind;
namespace rt = platform::rt;

void Hyperlinker::ReadOpenCommands()
{
    // The three reads are answered by one look at the desktop's lists. Each read may
    // return at most 200 bytes; a missing or over-long value leaves its field empty,
    // since the field is emptied before the read.
    const platform::RegistryKeys keys;
    auto read = [&keys](const std::string& key, OpenCommand& field) {
        char buffer[kCommandBytes] = {};
        long size = kRegistryReadLimit;
        keys.QueryValue(key, buffer, &size);
        field = std::string_view(buffer, sizeof buffer);  // the field stops at the terminator
    };
    HYPERBROWSER.Clear();
    HYPEREMAIL.Clear();
    read(".htm", HYPERBROWSER);
    const std::string key =
        (TrimRight(HYPERBROWSER.Value()) + "\\shell\\open\\command").substr(0, kCommandBytes - 1);
    HYPERBROWSER.Clear();
    read(key, HYPERBROWSER);
    read("mailto\\shell\\open\\command", HYPEREMAIL);
}

// The link was used: its target by the kind of its control, then opened unless blank.
void Hyperlinker::activate(std::size_t position)
{
    const LinkItem item = queue()[position];
    const int control = item.CONTROL;
    const auto kind = static_cast<ControlKind>(kindOf(control));
    if (kind == ControlKind::Entry) {
        // What the user typed wins over any registered target.
        target_ = window_->Text(control);
    } else if (kind == ControlKind::List) {
        if (window_->ListColumn(control) == item.COLUMN) {
            const std::string result = GetListUrl(control, std::to_string(item.COLUMN));
            // A derived class may leave the address in LISTURL and return 0 or blank.
            target_ = (result.empty() || NumericValue(result) == 0) ? LISTURL.Value() : result;
        }
    } else {
        target_ = item.URL.IsBlank() ? window_->Text(control) : item.URL.Value();
    }
    URLTORUN = target_.Value();
    if (!URLTORUN.IsBlank())
        RunUrl(control);
}

void Hyperlinker::RunUrl(std::int32_t)
{
    const std::string text = TrimRight(URLTORUN.Value().substr(0, kRunTextLength));
    if (URLTORUN.Value().find('@') != std::string::npos) {
        // A mail address goes to the user's mail program as one argument of its
        // registered command; whether it starts is not reported.
        if (openers_.startMail)
            openers_.startMail(HYPEREMAIL.Value(), text);
        return;
    }
    if (!openers_.openAddress)
        return;
    const char* message = ShellErrorText(openers_.openAddress(text));
    if (!message)
        return;
    platform::MessageBoxRequest request;
    request.caption = kShellErrorTitle;
    request.text = std::string(message) + text;
    request.icon = platform::MessageIcon::Exclamation;
    rt::Display().MessageBox(request);
}

std::string Hyperlinker::GetListUrl(std::int32_t control, const std::string& address,
                                    std::optional<std::string> firstName, std::optional<std::string> secondName)
{
    PaddedText<kTargetSize> result;
    if (findByControl(control))
        result = BuildMailbox(address, firstName, secondName);
    LISTURL = result;
    return result.Value();
}

std::string Hyperlinker::BuildMailbox(const std::string& address, const std::optional<std::string>& firstName,
                                      const std::optional<std::string>& secondName)
{
    if (address.find('@') == std::string::npos)
        return address;
    std::string result;
    if (!firstName) {
        result = "\"" + TrimRight(address);
    } else {
        result = "\"" + TrimRight(*firstName);
        if (secondName && !TrimRight(*secondName).empty()) {
            if (TrimRight(result).size() > 1)
                result = TrimRight(result) + " " + TrimRight(*secondName);
            else
                result = TrimRight(result) + TrimRight(*secondName);
        }
    }
    result = TrimRight(result) + " <";
    result = TrimRight(result) + TrimRight(address);
    result = TrimRight(result) + ">\"";
    return result;
}

}  // namespace menu
