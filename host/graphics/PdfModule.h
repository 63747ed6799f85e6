// PDF pages drawn by a module of their own, loaded on the first PDF document: poppler and the
// libraries it needs (some thirty, with thousands of symbols to bind) cost every run that
// reads no PDF milliseconds of start-up otherwise.
#pragma once

#include "vel/host/GraphicKinds.h"

namespace Host {

// The module's file name, in the "vel" folder beside the host library's own file.
inline constexpr const char* PdfModuleName = "velhost-pdf.so";
// The entry point the module defines: a new, empty PDF graphic.
inline constexpr const char* PdfModuleEntry = "VelHostNewPdfImage";

// Makes PDF graphics through the module, loading it the first time one is made. A module that
// cannot be loaded raises EInvalidGraphic naming its file and why, on each use.
TGraphicFactory PdfModuleFactory();

} // namespace Host
