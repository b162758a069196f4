#include "platform/viewerkit/DocumentAddress.h"

#include "platform/os/AsciiCase.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace platform {
namespace {

std::string lower(std::string_view text)
{
    return AsciiLower(std::string(text));
}

bool holdsWebWord(const std::string& text)
{
    const std::string l = lower(text);
    return l.find("www") != std::string::npos || l.find("http") != std::string::npos ||
           l.find("ftp") != std::string::npos;
}

// `prefix` must already be lower case, since only the head of `text` is lowered before the
// comparison.
bool startsWithNoCase(const std::string& text, std::string_view prefix)
{
    return text.size() >= prefix.size() && lower(std::string_view(text).substr(0, prefix.size())) == prefix;
}

// The end-of-file mark of a PDF stands in its last kilobyte; a file cut short
// has lost it.
constexpr std::size_t kTailBytes = 1024;

}  // namespace

std::string CompleteDocumentAddress(const std::string& path, const std::string& currentFolder)
{
    // Only trailing blanks are cut and leading ones stay; an empty or all-blank path gives npos
    // and so an empty address.
    const auto end = path.find_last_not_of(' ');
    if (end == std::string::npos)
        return {};
    std::string text = path.substr(0, end + 1);
    const bool web = holdsWebWord(text);
    if (!web && text.find_first_of("/\\") == std::string::npos) {
        std::string folder = currentFolder;
        if (folder.empty() || folder.back() != '/')
            folder += '/';
        text = folder + text;
    }
    if (web || startsWithNoCase(text, "file:"))
        return text;
    if (!text.empty() && text.front() == '/')
        text.erase(0, 1);
    return "file:///" + text;
}

DocumentTarget ResolveDocumentAddress(const std::string& address)
{
    if (address.find_first_not_of(' ') == std::string::npos)
        return {};
    if (startsWithNoCase(address, "file:")) {
        // "file:///a/b", "file://localhost/a/b" and "file:/a/b" all name /a/b.
        std::string rest = address.substr(5);
        // Erasing 11 characters drops "//localhost" but keeps its closing "/", which the next step
        // folds in with any others.
        if (startsWithNoCase(rest, "//localhost/"))
            rest.erase(0, 11);
        const auto firstKept = rest.find_first_not_of('/');
        const std::string_view kept =
            firstKept == std::string::npos ? std::string_view() : std::string_view(rest).substr(firstKept);
        // Appended rather than "/" + ...: GCC 12 at -O3 warns a false -Wrestrict there.
        rest = std::string("/").append(kept);
        return {DocumentTarget::Kind::LocalFile, rest};
    }
    // Unlike holdsWebWord, these words are checked only at the start; "www" needs no colon, so
    // "wwwnotes.pdf" counts as web.
    if (startsWithNoCase(address, "http:") || startsWithNoCase(address, "https:") ||
        startsWithNoCase(address, "ftp:") || startsWithNoCase(address, "www"))
        return {DocumentTarget::Kind::Web, address};
    // A text that only mentions one of the web words ("myftpnotes.pdf") is no web
    // address: it is looked for as a file, from the current folder.
    return {DocumentTarget::Kind::LocalFile, address};
}

DocumentKind ProbeDocument(const std::string& file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return DocumentKind::Unreadable;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size == 0)
        return DocumentKind::Unreadable;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return DocumentKind::Unreadable;
    // HTML is told by the extension alone, before any byte is read, so the content of an .html
    // file is never looked at.
    const std::string ext = lower(std::filesystem::path(file).extension().string());
    if (ext == ".htm" || ext == ".html")
        return DocumentKind::Html;
    char head[5] = {};
    in.read(head, sizeof head);
    if (in.gcount() != sizeof head || std::string_view(head, sizeof head) != "%PDF-")
        return DocumentKind::Unreadable;
    // A 700-byte file is read whole; for a 5000-byte file, the last 1024 bytes are read from
    // offset 3976.
    const std::size_t tail = std::min<std::size_t>(size, kTailBytes);
    std::string last(tail, '\0');
    in.seekg(static_cast<std::streamoff>(size - tail));
    in.read(last.data(), static_cast<std::streamsize>(tail));
    if (std::size_t(in.gcount()) != tail || last.find("%%EOF") == std::string::npos)
        return DocumentKind::Unreadable;
    return DocumentKind::Pdf;
}

}  // namespace platform
