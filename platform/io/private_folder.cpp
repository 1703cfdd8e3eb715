/*
 * Picks the folder for the account's run-time settings, creates it when asked, and judges a path
 * by its type, owner and write bits.
 */
#include "private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>

namespace veska::io {

QString userRuntimeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists()) return QDir::cleanPath(runtime);
    return QDir::homePath() + "/.veska";
}

// An entry that already exists counts as success whatever its type, owner or mode; trustOf() is
// what tells those apart.
bool makePrivateFolder(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    return ::mkdir(name.constData(), 0700) == 0 || errno == EEXIST;
}

Trust trustOf(const QString& path, bool folder) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT ? Trust::Missing : Trust::Unusable;
    if (folder ? !S_ISDIR(status.st_mode) : !S_ISREG(status.st_mode)) return Trust::Unusable;
    if (status.st_uid != ::geteuid()) return Trust::OtherOwner;
    // Mode 0644 passes here, while 0664 gives OthersMayWrite.
    if (status.st_mode & (S_IWGRP | S_IWOTH)) return Trust::OthersMayWrite;
    return Trust::Trusted;
}

}  // namespace veska::io
