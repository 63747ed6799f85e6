/*
 * Holds a raster graphic's pixels as 32-bit colours, as gray bytes, or as both. Decoders hand
 * their pixels to TakePixels or TakeGrayPixels, and both go through Hold. Readers reach the
 * colours through Colours, which builds them from the gray bytes at first need under a mutex.
 * Writing through the non-const scanline drops the gray bytes and the kept file bytes, since both
 * would then disagree with the pixels.
 */
#include "vel/host/RasterGraphic.h"

#include "CodecSupport.h"
#include "PictureSize.h"
#include "PixelFormats.h"
#include "vel/host/Errors.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>

namespace Host {

namespace {

// A bitmap's pixels in the 32-bit layout: its own buffer for pf32bit, whose rows lie back to
// back in that layout, otherwise a conversion.
TPixelBuffer ColoursFrom(const TBitmap& bitmap) {
    // pf32bit hands back bitmap.Pixels() as they are; any other format converts each row through
    // the palette into a new width x height buffer.
    if (bitmap.PixelFormat() == TPixelFormat::pf32bit)
        return bitmap.Pixels();
    const auto width = static_cast<size_t>(bitmap.Width());
    TPixelBuffer pixels = TPixelBuffer::Uninitialised(width * static_cast<size_t>(bitmap.Height()) *
                                                      sizeof(TColor32));
    TColor32* dest = ColoursOf(pixels);
    for (int y = 0; y < bitmap.Height(); ++y)
        RowToColor32(bitmap.PixelFormat(), bitmap.Palette(),
                     static_cast<const uint8_t*>(bitmap.GetScanline(y)),
                     dest + static_cast<size_t>(y) * width, bitmap.Width());
    return pixels;
}

// The 32-bit pixels of gray bytes: opaque, red, green and blue equal.
TPixelBuffer ColoursFromGray(const TPixelBuffer& gray) {
    // One TColor32 per gray byte: 100 x 50 gray bytes become 5000 colours.
    TPixelBuffer pixels = TPixelBuffer::Uninitialised(gray.Size() * sizeof(TColor32));
    std::transform(gray.Data(), gray.Data() + gray.Size(), ColoursOf(pixels), OpaqueGray);
    return pixels;
}

} // namespace

TPixelBuffer AllocatePixels(const char* kind, uint64_t width, uint64_t height) {
    // The size check raises before anything is allocated, so a size beyond the pixel limit never
    // reaches the multiplication.
    CheckPictureSize(kind, width, height);
    return TPixelBuffer::Uninitialised(static_cast<size_t>(width * height) * sizeof(TColor32));
}

void TRasterGraphic::SetSize(int width, int height) {
    if (width < 0 || height < 0)
        throw EInvalidGraphic(FromAnsi("Invalid picture size " + std::to_string(width) + " x " +
                                       std::to_string(height)));
    // A zero side empties the graphic without any size check.
    if (width == 0 || height == 0) {
        TakePixels(0, 0, {});
        return;
    }
    CheckPictureSize("Picture", static_cast<uint64_t>(width), static_cast<uint64_t>(height));
    // The buffer is zeroed, so pixels beyond the old picture stay zero. Growing 10 x 10 to 20 x 5
    // copies 5 rows of 10 pixels.
    TPixelBuffer pixels = TPixelBuffer::Zeroed(static_cast<size_t>(width) *
                                               static_cast<size_t>(height) * sizeof(TColor32));
    TColor32* dest = ColoursOf(pixels);
    const int sharedWidth = std::min(width, FWidth);
    // The const scanline is used here so that reading the old rows does not drop the gray and file
    // bytes before TakePixels replaces everything.
    for (int y = 0; y < std::min(height, FHeight); ++y)
        std::copy_n(std::as_const(*this).GetScanline(y), sharedWidth,
                    dest + static_cast<ptrdiff_t>(y) * width);
    TakePixels(width, height, std::move(pixels));
}

TColor32* TRasterGraphic::GetScanline(int row) {
    CheckScanline(row, FHeight);
    // Colours comes first so that a graphic held only in gray gets colour rows to return.
    Colours();
    FGray = {}; // the caller may write the row, which the gray bytes would not follow
    ForgetFileBytes();
    return ColoursOf(FPixels) + static_cast<size_t>(row) * static_cast<size_t>(FWidth);
}

const TColor32* TRasterGraphic::GetScanline(int row) const {
    CheckScanline(row, FHeight);
    return reinterpret_cast<const TColor32*>(Colours().Data()) +
           static_cast<size_t>(row) * static_cast<size_t>(FWidth);
}

const TPixelBuffer& TRasterGraphic::Pixels() const {
    return Colours();
}

const uint8_t* TRasterGraphic::GrayBytes() const noexcept {
    // Null when no gray bytes are held, for example after a colour decode or a non-const
    // GetScanline.
    return FGray.Size() == 0 ? nullptr : FGray.Data();
}

const TPixelBuffer& TRasterGraphic::Colours() const {
    const std::lock_guard<std::mutex> lock(FColouring.Mutex);
    // Colours are built only when none are held and gray bytes exist; a graphic with neither
    // returns the empty buffer.
    if (FPixels.Size() == 0 && FGray.Size() != 0)
        FPixels = ColoursFromGray(FGray);
    return FPixels;
}

void TRasterGraphic::Assign(TPersistent* source) {
    if (source == this)
        return;
    if (source == nullptr) {
        TakePixels(0, 0, {});
    } else if (const auto* raster = dynamic_cast<const TRasterGraphic*>(source)) {
        // CopyPixelsFrom does not signal the change itself, so Changed is called here.
        CopyPixelsFrom(*raster);
        Changed();
    } else if (const auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
        TakePixels(bitmap->Width(), bitmap->Height(), ColoursFrom(*bitmap));
    } else {
        TGraphic::Assign(source);
    }
}

void TRasterGraphic::LoadKeepingFile(std::istream& stream, const char* kind,
                                     const std::function<void(std::istream& file)>& decode) {
    // The rest of the stream is read into memory, so the decoder reads from a string stream whose
    // bytes can then be kept.
    std::istringstream file(ReadRest(stream, kind));
    decode(file);
    // Saving a later page writes that page alone: the file would load its first page.
    if (FPageIndex == 0)
        KeepFileBytes(std::move(file).str());
}

void TRasterGraphic::TakePixels(int width, int height, TPixelBuffer pixels,
                                const TLoadFacts& facts) {
    Hold(width, height, std::move(pixels), {}, facts);
}

void TRasterGraphic::TakePixels(int width, int height, TPixelBuffer pixels) {
    TakePixels(width, height, std::move(pixels), TLoadFacts{});
}

void TRasterGraphic::TakeGrayPixels(int width, int height, TPixelBuffer gray,
                                    const TLoadFacts& facts) {
    Hold(width, height, {}, std::move(gray), facts);
}

void TRasterGraphic::Hold(int width, int height, TPixelBuffer pixels, TPixelBuffer gray,
                          const TLoadFacts& facts) {
    FWidth = width;
    FHeight = height;
    FPixels = std::move(pixels);
    FGray = std::move(gray);
    FPageIndex = facts.PageIndex;
    FPageCount = facts.PageCount;
    FIncomplete = facts.Incomplete;
    Changed();
}

void TRasterGraphic::CopyPixelsFrom(const TRasterGraphic& other) {
    FWidth = other.FWidth;
    FHeight = other.FHeight;
    {
        // The source's mutex is held because its Colours may be filling FPixels on another thread
        // at the same moment.
        const std::lock_guard<std::mutex> lock(other.FColouring.Mutex);
        FPixels = other.FPixels;
    }
    FGray = other.FGray;
    FPageIndex = other.FPageIndex;
    FPageCount = other.FPageCount;
    FIncomplete = other.FIncomplete;
}

void TPagedGraphic::LoadOnePage(std::istream& stream, const char* kind) {
    std::shared_ptr<TPageCursor> cursor;
    // The cursor slot is local, so each single-page load starts from an empty slot over freshly
    // read bytes.
    LoadPage(std::make_shared<const std::string>(ReadRest(stream, kind)), cursor);
}

void TPagedGraphic::SelectPage(const TPageChoice& choice) {
    // The choice is checked before it is stored, so a bad index or resolution leaves the previous
    // choice in place.
    CheckPageChoice(choice);
    FPageChoice = choice;
}

} // namespace Host
