#pragma once

#include <QSize>
#include <array>
#include <vector>

struct SwsContext;

namespace kavo::player {

// Turns pictures in planar 4:2:0 (the decoder's own layout, so the engine hands them over
// with a plain copy of a third of the bytes) into 32-bit RGB rows, in one pass.
class PictureConverter {
public:
    PictureConverter() = default;
    PictureConverter(const PictureConverter&) = delete;
    PictureConverter& operator=(const PictureConverter&) = delete;
    ~PictureConverter();

    // Sets up for pictures of `size`; false when the size is empty or not supported.
    bool setSize(QSize size);
    QSize size() const { return m_size; }

    // Where the engine writes a picture: three planes with their pitches and line counts.
    std::array<unsigned char*, 3> planes();
    std::array<unsigned, 3> pitches() const { return m_pitches; }
    std::array<unsigned, 3> lines() const { return m_lines; }

    // Converts the picture last written into the planes into `rgb`: rows of `size().width()`
    // pixels, blue green red and 0xff (QImage::Format_RGB32 on little-endian machines).
    // `rgb` must hold rgbBytes().
    void convertInto(unsigned char* rgb) const;
    // The rows, and room after them: the converter's vector code writes whole blocks of
    // pixels, up to 60 bytes past the last row of a narrow picture.
    qsizetype rgbBytes() const;

private:
    QSize m_size;
    std::array<unsigned, 3> m_pitches{};
    std::array<unsigned, 3> m_lines{};
    std::array<size_t, 3> m_offsets{};
    std::vector<unsigned char> m_yuv;
    SwsContext* m_context = nullptr;
};

} // namespace kavo::player
