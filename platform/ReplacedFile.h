#pragma once
// Which file a replacement by rename reaches, and whether an open file still is the one a name
// gives: a rename puts a new file under the name and leaves the open one without it.
#include <string>
#include <sys/stat.h>

namespace platform {

// The file that a rename over Native (a name as the operating system takes it) replaces: through
// symbolic links, however many and relative ones read from their link's folder, the name the
// last one holds, whether a file is there or not. Absolute, its folder's links resolved, where
// that folder exists; else the name reached. Empty when more links follow one another than the
// system follows in one name: nothing may be replaced through them.
std::string RenameTarget(const std::string& native);

// The folder of the name Native: "." without one, "/" for a name at the root.
std::string NativeFolderOf(const std::string& native);

// Whether File (open) still is the file named Native, itself and not through a link.
bool StillNamed(int file, const std::string& native);

// Whether a rename over Target (a RenameTarget), the file Replaced, is refused: in a folder with
// the sticky bit only the owner of a file or of the folder may rename over it; root may always.
bool RenameOverRefused(const std::string& target, const struct stat& replaced);

} // namespace platform
