#pragma once
// Dictionaries that are there but cannot be read, of every kind a player may meet: a pipe, a
// device, a file without read permission, one past the 2 GiB the engine takes, and a readable
// dictionary whose description (a pipe, or past the 2 GiB a page holds) or index cannot be read.
// A folder, which never counts as a dictionary, stands beside them.
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

#include <fcntl.h>
#include <fstream>
#include <string>

enum class TUnreadableKind {
    Pipe,
    DeviceLink,
    Folder,
    NoPermission,
    TooLarge,
    DescriptionPipe,
    DescriptionTooLarge,
    IndexDeviceLink
};

struct TUnreadableCase {
    const char* Name;
    TUnreadableKind Kind;
    // The file a box names (empty: none is said, as for a folder) and why it cannot be read.
    const char* NamedExtension;
    platform::TFileFault Fault;
};

inline const TUnreadableCase UnreadableCases[] = {
    {"Pipe", TUnreadableKind::Pipe, ".dat", platform::TFileFault::NotPlainFile},
    {"LinkToDevNull", TUnreadableKind::DeviceLink, ".dat", platform::TFileFault::NotPlainFile},
    {"Folder", TUnreadableKind::Folder, "", platform::TFileFault::Other},
    {"NoReadPermission", TUnreadableKind::NoPermission, ".dat", platform::TFileFault::AccessDenied},
    {"OverTwoGiB", TUnreadableKind::TooLarge, ".dat", platform::TFileFault::TooLarge},
    {"DescriptionIsAPipe", TUnreadableKind::DescriptionPipe, ".htm", platform::TFileFault::NotPlainFile},
    {"DescriptionOverTwoGiB", TUnreadableKind::DescriptionTooLarge, ".htm", platform::TFileFault::TooLarge},
    {"IndexLinkedToDevNullNewer", TUnreadableKind::IndexDeviceLink, ".ndx", platform::TFileFault::NotPlainFile},
};

inline void PrintTo(const TUnreadableCase& unreadable, std::ostream* out)
{
    *out << unreadable.Name;
}

inline std::string UnreadableCaseName(const ::testing::TestParamInfo<TUnreadableCase>& info)
{
    return info.param.Name;
}

// Makes the dictionary Path ("NAME.dat") unreadable as Kind says.
inline void MakeUnreadableDictionary(const std::string& path, TUnreadableKind kind)
{
    const std::string native = platform::NativePath(path);
    const auto writeDictionary = [&native] { std::ofstream(native, std::ios::binary) << "ananas\r\n  [fruit]\r\n"; };
    switch (kind) {
    case TUnreadableKind::Pipe:
        ASSERT_EQ(::mkfifo(native.c_str(), 0644), 0);
        break;
    case TUnreadableKind::DeviceLink:
        ASSERT_EQ(::symlink("/dev/null", native.c_str()), 0);
        break;
    case TUnreadableKind::Folder:
        ASSERT_EQ(::mkdir(native.c_str(), 0755), 0);
        break;
    case TUnreadableKind::NoPermission:
        writeDictionary();
        ASSERT_EQ(::chmod(native.c_str(), 0), 0);
        break;
    case TUnreadableKind::TooLarge:
        writeDictionary();
        // Sparse: the size without the disk space.
        ASSERT_EQ(::truncate(native.c_str(), off_t{1} << 31), 0);
        break;
    case TUnreadableKind::DescriptionPipe:
        writeDictionary();
        ASSERT_EQ(::mkfifo(platform::NativePath(platform::ChangeFileExt(path, ".htm")).c_str(), 0644), 0);
        break;
    case TUnreadableKind::DescriptionTooLarge: {
        writeDictionary();
        const std::string description = platform::NativePath(platform::ChangeFileExt(path, ".htm"));
        std::ofstream(description, std::ios::binary) << "Fruits";
        ASSERT_EQ(::truncate(description.c_str(), off_t{1} << 31), 0);
        break;
    }
    case TUnreadableKind::IndexDeviceLink: {
        writeDictionary();
        // The dictionary far older than the device, so the index passes for current.
        const timeval old[2] = {{946684800, 0}, {946684800, 0}};
        ASSERT_EQ(::utimes(native.c_str(), old), 0);
        ASSERT_EQ(::symlink("/dev/null", platform::NativePath(platform::ChangeFileExt(path, ".ndx")).c_str()), 0);
        break;
    }
    }
}

// While one lives, files are read by their permission bits on this thread, also by root: the
// capabilities that pass over them are out of the effective set (kept in the permitted one, so
// they come back). A test that runs as another user needs nothing of the kind.
class TPermissionBitsApply {
public:
    TPermissionBitsApply()
    {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (::geteuid() != 0 || ::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~TPermissionBitsApply()
    {
        if (lowered_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    TPermissionBitsApply(const TPermissionBitsApply&) = delete;
    TPermissionBitsApply& operator=(const TPermissionBitsApply&) = delete;

    // Whether a file without read permission is unreadable here.
    bool Effective() const { return ::geteuid() != 0 || lowered_; }

private:
    __user_cap_header_struct header_ {};
    __user_cap_data_struct saved_[2] {};
    bool lowered_ = false;
};
