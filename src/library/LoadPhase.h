#pragma once

#include <QObject>
#include <QString>

namespace kavo {

// Where the catalogue on screen stands: nothing yet, a visible download with its progress,
// a catalogue shown, or a failure with the text the error screen shows.
class LoadPhase {
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(double progress MEMBER progress)
    // The step being loaded, or the failure's description.
    Q_PROPERTY(QString message MEMBER message)

public:
    enum class Kind { idle, loading, ready, failed };
    Q_ENUM(Kind)

    Kind kind = Kind::idle;
    double progress = 0;
    QString message;

    static LoadPhase idle() { return {}; }
    static LoadPhase loading(double progress, const QString& message) {
        return {Kind::loading, progress, message};
    }
    static LoadPhase ready() { return {Kind::ready, 0, {}}; }
    static LoadPhase failed(const QString& description) { return {Kind::failed, 0, description}; }

    friend bool operator==(const LoadPhase&, const LoadPhase&) = default;
};

} // namespace kavo
