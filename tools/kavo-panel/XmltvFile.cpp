/*
 * Builds an XMLTV guide from the catalogue's panel guide, optionally swaps in numbered channels,
 * widens the window around the current time, then streams the encoded body into a QSaveFile in 1
 * MiB pieces so the target file only changes when the commit succeeds.
 */
#include "XmltvFile.h"

#include "Catalogue.h"
#include "PanelGuide.h"
#include "XmltvBody.h"

#include <QDateTime>
#include <QSaveFile>
#include <cstdio>

namespace kavo::panel {

QString writeXmltvFile(const PanelOptions& options) {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const Catalogue catalogue(options.shape, {});
    const PanelGuide guide(catalogue, options.timeZone, options.shape.seed);
    XmltvDocument document = guide.document(now);
    // Zero or a negative count keeps the catalogue's own channels.
    if (options.xmltvChannels > 0) {
        document.channels.clear();
        for (int i = 1; i <= options.xmltvChannels; ++i) {
            char id[32];
            // For i = 7 this gives "ch0007.kavo"; numbers past 9999 just grow wider and still fit
            // the buffer.
            std::snprintf(id, sizeof id, "ch%04d.kavo", i);
            document.channels.push_back(id);
        }
    }
    // Widened to qint64 before multiplying; 3 days gives 129600 seconds on each side of now.
    const qint64 half = qint64(options.xmltvDays) * 24 * 60 * 60 / 2;
    document.from = now - half;
    document.to = now + half;

    XmltvShape shape;
    shape.gzip = options.xmltvFile.endsWith(QStringLiteral(".gz"));
    XmltvBody body(std::move(document), shape);
    QSaveFile file(options.xmltvFile);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
    // Reading stops at the first empty piece, and any short write abandons the save without
    // committing.
    for (QByteArray piece = body.read(1 << 20); !piece.isEmpty(); piece = body.read(1 << 20)) {
        if (file.write(piece) != piece.size())
            return QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
    }
    if (!file.commit())
        return QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
    return {};
}

} // namespace kavo::panel
