/*
 * Drives a PostgreSQL server through an external script, one blocking child process for each
 * action. The temporary folder is passed to every run and is what ties start, stop and fresh to
 * the same server; the text a run prints is its result, which the constructor keeps as the
 * address.
 */
#include "private_server.h"

#include <stdlib.h>

#include <QProcess>
#include <stdexcept>

namespace veska::test {

PrivateServer::PrivateServer() {
    std::string pattern = (std::filesystem::temp_directory_path() / "veska-pg-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so the pattern must be a writable
    // string.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    folder_ = pattern;
    // Run as root, the script hands the cluster to the "postgres" user, who must reach it.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all |
                                              std::filesystem::perms::group_exec |
                                              std::filesystem::perms::others_exec);
    address_ = script("start");
}

PrivateServer::~PrivateServer() {
    try {
        script("stop");
    } catch (const std::exception&) {
        // the folder goes all the same
    }
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder_, ignored);
}

void PrivateServer::restart() {
    script("stop");
    // The address printed here is dropped, so address_ stays right only while the script gives the
    // same folder the same address.
    script("start");
}

std::string PrivateServer::fresh(const std::string& name) const {
    return script("fresh", name);
}

std::string PrivateServer::script(const std::string& action, const std::string& argument) const {
    QStringList arguments{QString::fromStdString(action), QString::fromStdString(folder_.string())};
    if (!argument.empty()) arguments << QString::fromStdString(argument);
    QProcess process;
    process.start(VESKA_PG_SERVER_SCRIPT, arguments);
    // A script that cannot start, runs past two minutes or exits with a nonzero code ends in the
    // same exception.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        throw std::runtime_error("pg-server.sh " + action + ": " +
                                 process.readAllStandardError().toStdString());
    return process.readAllStandardOutput().trimmed().toStdString();
}

}  // namespace veska::test
