/*
 * Runs a save and turns a file input/output failure into an error box naming the path, returning
 * false instead of throwing. While a TOneReportPerFile lives, only the outermost one records
 * paths, so each path gets one box however many saves fail; with none alive, every failure shows a
 * box.
 */
#include "game/SaveReport.h"

#include "game/globalDefs.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/FileFailure.h"
#include "platform/Windows1252.h"

#include <QApplication>

namespace game {

namespace {

TOneReportPerFile* active = nullptr; // the outermost one alive

} // namespace

bool SaveOrReport(const std::function<void()>& save, const std::string& path, QWidget* parent)
{
    try {
        save();
        return true;
    } catch (const platform::EInOutError& error) {
        // The file named is the one the player knows, whatever step of the save failed.
        const platform::TFileFault fault = error.NamesFile ? error.Fault : platform::TFileFault::Other;
        // Fault falls back to Other when the error does not name a file.
        if (TOneReportPerFile::FirstReportOf(path))
            platform::MessageBox(platform::FailureMessage(platform::TFileAction::Write, path, fault),
                                 platform::UnicodeToAnsiOrEmpty(QApplication::applicationName()),
                                 platform::MB_OK | platform::MB_ICONERROR, parent);
        return false;
    }
}

TOneReportPerFile::TOneReportPerFile() : outermost_(active == nullptr)
{
    if (outermost_)
        active = this;
}

TOneReportPerFile::~TOneReportPerFile()
{
    // Only the outermost clears the pointer, so nested instances ending keep its record.
    if (outermost_)
        active = nullptr;
}

bool TOneReportPerFile::FirstReportOf(const std::string& path)
{
    // insert(...).second is false for a path already recorded, so a repeat shows no box.
    return active == nullptr || active->reported_.insert(path).second;
}

} // namespace game
