#pragma once
// A file or folder as the file system names it (std::filesystem, UTF-8) in the programs' own path
// form, which every program call takes: the same bytes only while its letters fit Windows-1252
// (a clone in ~/Загрузки/garvo does not).
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

inline std::string ProgramPath(const std::filesystem::path& native)
{
    std::string path;
    if (!platform::PathFromNative(native.native(), path))
        ADD_FAILURE() << "no name of the system: " << native;
    return path;
}
