/*
 * Reads whole files under a size cap and replaces files through a temporary sibling that is
 * renamed into place. FileReplacement carries the state between its steps: Begin resolves a
 * symbolic link, checks the target and creates the temp file; Write fills, chmods, fsyncs and
 * closes it; Commit renames it over the target. Discard, which the destructor and a failed Commit
 * also run, unlinks any temp file still left.
 */
#include "platform/os/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

namespace platform {
namespace {

// The process umask, read without changing it (umask() itself would race with
// other threads that create files).
mode_t currentUmask()
{
    // Parses the Umask line of /proc/self/status as octal; if the file or that line cannot be read
    // it falls back to 022.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8)) & 0777;
    }
    return 022;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        // A write may store fewer bytes than asked, so the loop advances past what was written,
        // and it retries on EINTR.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Sets `failure` (when asked for) and returns false.
bool failWith(std::string* failure, std::string reason)
{
    if (failure)
        *failure = std::move(reason);
    return false;
}

std::string errnoText(int error)
{
    return std::strerror(error);
}

std::string baseName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string AbsolutePath(const std::string& path)
{
    if (path.empty())
        return {};
    if (path.front() == '/')
        return path;
    std::vector<char> buffer(PATH_MAX);
    if (!::getcwd(buffer.data(), buffer.size()))
        return {};
    std::string folder(buffer.data());
    // The slash is added only when missing, so the root folder gives "/x" rather than "//x".
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder + path;
}

ReadStatus ReadWholeFile(const std::string& path, std::string& bytes, std::size_t limit, std::string* failure)
{
    bytes.clear();
    // O_NONBLOCK so that a named pipe standing where the file should be cannot hang us.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return ReadStatus::Missing;
        failWith(failure, errnoText(errno));
        return ReadStatus::Failed;
    }
    struct stat info {};
    // A file already above the limit is refused before any byte is read; the loop below still
    // catches growth after this check.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) > limit) {
        failWith(failure, S_ISDIR(info.st_mode)   ? errnoText(EISDIR)
                          : !S_ISREG(info.st_mode) ? std::string("not a regular file")
                                                   : errnoText(EFBIG));
        ::close(fd);
        return ReadStatus::Failed;
    }
    std::string data;
    data.resize(static_cast<std::size_t>(info.st_size));
    std::size_t have = 0;
    for (;;) {
        // The buffer starts at the fstat size and grows by up to 4096 bytes to at most limit + 1,
        // one extra byte that reveals an oversized file. With limit 10 and an 8-byte file that
        // grew to 20, the buffer grows to 11, reading stops with 11 bytes, and the call fails.
        if (have == data.size()) {
            // The file may have grown since fstat; read on, within the limit.
            if (data.size() >= limit + 1)
                break;
            data.resize(std::min(limit + 1, data.size() + 4096));
        }
        const ssize_t got = ::read(fd, data.data() + have, data.size() - have);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            failWith(failure, errnoText(errno));
            ::close(fd);
            return ReadStatus::Failed;
        }
        // A zero read ends the loop, possibly before the fstat size if the file shrank; the buffer
        // is then trimmed to what was read.
        if (got == 0)
            break;
        have += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (have > limit) {
        failWith(failure, errnoText(EFBIG));
        return ReadStatus::Failed;
    }
    data.resize(have);
    bytes = std::move(data);
    return ReadStatus::Ok;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* failure)
{
    FileReplacement replacement;
    if (replacement.Begin(path) && replacement.Write(bytes) && replacement.Commit())
        return true;
    return failWith(failure, replacement.Failure());
}

FileReplacement::~FileReplacement()
{
    Discard();
}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : target_(std::move(other.target_)),
      temp_(std::exchange(other.temp_, {})),
      fd_(std::exchange(other.fd_, -1)),
      mode_(other.mode_),
      written_(other.written_),
      failure_(std::move(other.failure_))
{
}

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept
{
    if (this != &other) {
        // Any replacement this object already holds is discarded first, so its temp file does not
        // stay behind.
        Discard();
        target_ = std::move(other.target_);
        temp_ = std::exchange(other.temp_, {});
        fd_ = std::exchange(other.fd_, -1);
        mode_ = other.mode_;
        written_ = other.written_;
        failure_ = std::move(other.failure_);
    }
    return *this;
}

