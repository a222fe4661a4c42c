#pragma once
// A save stopped at the worst moment: its new file named beside the file it replaces, and not yet
// renamed over it. Every test program that uses this puts its own rename() in place of the C
// library's, which kills the process when asked to and otherwise renames as ever.

// Kills this process (a test's child) with SIGKILL when it next renames a file.
void KillAtNextRename();
