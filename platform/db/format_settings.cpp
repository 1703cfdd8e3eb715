/*
 * Keeps one process-wide copy of the formats behind a mutex; readers get their own copy, so a
 * later change never alters it midway.
 */
#include "format_settings.h"

#include <mutex>

namespace veska::db {
namespace {
std::mutex settingsMutex;
FormatSettings& current() {
    static FormatSettings settings;
    return settings;
}
}  // namespace

FormatSettings formatSettings() {
    std::lock_guard lock(settingsMutex);
    return current();
}

void setFormatSettings(const FormatSettings& settings) {
    std::lock_guard lock(settingsMutex);
    current() = settings;
}

}  // namespace veska::db
