/*
 * Scans the project's QML files for symbol names and checks each one against the symbol table. It
 * also checks that every table name maps to a glyph the bundled icon font supports. The line-based
 * scanner tracks brace depth, so a name property counts only directly inside a Symbol element. A
 * self-test on a sample pins what the scanner finds, and a few required names guard against a scan
 * that finds nothing.
 */
#include "QtPrinters.h"
#include "ui/style/SymbolNames.h"

#include <QDirIterator>
#include <QFile>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace kavo::ui {
namespace {

// One found name, with its file and one-based line for failure messages.
struct Use {
    QString file;
    int line;
    QString name;
};

// The symbol names a QML text uses: the quoted texts given to a symbol property (symbol,
// systemImage, icon, fallbackSymbol, fallbackSystemImage, emptyIcon), or to `name` inside a
// Symbol element.
QList<Use> symbolUses(const QString& file, const QString& text) {
    // Matches a symbol property at a line start or after { or ;, optionally declared with property
    // and a type. It captures the value up to the next ; or }.
    static const QRegularExpression symbolProperty(QStringLiteral(
        R"((?:^|[{;])\s*(?:(?:readonly\s+)?property\s+\w+\s+)?)"
        R"((symbol|systemImage|icon|fallbackSymbol|fallbackSystemImage|emptyIcon)\s*:([^;}]*))"));
    // A name property on its own line; it counts only when the line sits directly inside a Symbol
    // element.
    static const QRegularExpression nameProperty(QStringLiteral(R"(^\s*name\s*:(.*)$)"));
    static const QRegularExpression symbolElement(QStringLiteral(R"(\bSymbol\s*\{)"));
    // Catches a Symbol element opened and named on one line, as in Symbol { name: "star.fill";
    // size: 13 }.
    static const QRegularExpression inlineSymbol(
        QStringLiteral(R"(\bSymbol\s*\{[^{}]*?\bname\s*:([^;}]*))"));
    // Only double-quoted literals without escapes are taken, so a ternary yields both of its names
    // in order.
    static const QRegularExpression quoted(QStringLiteral(R"re("([^"\\]*)")re"));

    QList<Use> uses;
    // The brace depth of each Symbol element the line is inside, innermost last.
    QList<int> symbolDepths;
    int depth = 0;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        QString values;
        for (auto it = symbolProperty.globalMatch(line); it.hasNext();)
            values += it.next().captured(2);
        // Braces are counted only after this check, so depth is still the value at the line's
        // start. A name line counts only when the innermost open Symbol was recorded at that same
        // depth.
        if (const auto name = nameProperty.match(line);
            name.hasMatch() && !symbolDepths.isEmpty() && symbolDepths.last() == depth)
            values += name.captured(1);
        else if (const auto single = inlineSymbol.match(line); single.hasMatch())
            values += single.captured(1);
        for (auto it = quoted.globalMatch(values); it.hasNext();) {
            const QString value = it.next().captured(1);
            // Empty quoted strings are skipped.
            if (!value.isEmpty())
                uses.append({file, i + 1, value});
        }
        const auto element = symbolElement.match(line);
        // The brace that ends a Symbol { match records its new depth, and a closing brace at that
        // depth pops it. In the sample, "Item {" gives depth 1 and "Symbol {" records 2, so the
        // next line's name at depth 2 counts.
        for (qsizetype at = 0; at < line.size(); ++at) {
            if (line[at] == u'{') {
                ++depth;
                if (element.hasMatch() && at == element.capturedEnd() - 1)
                    symbolDepths.append(depth);
            } else if (line[at] == u'}') {
                if (!symbolDepths.isEmpty() && symbolDepths.last() == depth)
                    symbolDepths.removeLast();
                --depth;
            }
        }
    }
    return uses;
}

TEST(SymbolUsage, FindsTheNamesGivenToSymbols) {
    const QString text = QStringLiteral(R"(Item {
    property string icon: "tv.slash"
    Symbol {
        name: favourite ? "heart.fill" : "heart"
        Item { name: "not.a.symbol" }
    }
    Item { name: "also.not" }
    Symbol { name: "star.fill"; size: 13 }
    AppBarButton { systemImage: "gearshape.fill"; label: "x" }
    RemoteImage { fallbackSystemImage: kind === 1 ? "film.stack" : "film" }
})");
    QStringList names;
    for (const Use& use : symbolUses(QStringLiteral("sample.qml"), text))
        names.append(use.name);
    // Results follow line order, then quote order within a line. "not.a.symbol" and "also.not"
    // belong to plain Items and are left out.
    EXPECT_EQ(names, QStringList({"tv.slash", "heart.fill", "heart", "star.fill", "gearshape.fill",
                                  "film.stack", "film"}));
}

TEST(SymbolUsage, EveryNameUsedInTheInterfaceIsInTheTable) {
    const QList<QString> names = knownSymbolNames();
    const QSet<QString> known(names.cbegin(), names.cend());
    QList<Use> uses;
    // KAVO_SOURCE_DIR names the directory whose .qml files are all scanned, including those in
    // subdirectories.
    QDirIterator files(QStringLiteral(KAVO_SOURCE_DIR), {QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        uses += symbolUses(file.fileName(), QString::fromUtf8(file.readAll()));
    }
    // The components themselves name these; finding none would mean the scan is blind.
    QSet<QString> found;
    for (const Use& use : uses) {
        found.insert(use.name);
        EXPECT_TRUE(known.contains(use.name)) << use.file.toStdString() << ":" << use.line
                                              << ": unknown symbol " << use.name.toStdString();
    }
    // Each of these names must be found at least once.
    for (const char* name : {"film.stack", "heart.fill", "xmark.circle.fill", "play.circle.fill"})
        EXPECT_TRUE(found.contains(QLatin1String(name))) << name;
}

TEST(SymbolUsage, EveryNameOfTheTableHasAGlyphInTheFont) {
    // The font is loaded from the Qt resources at pixel size 24.
    const QRawFont font(QStringLiteral(":/qt/qml/Kavo/UI/Style/MaterialIcons-Regular.ttf"), 24);
    ASSERT_TRUE(font.isValid());
    ASSERT_FALSE(knownSymbolNames().isEmpty());
    for (const QString& name : knownSymbolNames()) {
        // A table name without a code point fails at once, before the font is asked.
        const auto glyph = symbolGlyph(name);
        ASSERT_TRUE(glyph) << name.toStdString() << ": no code point";
        EXPECT_TRUE(font.supportsCharacter(uint(*glyph))) << name.toStdString();
    }
}

} // namespace
} // namespace kavo::ui
