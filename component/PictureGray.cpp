#include "PictureGray.h"

#include "GrayConversion.h"
#include "vel/host/Bitmap.h"

#include <algorithm>
#include <utility>

namespace Vel {

namespace {

// The area of a picture of width x height cut from the request, each of its rows filled by
// fillRow(area, pictureRow, out); nothing when the area lies beyond the picture. width and
// height become the area's size.
template <class TFillRow>
std::optional<TPictureGray> CutArea(const TScanArea& request, int& width, int& height,
                                    TFillRow fillRow) {
    const std::optional<TScanArea> area =
        ClipScanArea(width, height, request.Left, request.Top, request.Width, request.Height);
    if (!area)
        return std::nullopt;
    TPictureGray gray{std::vector<std::uint8_t>(static_cast<std::size_t>(ScanAreaByteCount(*area))),
                      *area};
    width = area->Width;
    height = area->Height;
    std::uint8_t* out = gray.Bytes.data();
    for (int y = area->Top; y < area->Top + area->Height; ++y, out += area->Width)
        fillRow(*area, y, out);
    return gray;
}

} // namespace

std::optional<TPictureGray> PictureGray(Host::TGraphic* graphic, const TScanArea& request,
                                        int& width, int& height) {
    // A graphic held in gray (a drawn PDF page) gives its bytes as they are: the same bytes
    // its colours would convert to, without making them.
    if (const std::uint8_t* bytes = graphic->GrayBytes()) {
        width = graphic->Width();
        const auto rowLength = static_cast<std::size_t>(width);
        height = graphic->Height();
        return CutArea(request, width, height,
                       [&](const TScanArea& area, int y, std::uint8_t* out) {
                           std::copy_n(bytes + static_cast<std::size_t>(y) * rowLength + area.Left,
                                       area.Width, out);
                       });
    }
    // The bitmap shares the graphic's pixels; reading its rows through the const scan line
    // keeps it from copying them.
    Host::TBitmap bitmap;
    bitmap.Assign(graphic);
    bitmap.SetPixelFormat(Host::TPixelFormat::pf32bit);
    width = bitmap.Width();
    height = bitmap.Height();
    return CutArea(request, width, height, [&](const TScanArea& area, int y, std::uint8_t* out) {
        const auto* row = static_cast<const std::uint32_t*>(std::as_const(bitmap).GetScanline(y));
        ConvertRowToGray(row + area.Left, static_cast<std::size_t>(area.Width), out);
    });
}

} // namespace Vel
