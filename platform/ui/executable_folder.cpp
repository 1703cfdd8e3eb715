/*
 * Finds the running executable's folder from Linux's /proc/self/exe link, or gives "." when
 * reading it fails.
 */
#include "platform/ui/executable_folder.h"

#include <filesystem>

namespace veska::ui {

std::string executableFolder() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

}  // namespace veska::ui
