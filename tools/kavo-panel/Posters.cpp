/*
 * Makes the artwork PNGs. png checks the kind against the size table and, on a cache miss, paints
 * a vertical gradient whose hue comes from the id. It then draws the id's digits over it in a
 * scaled pixel font, encodes the image as PNG and stores the bytes under "kind/id". The cache
 * belongs to each Posters object and is emptied whole once it holds maxCached entries.
 */
#include "Posters.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <algorithm>
#include <array>

namespace kavo::panel {
namespace {

struct PosterSize {
    QStringView kind;
    int width;
    int height;
};
// The pixel size for each kind; png refuses any kind not in this table.
constexpr PosterSize sizes[] = {
    {u"live", 160, 160},    {u"movie", 180, 270},    {u"series", 180, 270},
    {u"episode", 320, 180}, {u"backdrop", 480, 270},
};

// Digits 0-9 in a 5×7 pixel font, one row per byte, high bit on the left. Drawn by hand so
// the tool needs neither fonts nor a display.
constexpr std::array<std::array<quint8, 7>, 10> digitRows{{
    {0x70, 0x88, 0x98, 0xA8, 0xC8, 0x88, 0x70},
    {0x20, 0x60, 0x20, 0x20, 0x20, 0x20, 0x70},
    {0x70, 0x88, 0x08, 0x10, 0x20, 0x40, 0xF8},
    {0xF8, 0x10, 0x20, 0x10, 0x08, 0x88, 0x70},
    {0x10, 0x30, 0x50, 0x90, 0xF8, 0x10, 0x10},
    {0xF8, 0x80, 0xF0, 0x08, 0x08, 0x88, 0x70},
    {0x30, 0x40, 0x80, 0xF0, 0x88, 0x88, 0x70},
    {0xF8, 0x08, 0x10, 0x20, 0x40, 0x40, 0x40},
    {0x70, 0x88, 0x88, 0x70, 0x88, 0x88, 0x70},
    {0x70, 0x88, 0x88, 0x78, 0x08, 0x10, 0x60},
}};

void fillGradient(QImage& image, qint64 id) {
    // The hue steps 47 degrees per id so neighbouring ids look different. Id 10 gives 470 % 360 =
    // 110 at the top and 160 at the bottom.
    const int hue = int((id * 47) % 360);
    const QColor top = QColor::fromHsv(hue, 150, 235);
    const QColor bottom = QColor::fromHsv((hue + 50) % 360, 210, 80);
    for (int y = 0; y < image.height(); ++y) {
        // t runs from 0 on the top row to 1 on the bottom row. The max keeps a one-row image from
        // dividing by zero.
        const double t = double(y) / std::max(1, image.height() - 1);
        const QRgb colour = qRgb(int(top.red() + (bottom.red() - top.red()) * t),
                                 int(top.green() + (bottom.green() - top.green()) * t),
                                 int(top.blue() + (bottom.blue() - top.blue()) * t));
        // Format_RGB32 stores one 32-bit QRgb per pixel, so a scan line can be filled as an array
        // of QRgb.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line, line + image.width(), colour);
    }
}

void drawNumber(QImage& image, qint64 id) {
    const QByteArray text = QByteArray::number(id);
    constexpr int glyphWidth = 6; // five pixels and a gap
    // The digits take at most 80% of the width and a quarter of the height, and the scale is never
    // below 1. For a 180×270 movie poster with id 42: 144 / 12 = 12 and 67 / 7 = 9, so the scale
    // is 9.
    const int scale = std::max(1, std::min(image.width() * 8 / 10 / (glyphWidth * int(text.size())),
                                           image.height() / 4 / 7));
    // The text is 6n − 1 columns wide because the last gap is dropped. For id 42 at scale 9 that
    // is 99 pixels, so left = 40 and topRow = (270 − 63) / 2 = 103.
    const int left = (image.width() - (glyphWidth * int(text.size()) - 1) * scale) / 2;
    const int topRow = (image.height() - 7 * scale) / 2;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only digits reach this point, because png turns away negative ids.
        const auto& rows = digitRows[size_t(text[i] - '0')];
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 5; ++column) {
                // 0x80 >> column tests that column's bit, counting from the left.
                if (!(rows[size_t(row)] & (0x80 >> column)))
                    continue;
                // Each lit font pixel becomes a scale × scale white block.
                for (int dy = 0; dy < scale; ++dy) {
                    auto* line = reinterpret_cast<QRgb*>(image.scanLine(topRow + row * scale + dy));
                    const int x = left + (int(i) * glyphWidth + column) * scale;
                    std::fill(line + x, line + x + scale, qRgb(250, 250, 250));
                }
            }
        }
    }
}

} // namespace

std::optional<QByteArray> Posters::png(const QString& kind, qint64 id) {
    const auto size = std::find_if(std::begin(sizes), std::end(sizes),
                                   [&](const PosterSize& entry) { return entry.kind == kind; });
    if (size == std::end(sizes) || id < 0)
        return std::nullopt;
    const QString key = kind + u'/' + QString::number(id);
    // A repeat request returns the stored bytes without painting again.
    if (const auto cached = m_cache.constFind(key); cached != m_cache.constEnd())
        return *cached;

    QImage image(size->width, size->height, QImage::Format_RGB32);
    fillGradient(image, id);
    drawNumber(image, id);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    // A client scrolling the large catalogue asks for thousands: past the bound, the cache
    // starts again rather than growing without end.
    if (m_cache.size() >= maxCached)
        m_cache.clear();
    m_cache.insert(key, png);
    return png;
}

} // namespace kavo::panel
