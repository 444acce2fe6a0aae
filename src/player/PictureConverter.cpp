/*
 * Converts planar 4:2:0 pictures to 32-bit RGB with libswscale. PlanarLayout::of derives each
 * plane's aligned pitch, row count and offset in one buffer; setUp builds a scaling context for a
 * source size, a target size and a colour matrix, and convert runs it over the planes, given
 * directly or through a layout. Until setUp succeeds, convert does nothing.
 */
#include "PictureConverter.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace kavo::player {
namespace {

// Rows aligned for the converter's vector code.
constexpr unsigned alignment = 64;
// Larger sides are refused by both PlanarLayout::of and setUp.
constexpr int largestSide = 16384;

unsigned aligned(unsigned bytes) {
    // Rounds up to a multiple of 64: 100 bytes become 128, while 64 stays 64.
    return (bytes + alignment - 1) / alignment * alignment;
}

bool supported(QSize size) {
    return !size.isEmpty() && size.width() <= largestSide && size.height() <= largestSide;
}

} // namespace

PlanarLayout PlanarLayout::of(QSize size) {
    PlanarLayout layout;
    if (!supported(size))
        return layout;
    const auto width = unsigned(size.width());
    const auto height = unsigned(size.height());
    layout.size = size;
    // Colour planes are half width, rounded up: a picture 1921 pixels wide gets 1984-byte luma
    // rows and 961-byte colour rows padded to 1024.
    layout.pitches = {aligned(width), aligned((width + 1) / 2), aligned((width + 1) / 2)};
    layout.lines = {height, (height + 1) / 2, (height + 1) / 2};
    size_t offset = 0;
    for (size_t plane = 0; plane < 3; ++plane) {
        layout.offsets[plane] = offset;
        offset += size_t(layout.pitches[plane]) * layout.lines[plane];
    }
    layout.bytes = offset + alignment;
    return layout;
}

PictureConverter::~PictureConverter() {
    sws_freeContext(m_context);
}

bool PictureConverter::setUp(QSize from, QSize to, int pictureHeight) {
    // The earlier context is dropped first, so a failed setUp leaves the converter unset and
    // convert then does nothing.
    sws_freeContext(m_context);
    m_context = nullptr;
    m_from = {};
    m_to = {};
    if (!supported(from) || !supported(to))
        return false;
    // Scaled, it is filtered; at one to one the same flag costs nothing.
    m_context =
        sws_getContext(from.width(), from.height(), AV_PIX_FMT_YUV420P, to.width(), to.height(),
                       AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_context)
        return false;
    // High-definition pictures are made with the newer colour matrix; smaller ones with the
    // older one, as players do when the stream does not say.
    const int colourSpace = pictureHeight > 576 ? SWS_CS_ITU709 : SWS_CS_ITU601;
    const int* coefficients = sws_getCoefficients(colourSpace);
    // Limited-range input, full-range output, and neutral brightness, contrast and saturation (1
    // << 16 stands for 1.0).
    sws_setColorspaceDetails(m_context, coefficients, 0, coefficients, 1, 0, 1 << 16, 1 << 16);
    m_from = from;
    m_to = to;
    return true;
}

size_t PictureConverter::rgbBytes(QSize size) {
    // Four bytes a pixel plus 256 spare: 2×2 pixels take 16 + 256 = 272 bytes.
    return size_t(size.width()) * 4 * size_t(size.height()) + 4 * alignment;
}

void PictureConverter::convert(const std::array<const unsigned char*, 3>& planes,
                               const std::array<int, 3>& pitches, unsigned char* rgb,
                               int rgbPitch) const {
    if (!m_context)
        return;
    const uint8_t* const source[3] = {planes[0], planes[1], planes[2]};
    uint8_t* const target[1] = {rgb};
    const int targetPitches[1] = {rgbPitch};
    sws_scale(m_context, source, pitches.data(), 0, m_from.height(), target, targetPitches);
}

void PictureConverter::convert(const PlanarLayout& layout, const unsigned char* base,
                               unsigned char* rgb) const {
    convert({base + layout.offsets[0], base + layout.offsets[1], base + layout.offsets[2]},
            {int(layout.pitches[0]), int(layout.pitches[1]), int(layout.pitches[2])}, rgb,
            m_to.width() * 4);
}

} // namespace kavo::player
