/*
 * Uses the dynamic loader to find which loaded object defines an entry point and which file holds
 * an address, giving null or empty when the loader cannot tell.
 */
#include "vel/host/ModuleEntry.h"

#include <dlfcn.h>
#include <link.h>

namespace Host {

void* GetOwnModuleEntry(TModuleHandle module, const char* name) {
    void* entry = GetModuleEntry(module, name);
    if (entry == nullptr)
        return nullptr;
    // The named lookup can find a symbol in a library the module depends on; comparing the
    // module's link map with the map of the object that holds the entry's address rejects such a
    // symbol.
    link_map* own = nullptr;
    link_map* definer = nullptr;
    Dl_info info{};
    if (dlinfo(module, RTLD_DI_LINKMAP, &own) != 0 ||
        dladdr1(entry, &info, reinterpret_cast<void**>(&definer), RTLD_DL_LINKMAP) == 0)
        return nullptr;
    return own == definer ? entry : nullptr;
}

String ModuleFileHolding(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return {};
    return FromAnsi(info.dli_fname);
}

} // namespace Host
