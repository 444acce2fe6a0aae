#pragma once

#include <QSize>
#include <array>
#include <cstddef>

struct SwsContext;

namespace kavo::player {

// Where the three planes of a planar 4:2:0 picture lie in one buffer: the decoder's own
// layout, so the engine hands pictures over with a plain copy of a third of the bytes.
struct PlanarLayout {
    QSize size;
    std::array<unsigned, 3> pitches{};
    std::array<unsigned, 3> lines{};
    std::array<size_t, 3> offsets{};
    // The planes, and room after them: the converter's vector code may read a little past the
    // last row.
    size_t bytes = 0;

    // Empty when the size is empty or larger than pictures get.
    static PlanarLayout of(QSize size);
    bool isEmpty() const { return size.isEmpty(); }
};

// Turns a planar 4:2:0 picture, or a part of it, into 32-bit RGB rows of a given size, in one
// pass that scales as it converts.
class PictureConverter {
public:
    PictureConverter() = default;
    PictureConverter(const PictureConverter&) = delete;
    PictureConverter& operator=(const PictureConverter&) = delete;
    ~PictureConverter();

    // Sets up for parts of `from` pixels turned into `to` pixels; false when a size is empty
    // or not supported. The colour matrix follows `pictureHeight`, the whole picture's.
    bool setUp(QSize from, QSize to, int pictureHeight);
    // Pictures converted whole at their own size.
    bool setUp(QSize size) { return setUp(size, size, size.height()); }
    QSize from() const { return m_from; }
    QSize to() const { return m_to; }

    // Converts the part of a picture whose planes start at `planes` into `rgb`: rows of
    // `to().width()` pixels, `rgbPitch` bytes apart, blue green red and 0xff
    // (QImage::Format_RGB32 on little-endian machines). Nothing happens when not set up.
    void convert(const std::array<const unsigned char*, 3>& planes,
                 const std::array<int, 3>& pitches, unsigned char* rgb, int rgbPitch) const;
    // A whole picture laid out as `layout`, at its own size, into rows with no gap.
    void convert(const PlanarLayout& layout, const unsigned char* base, unsigned char* rgb) const;
    // The rows of a whole picture at its own size, and room after them: the converter's vector
    // code writes whole blocks of pixels, up to 60 bytes past the last row of a narrow picture.
    static size_t rgbBytes(QSize size);

private:
    QSize m_from;
    QSize m_to;
    SwsContext* m_context = nullptr;
};

} // namespace kavo::player
