#pragma once
// The errors the framework would raise: failed file input or output, and text that is no number.
#include <stdexcept>
#include <string>

namespace platform {

// What a failed file operation was doing, and why it failed, for the player to be told
// (FileFailure.h words them).
enum class TFileAction { Read, Write };
enum class TFileFault { NotPlainFile, AccessDenied, TooLarge, DiskFull, NotFound, InUse, Other };

class EInOutError : public std::runtime_error {
public:
    // A failure said as Message stands.
    using std::runtime_error::runtime_error;
    // A failure of a file: Message for the developer, the rest for the player.
    EInOutError(const std::string& message, TFileAction action, std::string path, TFileFault fault)
        : std::runtime_error(message), NamesFile(true), Action(action), Path(std::move(path)), Fault(fault)
    {
    }

    bool NamesFile = false;
    TFileAction Action = TFileAction::Read;
    std::string Path;
    TFileFault Fault = TFileFault::Other;
};

class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
