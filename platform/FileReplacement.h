#pragma once
// A file's new content, written into a new file beside it that is renamed over it once whole and
// on disk, so that a crash leaves the old file or the new one, never a mix. Where the system makes
// files without a name (and /proc is mounted to name them), it has none while it is written, and
// a writer killed meanwhile leaves nothing; it is then named ".NAME.new-PID-N" for the rename,
// held by its writer (HeldTempFile), so that one a killed writer left is removed by the next
// replacement of that file.
#include <optional>
#include <string>
#include <sys/types.h>

namespace platform {

class TFileReplacement {
public:
    TFileReplacement() = default;
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;
    // Removes the new file unless Commit succeeded.
    ~TFileReplacement();

    // Makes the new file for Target (a name as the operating system takes it: the file the
    // rename replaces, RenameTarget), with the permissions Mode or, without, those a new file
    // gets. False with errno set when it cannot be made (EACCES in a folder that takes no new
    // file).
    bool Create(const std::string& target, std::optional<mode_t> mode);

    // The new file, open for writing.
    int Handle() const { return file_; }

    // Puts the new file on disk and renames it over the target.
    bool Commit();

private:
    bool Name();

    int file_ = -1;
    std::string target_;
    std::string name_; // empty while the new file has no name
};

} // namespace platform
