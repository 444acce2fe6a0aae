/*
 * Turns a design symbol name into a font character in two steps. A full scan of the table below
 * gives the Material icon name. A binary search of materialCodepoints by that name then gives the
 * code point. Only materialCodepoints must be sorted, since the table is always scanned end to
 * end. A name missing from the table gives nullopt or an empty string, and so does a Material name
 * the code point list lacks. knownSymbolNames returns the table's keys.
 */
#include "SymbolNames.h"

#include "MaterialCodepoints.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace kavo::ui {
namespace {

// Design name → Material icon name. The design was drawn for a phone; a few desktop choices
// ("iphone" is the computer that follows its own theme) are made here and nowhere else.
constexpr std::pair<std::string_view, std::string_view> symbolTable[] = {
    {"arrow.clockwise", "refresh"},
    {"arrow.down.app.fill", "system_update"},
    {"arrow.down.circle.fill", "download_for_offline"},
    {"arrow.up.arrow.down", "swap_vert"},
    {"calendar", "calendar_today"},
    {"captions.bubble", "subtitles"},
    {"checkmark", "check"},
    {"chevron.down", "expand_more"},
    {"chevron.left", "chevron_left"},
    {"chevron.right", "chevron_right"},
    {"chevron.up", "expand_less"},
    {"chevron.up.chevron.down", "unfold_more"},
    {"circle.lefthalf.filled", "contrast"},
    {"clock.arrow.circlepath", "history"},
    {"clock.badge.checkmark", "schedule"},
    {"exclamationmark.triangle.fill", "warning"},
    {"film", "movie_creation"},
    {"film.fill", "movie"},
    {"film.stack", "video_library"},
    {"flame", "local_fire_department"},
    {"gearshape.fill", "settings"},
    {"gobackward.10", "replay_10"},
    {"goforward.10", "forward_10"},
    {"heart", "favorite_border"},
    {"heart.fill", "favorite"},
    {"house.fill", "home"},
    {"iphone", "computer"},
    {"lock.fill", "lock"},
    {"lock.open", "lock_open"},
    {"magnifyingglass", "search"},
    {"moon.stars.fill", "dark_mode"},
    {"moon.zzz.fill", "bedtime"},
    {"paperplane.circle.fill", "send"},
    {"pause.fill", "pause"},
    {"pip.enter", "picture_in_picture_alt"},
    {"pip.exit", "picture_in_picture"},
    {"play.circle.fill", "play_circle_filled"},
    {"play.fill", "play_arrow"},
    {"play.rectangle", "smart_display"},
    {"play.tv", "live_tv"},
    {"play.tv.fill", "live_tv"},
    {"rectangle.compress.vertical", "fit_screen"},
    {"rectangle.expand.vertical", "crop_free"},
    {"rectangle.stack.fill", "layers"},
    {"server.rack", "dns"},
    {"sparkles", "auto_awesome"},
    {"speaker.slash.fill", "volume_off"},
    {"speaker.wave.2.fill", "volume_up"},
    {"speedometer", "speed"},
    {"square.grid.2x2", "grid_view"},
    {"star.fill", "star"},
    {"sun.max.fill", "light_mode"},
    {"textformat.abc", "sort_by_alpha"},
    {"trash", "delete"},
    {"tv", "tv"},
    {"tv.fill", "tv"},
    {"tv.slash", "tv_off"},
    {"waveform", "graphic_eq"},
    {"wifi.exclamationmark", "wifi_off"},
    {"wifi.slash", "signal_wifi_off"},
    {"xmark", "close"},
    {"xmark.circle.fill", "cancel"},
    {"arrow.up.left.and.arrow.down.right", "fullscreen"},
    {"arrow.down.right.and.arrow.up.left", "fullscreen_exit"},
};

// Compares the UTF-8 bytes of the name with each key in turn, so the first matching entry wins if
// a design name ever appeared twice.
std::string_view materialNameOf(QStringView designName) {
    const QByteArray name = designName.toUtf8();
    for (const auto& [design, material] : symbolTable) {
        if (design == std::string_view(name.constData(), size_t(name.size())))
            return material;
    }
    // An empty view stands for an unknown name; every Material name in the table is non-empty, so
    // callers can test with empty().
    return {};
}

} // namespace

std::optional<char32_t> symbolGlyph(QStringView designName) {
    const std::string_view material = materialNameOf(designName);
    if (material.empty())
        return std::nullopt;
    // lower_bound needs materialCodepoints in ascending name order under string_view's <. For
    // "home" it lands on the first entry whose name is not less than "home".
    const auto found = std::lower_bound(
        std::begin(materialCodepoints), std::end(materialCodepoints), material,
        [](const MaterialCodepoint& entry, std::string_view name) { return entry.name < name; });
    // lower_bound returns the insertion point even without an exact match, so the name is compared
    // again. A table entry whose Material name the list lacks ends up here as nullopt.
    if (found == std::end(materialCodepoints) || found->name != material)
        return std::nullopt;
    return found->codepoint;
}

QString materialIconName(QStringView designName) {
    const std::string_view material = materialNameOf(designName);
    // Latin-1 decoding is enough because every Material name in the table is ASCII; an unknown
    // name gives an empty QString.
    return QString::fromLatin1(material.data(), qsizetype(material.size()));
}

// Several design names can share one icon ("tv" and "tv.fill"), but each key appears here once per
// table entry.
QList<QString> knownSymbolNames() {
    QList<QString> names;
    for (const auto& entry : symbolTable)
        names.append(QString::fromLatin1(entry.first.data(), qsizetype(entry.first.size())));
    return names;
}

} // namespace kavo::ui
