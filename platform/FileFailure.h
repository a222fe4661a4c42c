#pragma once
// A file that cannot be read or written is said to the player in the interface's language: what
// could not be done, the file's name as written, and why in a player's words, never the
// system's own message. Both programs word it from the same texts: the game from its language
// file (with the French texts as defaults), the utility from its French or English ones.
#include "platform/Exceptions.h"

#include <exception>
#include <string>

namespace platform {

// Windows-1252 texts, as the programs keep them.
struct TFailureTexts {
    std::string ReadFailed;  // followed by the file's name
    std::string WriteFailed; // followed by the file's name
    // Why, one sentence each.
    std::string NotPlainFile;
    std::string AccessDenied;
    std::string TooLarge;
    std::string DiskFull;
    std::string NotFound;
    std::string InUse;
    std::string Other;
};

const TFailureTexts& FrenchFailureTexts();
const TFailureTexts& EnglishFailureTexts();

// The texts the program's boxes are worded with: French until the program sets its
// interface's.
void SetFailureTexts(const TFailureTexts& texts);
const TFailureTexts& FailureTexts();

// The reason of a failed system call that set ErrorNumber.
TFileFault FaultOf(int errorNumber);

// What could not be done to Path, then, on a line of its own, why.
std::string FailureMessage(TFileAction action, const std::string& path, TFileFault fault,
                           const TFailureTexts& texts = FailureTexts());
// The box text of Error: a file's failure worded as above, any other error as it stands.
std::string FailureMessage(const std::exception& error, const TFailureTexts& texts = FailureTexts());

} // namespace platform
