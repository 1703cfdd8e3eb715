#pragma once

#include <QString>

// Folders and files that only the account running the process may change: settings read
// from them decide which devices a workstation talks to.
namespace veska::io {

// The account's own folder for run-time settings: $XDG_RUNTIME_DIR when it names an
// existing folder, else ".veska" in the home folder (which may not exist yet). No trailing
// separator.
QString userRuntimeFolder();
// Creates the folder with mode 0700 when it is missing; false when it cannot.
bool makePrivateFolder(const QString& path);

enum class Trust {
    Trusted,         // this account's, and no other may write it
    Missing,         // nothing there
    OtherOwner,      // owned by another account
    OthersMayWrite,  // writable by its group or by others
    Unusable,        // not a plain folder or file (a symbolic link, a device), or unreadable
};
// Whether this account alone controls the folder or file at `path`. A symbolic link is
// never followed: it is unusable.
Trust trustOf(const QString& path, bool folder);

}  // namespace veska::io
