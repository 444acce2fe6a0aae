#include "PictureConverter.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace kavo::player {
namespace {

// Rows aligned for the converter's vector code.
constexpr unsigned alignment = 64;

unsigned aligned(unsigned bytes) {
    return (bytes + alignment - 1) / alignment * alignment;
}

} // namespace

PictureConverter::~PictureConverter() {
    sws_freeContext(m_context);
}

bool PictureConverter::setSize(QSize size) {
    sws_freeContext(m_context);
    m_context = nullptr;
    m_size = {};
    if (size.isEmpty() || size.width() > 16384 || size.height() > 16384)
        return false;
    const auto width = unsigned(size.width());
    const auto height = unsigned(size.height());
    m_pitches = {aligned(width), aligned((width + 1) / 2), aligned((width + 1) / 2)};
    m_lines = {height, (height + 1) / 2, (height + 1) / 2};
    size_t offset = 0;
    for (size_t plane = 0; plane < 3; ++plane) {
        m_offsets[plane] = offset;
        offset += size_t(m_pitches[plane]) * m_lines[plane];
    }
    // The converter's vector code may read a little past the last row.
    m_yuv.assign(offset + alignment, 0);
    m_context =
        sws_getContext(size.width(), size.height(), AV_PIX_FMT_YUV420P, size.width(), size.height(),
                       AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_context)
        return false;
    // High-definition pictures are made with the newer colour matrix; smaller ones with the
    // older one, as players do when the stream does not say.
    const int colourSpace = size.height() > 576 ? SWS_CS_ITU709 : SWS_CS_ITU601;
    const int* coefficients = sws_getCoefficients(colourSpace);
    sws_setColorspaceDetails(m_context, coefficients, 0, coefficients, 1, 0, 1 << 16, 1 << 16);
    m_size = size;
    return true;
}

qsizetype PictureConverter::rgbBytes() const {
    return qsizetype(m_size.width()) * 4 * m_size.height() + 4 * alignment;
}

std::array<unsigned char*, 3> PictureConverter::planes() {
    unsigned char* base = m_yuv.data();
    return {base + m_offsets[0], base + m_offsets[1], base + m_offsets[2]};
}

void PictureConverter::convertInto(unsigned char* rgb) const {
    if (!m_context)
        return;
    const unsigned char* base = m_yuv.data();
    const uint8_t* const source[3] = {base + m_offsets[0], base + m_offsets[1],
                                      base + m_offsets[2]};
    const int sourceStrides[3] = {int(m_pitches[0]), int(m_pitches[1]), int(m_pitches[2])};
    uint8_t* const target[1] = {rgb};
    const int targetStrides[1] = {m_size.width() * 4};
    sws_scale(m_context, source, sourceStrides, 0, m_size.height(), target, targetStrides);
}

} // namespace kavo::player
