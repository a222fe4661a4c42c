/*
 * Overrides rename so that, once KillAtNextRename is called, the next rename kills the process
 * before anything is renamed; otherwise the call goes on to the library's rename.
 */
#include "tests/support/KilledAtRename.h"

#include <csignal>
#include <cstdio>
#include <dlfcn.h>

namespace {

volatile std::sig_atomic_t killAtRename = 0;

} // namespace

void KillAtNextRename()
{
    killAtRename = 1;
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    if (killAtRename != 0)
        std::raise(SIGKILL);
    using TRename = int (*)(const char*, const char*);
    // Looked up once, past this definition, so the call reaches the library's own rename rather
    // than this one.
    static const auto libraryRename = reinterpret_cast<TRename>(::dlsym(RTLD_NEXT, "rename"));
    return libraryRename(from, to);
}