bool FileReplacement::fail(std::string reason)
{
    failure_ = std::move(reason);
    return false;
}

bool FileReplacement::Begin(const std::string& path)
{
    Discard();
    failure_.clear();
    if (path.empty())
        return fail(errnoText(ENOENT));
    std::string target = path;
    struct stat linkInfo {};
    // For a symbolic link the resolved target is what gets replaced, so the rename swaps the file
    // the link points to and the link itself stays.
    if (::lstat(path.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved)
            return fail(errnoText(errno));
        target = resolved;
        std::free(resolved);
    }

    // A new file gets 0666 minus the umask; an existing one keeps its own permission bits,
    // including the setuid, setgid and sticky bits that the 07777 mask keeps.
    mode_t mode = 0666 & ~currentUmask();
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            return fail(S_ISDIR(info.st_mode) ? errnoText(EISDIR) : std::string("not a regular file"));
        // A read-only settings file is the user's way of saying "leave it".
        if (::access(target.c_str(), W_OK) != 0)
            return fail(errnoText(errno));
        mode = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        return fail(errnoText(errno));
    }

    // The temp file sits in the target's own folder with a leading dot, so the later rename stays
    // within one filesystem; mkostemp replaces the six Xs with a unique suffix.
    std::string temp = FolderOf(target) + "/." + baseName(target) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(errnoText(errno));
    target_ = std::move(target);
    temp_ = std::move(temp);
    fd_ = fd;
    mode_ = mode;
    written_ = false;
    return true;
}

bool FileReplacement::Write(std::string_view bytes)
{
    if (fd_ < 0)
        return fail(failure_.empty() ? errnoText(EBADF) : failure_);
    // The mode is set on the temp file before the fsync so it already has its final bits when
    // renamed in; the descriptor is closed on success and failure alike, and an error from close
    // counts as a failed write.
    bool ok = writeAll(fd_, bytes) && ::fchmod(fd_, static_cast<mode_t>(mode_)) == 0 && ::fsync(fd_) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd_) != 0 && ok) {
        ok = false;
        error = errno;
    }
    fd_ = -1;
    written_ = ok;
    return ok || fail(errnoText(error));
}

bool FileReplacement::Commit()
{
    // Commit needs a successful Write after Begin; otherwise it reports the last reason, or EBADF
    // if there is none.
    if (temp_.empty() || !written_)
        return fail(failure_.empty() ? errnoText(EBADF) : failure_);
    if (::rename(temp_.c_str(), target_.c_str()) == 0) {
        // After the rename the temp name refers to the target, so it is cleared to keep Discard
        // from unlinking the new file.
        temp_.clear();
        return true;
    }
    const int error = errno;
    Discard();
    return fail(errnoText(error));
}

void FileReplacement::Discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temp_.empty())
        ::unlink(temp_.c_str());
    temp_.clear();
    written_ = false;
}

bool MakeFolders(const std::string& path, std::string* failure)
{
    if (path.empty())
        return failWith(failure, errnoText(ENOENT));
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) || failWith(failure, path + " is not a folder");
    const std::string parent = FolderOf(path);
    // Parents are made first by recursion, which ends at "." or "/": for "a/b/c" it makes "a",
    // then "a/b", then "a/b/c".
    if (parent != path && parent != "." && parent != "/" && !MakeFolders(parent, failure))
        return false;
    if (::mkdir(path.c_str(), 0700) == 0)
        return true;
    const int error = errno;
    // EEXIST with a folder now in place means it appeared between the stat and the mkdir, which
    // counts as success.
    if (error == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return true;
    return failWith(failure, "the folder " + path + " cannot be made: " + errnoText(error));
}

}  // namespace platform
