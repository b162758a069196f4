#pragma once
// Whole-file reads and crash-safe whole-file writes for the small settings files.
// A settings file belongs to the user: a failed write must never leave it empty or
// half written, so every write goes to a temporary file that replaces the old one
// in one rename.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class ReadStatus {
    Ok,       // the file's bytes are in the output
    Missing,  // no file of that name (a new file may be made)
    Failed,   // there is something, but it cannot be read: leave it alone
};

// Reads a regular file of at most `limit` bytes. A folder, a device, a pipe or a
// larger file counts as Failed; the caller must then not overwrite it.
// The functions here that can fail put a reason for the user into `failure` when
// they do ("Permission denied", "Is a directory", ...).
ReadStatus ReadWholeFile(const std::string& path, std::string& bytes, std::size_t limit,
                         std::string* failure = nullptr);

// Replaces the file's contents with `bytes`: temp file beside it, flushed to disk,
// renamed over it. A symbolic link is followed, so the link stays a link. An
// existing file keeps its permission bits; a file we may not write (read-only)
// is left as it is and the call fails. Returns false on any failure, in which case
// the old file is untouched and no temporary file is left behind.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* failure = nullptr);

// WriteFileAtomically in its three steps, for a writer that must not wait on the disk
// where it decides to write: Begin() checks that the file may be replaced and makes
// the temporary file (quick); Write() fills and flushes it (the slow part, which may
// run on another thread); Commit() renames it over the file. A replacement that is
// not committed removes its temporary file when it goes.
class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(FileReplacement&& other) noexcept;
    FileReplacement& operator=(FileReplacement&& other) noexcept;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False when the file cannot be replaced (see WriteFileAtomically).
    bool Begin(const std::string& path);
    bool Write(std::string_view bytes);
    bool Commit();
    // Gives the replacement up: the temporary file goes, the file stays as it is.
    void Discard();
    // Why the last step failed, for the user.
    const std::string& Failure() const { return failure_; }

private:
    bool fail(std::string reason);

    std::string target_;
    std::string temp_;
    int fd_ = -1;
    unsigned mode_ = 0;
    bool written_ = false;
    std::string failure_;
};

// Makes a folder and its missing parents (0700 for new ones, as the settings of
// one user are nobody else's business). True when it exists afterwards.
bool MakeFolders(const std::string& path, std::string* failure = nullptr);

// The folder part and the file part of a path ("a/b" -> "a", "b"; "b" -> ".", "b").
std::string FolderOf(const std::string& path);

// An absolute form of a path, against the current folder; empty on failure.
std::string AbsolutePath(const std::string& path);

}  // namespace platform
