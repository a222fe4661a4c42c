#pragma once
// Temporary files beside the file they are written for, each locked (flock) by its writer for as
// long as the writer runs. The kernel frees the lock however the writer ends, so a file that no
// one holds was left by a writer that was killed, and the next writer for the same file removes
// it; a running writer's file is never removed, whatever process numbers the system reuses.
#include <string>
#include <sys/types.h>

namespace platform {

// The start of the names of the temporary files for the file named FileName (its name alone):
// hidden, named after that file and then Kind (".new-"), before a writer's own numbers. Cut short
// where a longer name would leave no room for those numbers in the longest name the system takes.
std::string TempFilePrefix(const std::string& fileName, const std::string& kind);

// Makes the new file Native (a name as the operating system takes it) with the permissions Mode
// (less the umask), open for writing and held. -1 with errno set when it is not made, EEXIST when
// the name is taken.
int CreateHeldTempFile(const std::string& native, mode_t mode);

// Holds File, open and not named yet, so that it is held from the moment it is given a name. False
// only when another holds it already.
bool HoldTempFile(int file);

// Removes the files of Folder named Prefix then a writer's numbers ("PID-N") that no writer holds.
void RemoveUnheldTempFiles(const std::string& folder, const std::string& prefix);

} // namespace platform
