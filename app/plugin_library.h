#pragma once

#include <cstdint>
#include <string>

namespace veska::app {

// The label library loaded at run time, the way the suite's desktop host loads it.
class PluginLibrary {
  public:
    // Loads the file and resolves the five exports; raises std::runtime_error naming what
    // failed.
    explicit PluginLibrary(const std::string& path);
    ~PluginLibrary();  // calls LibExit, then unloads
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    void DBSync(std::intptr_t handle) const { dbSync_(0, handle, 0); }
    // "station", "prelabels" or "automation".
    void openWindow(const std::string& which, bool modal) const;

  private:
    using Sync = void (*)(std::int32_t, std::intptr_t, std::int32_t);
    using Window = void (*)(std::int32_t, std::uint8_t);
    using Exit = void (*)();

    void* handle_ = nullptr;
    Sync dbSync_ = nullptr;
    Window station_ = nullptr;
    Window prelabels_ = nullptr;
    Window automation_ = nullptr;
    Exit libExit_ = nullptr;
};

}  // namespace veska::app
