#pragma once
// A chain of symbolic links, for the saves that must follow links as far as the system does and
// no further.
#include <filesystem>
#include <string>

// Makes Name the first of Count symbolic links that name one another, the last naming Target;
// the others lie beside Name as Name.1, Name.2 ...
inline void MakeLinkChain(const std::string& name, const std::string& target, int count)
{
    std::string next = target;
    for (int link = count - 1; link >= 1; --link) {
        const std::string linkName = name + "." + std::to_string(link);
        std::filesystem::create_symlink(next, linkName);
        next = linkName;
    }
    std::filesystem::create_symlink(next, name);
}
