/*
 * Loads the PDF module from a "vel" folder beside the file holding this code, the first time a PDF
 * graphic is made, and makes graphics through its entry point. The load runs once per process, and
 * its result is kept for every later call: either the entry, or the reason it failed.
 */
#include "PdfModule.h"

#include "vel/host/Errors.h"
#include "vel/host/ModuleEntry.h"

#include <filesystem>
#include <mutex>

namespace Host {

namespace {

using TNewPdfImage = TGraphic* (*)();

String ModuleFile() {
    const std::filesystem::path library(
        ToAnsi(ModuleFileHolding(reinterpret_cast<const void*>(&PdfModuleFactory))));
    // For a host library at lib/libhost.so this gives lib/vel/velhost-pdf.so.
    return FromAnsi((library.parent_path() / "vel" / PdfModuleName).string());
}

// The module's entry, loaded once for the process; null with the reason when it cannot be.
TNewPdfImage LoadEntry(String& failure) {
    const String file = ModuleFile();
    const TModuleHandle module = LoadModule(file);
    if (module == nullptr) {
        // The platform's text names the file.
        failure = u"Cannot read the PDF picture: its module cannot be loaded (" +
                  SysErrorMessage(GetLastModuleError()) + u")";
        return nullptr;
    }
    void* entry = GetOwnModuleEntry(module, PdfModuleEntry);
    if (entry == nullptr) {
        failure = u"Cannot read the PDF picture: its module " + file + u" has no entry " +
                  FromAnsi(PdfModuleEntry);
        // A module that does not define the entry itself is freed, and null is returned with the
        // reason set.
        FreeModule(module);
    }
    return reinterpret_cast<TNewPdfImage>(entry);
}

} // namespace

TGraphicFactory PdfModuleFactory() {
    return []() -> std::unique_ptr<TGraphic> {
        static std::once_flag once;
        static TNewPdfImage entry = nullptr;
        static String failure;
        // call_once keeps concurrent first calls from loading twice; because the failure is kept,
        // a module that failed to load is never retried, and each later call throws the same text.
        std::call_once(once, [] { entry = LoadEntry(failure); });
        if (entry == nullptr)
            throw EInvalidGraphic(failure);
        return std::unique_ptr<TGraphic>(entry());
    };
}

} // namespace Host
