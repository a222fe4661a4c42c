/*
 * Keeps two built-in sets of failure texts, plus a current set that starts as a copy of the French
 * one and can be replaced, and words a file failure from its action, path and fault. FaultOf sorts
 * an errno value into a TFileFault. FailureMessage joins the action's text, the path, a CRLF line
 * break and the reason picked by Reason. The exception overload does this only for an EInOutError
 * that names a file; any other error keeps its own message.
 */
#include "platform/FileFailure.h"

#include <cerrno>

namespace platform {

namespace {

TFailureTexts MakeFrenchTexts()
{
    TFailureTexts t;
    t.ReadFailed = "Impossible de lire";
    t.WriteFailed = "Impossible d'\xE9" "crire dans";
    t.NotPlainFile = "Ce n'est pas un fichier ordinaire.";
    t.AccessDenied = "Acc\xE8s refus\xE9.";
    t.TooLarge = "Le fichier est trop volumineux.";
    t.DiskFull = "Le disque est plein.";
    t.NotFound = "Le fichier est introuvable.";
    t.InUse = "Un autre programme se sert du fichier.";
    t.Other = "Le syst\xE8me a refus\xE9 l'op\xE9ration.";
    return t;
}

TFailureTexts MakeEnglishTexts()
{
    TFailureTexts t;
    t.ReadFailed = "Unable to read";
    t.WriteFailed = "Unable to write to";
    t.NotPlainFile = "It is not a plain file.";
    t.AccessDenied = "Access denied.";
    t.TooLarge = "The file is too large.";
    t.DiskFull = "The disk is full.";
    t.NotFound = "The file cannot be found.";
    t.InUse = "Another program is using the file.";
    t.Other = "The system refused the operation.";
    return t;
}

// A function-local static, so the copy of the French texts is made on first use. SetFailureTexts
// then overwrites it by assignment, and every later FailureTexts() call sees the new set.
TFailureTexts& CurrentTexts()
{
    static TFailureTexts texts = FrenchFailureTexts();
    return texts;
}

// TFileFault::Other, and any value outside the enum, falls out of the switch and gets texts.Other.
const std::string& Reason(TFileFault fault, const TFailureTexts& texts)
{
    switch (fault) {
    case TFileFault::NotPlainFile: return texts.NotPlainFile;
    case TFileFault::AccessDenied: return texts.AccessDenied;
    case TFileFault::TooLarge: return texts.TooLarge;
    case TFileFault::DiskFull: return texts.DiskFull;
    case TFileFault::NotFound: return texts.NotFound;
    case TFileFault::InUse: return texts.InUse;
    case TFileFault::Other: break;
    }
    return texts.Other;
}

} // namespace

const TFailureTexts& FrenchFailureTexts()
{
    static const TFailureTexts texts = MakeFrenchTexts();
    return texts;
}

const TFailureTexts& EnglishFailureTexts()
{
    static const TFailureTexts texts = MakeEnglishTexts();
    return texts;
}

void SetFailureTexts(const TFailureTexts& texts)
{
    CurrentTexts() = texts;
}

const TFailureTexts& FailureTexts()
{
    return CurrentTexts();
}

TFileFault FaultOf(int errorNumber)
{
    switch (errorNumber) {
    case EINVAL: // what a plain file's opening answers for a pipe or a device
    case EISDIR:
    case ENXIO:
    case ENODEV:
    case ESPIPE:
        return TFileFault::NotPlainFile;
    case EACCES:
    case EPERM:
    case EROFS:
        return TFileFault::AccessDenied;
    case EFBIG:
    case EOVERFLOW:
        return TFileFault::TooLarge;
    case ENOSPC:
    case EDQUOT:
        return TFileFault::DiskFull;
    case ENOENT:
    case ENOTDIR:
        return TFileFault::NotFound;
    case EBUSY:
    case ETXTBSY:
    // EWOULDBLOCK, which a non-blocking lock held by another process returns, counts as the file
    // being in use.
    case EWOULDBLOCK:
        return TFileFault::InUse;
    default:
        return TFileFault::Other;
    }
}

std::string FailureMessage(TFileAction action, const std::string& path, TFileFault fault, const TFailureTexts& texts)
{
    const std::string& what = action == TFileAction::Read ? texts.ReadFailed : texts.WriteFailed;
    // Example: Read, "save.dat" and NotFound with the English texts give "Unable to read
    // save.dat", then CRLF, then "The file cannot be found."
    return what + " " + path + "\r\n" + Reason(fault, texts);
}

std::string FailureMessage(const std::exception& error, const TFailureTexts& texts)
{
    const auto* file = dynamic_cast<const EInOutError*>(&error);
    // An EInOutError built from a message alone has NamesFile false, so its message is shown as it
    // stands.
    if (file == nullptr || !file->NamesFile)
        return error.what();
    return FailureMessage(file->Action, file->Path, file->Fault, texts);
}

} // namespace platform
