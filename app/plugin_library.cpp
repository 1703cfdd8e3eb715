/*
 * Binds five functions of a shared library at construction and forwards calls to them until the
 * destructor shuts the library down.
 */
#include "plugin_library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace veska::app {
namespace {

template <typename F>
F resolve(void* handle, const char* name) {
    void* symbol = dlsym(handle, name);
    if (!symbol) throw std::runtime_error(std::string("the library has no export ") + name);
    return reinterpret_cast<F>(symbol);
}

}  // namespace

PluginLibrary::PluginLibrary(const std::string& path) {
    // RTLD_NOW makes an unresolved symbol fail here instead of at a later call; RTLD_LOCAL keeps
    // the library's symbols out of libraries loaded after it.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw std::runtime_error(std::string("cannot load the library: ") + dlerror());
    try {
        dbSync_ = resolve<Sync>(handle_, "DBSync");
        station_ = resolve<Window>(handle_, "Ex_F_ImpressaoEtiquetasLogin");
        prelabels_ = resolve<Window>(handle_, "Ex_F_PreEtiqueta");
        automation_ = resolve<Window>(handle_, "Ex_F_ProducaoAutomatizada");
        libExit_ = resolve<Exit>(handle_, "LibExit");
    } catch (...) {
        // The destructor does not run when a constructor throws, so a missing export has to
        // release the handle here.
        dlclose(handle_);
        throw;
    }
}

PluginLibrary::~PluginLibrary() {
    // LibExit is code inside the library, so it must run before dlclose can unmap it.
    libExit_();
    dlclose(handle_);
}

void PluginLibrary::openWindow(const std::string& which, bool modal) const {
    const Window window = which == "station"      ? station_
                          : which == "prelabels"  ? prelabels_
                          : which == "automation" ? automation_
                                                  : nullptr;
    if (!window) throw std::invalid_argument("no window " + which);
    window(0, modal ? 1 : 0);
}

}  // namespace veska::app
