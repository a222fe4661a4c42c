#pragma once
// What the utility writes into dictionary files and reads from them besides the engine: the
// layout of an appended entry, the checks that keep an entry within the file's format, and
// whole-file reads and replacements that never leave half a file behind.
#include "dictionary/dictionaryFiles.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace utility {

constexpr size_t MaxWordLength = 50;
constexpr size_t MaxDefinitionLength = 32760;

enum class TEntryRefusal { BracketInText, WordTooLong, DefinitionTooLong };

// Why Word and Definition (CR LF lines) could not become an entry; nothing when they can.
std::optional<TEntryRefusal> CheckNewEntry(const std::string& word, const std::string& definition);

// The lines of a memo's text (CR LF between lines): an empty last line is not a line, so an empty
// text has none.
std::vector<std::string> MemoLines(const std::string& text);

// The entry as the utility appends it: the word on a line of its own, then the definition on
// lines that begin with two blanks, the first "  [" and the last ending "]"; blank middle lines
// of a longer definition are dropped. Every line ends with CR LF.
std::string FormatNewEntry(const std::string& word, const std::string& definition);

// Bytes are appended as they are and put on disk: the file is replaced whole by its old bytes
// and the new ones, or, where that cannot be done (a folder that takes no new file), written in
// place with one write; a disk with no room for the new copy refuses the add. Throws
// platform::EInOutError when the file is gone or cannot be written; the file then holds what it
// held, so that no part of an entry is left (a reader would take the rest of the file for its
// definition).
void AppendToFile(const std::string& path, const std::string& bytes);
// Replaces the file's content by way of a temporary file renamed over it, so a failed write
// leaves the old file whole; a missing file is made. A read-only file is refused, and so is
// anything but a plain file at the name (a FIFO, a device, a folder, or a chain of links no
// opening follows to its end), which the rename would replace. Throws platform::EInOutError.
//
// Both hold the dictionary's save lock (platform::TSaveLock) from reading the file to replacing
// it, so that two utilities editing at once keep both edits, and leave its index (the one beside
// the file a link names) older than the new text before the text changes, so that the next
// opening rebuilds it while the old index still serves the words it holds. A change that is not
// written gives the index back its time: the dictionary, as it was, opens without a rebuild.
void ReplaceFileContent(const std::string& path, const std::string& bytes);

// A whole file as an editor takes it, with the state of the file read: another program that
// wrote the file since, an add included, changed its file, size or content time.
struct TEditedFile {
    std::string Bytes;
    dictionary::TFileState Stamp;
};

// Reads the file at Path whole; throws platform::EInOutError as platform::ReadWholeFile does.
TEditedFile ReadEditedFile(const std::string& path);

// Replaces the file's content as ReplaceFileContent does, unless the file at Path is no longer the
// one Loaded stamps (written by another program since it was read, or removed): then nothing is
// written and the answer is false. Without Loaded, whatever the file holds is replaced. On
// success, Saved is the stamp of the new file. Throws platform::EInOutError.
bool ReplaceEditedFile(const std::string& path, const std::string& bytes, const std::optional<dictionary::TFileState>& loaded,
                       dictionary::TFileState& saved);

} // namespace utility
