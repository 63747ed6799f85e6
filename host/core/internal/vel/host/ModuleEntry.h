// Loaded modules seen from inside: the entry points a module defines itself, as opposed to
// those the platform loader would find in the libraries it depends on, and the file a module
// was loaded from.
#pragma once

#include "vel/host/DynamicLibrary.h"
#include "vel/host/Export.h"

namespace Host {

// The address of the named entry point when the module itself defines it, otherwise null.
VEL_API void* GetOwnModuleEntry(TModuleHandle module, const char* name);

// The file of the loaded module (program or library) whose code or data holds the address;
// empty when none does.
String ModuleFileHolding(const void* address);

} // namespace Host
