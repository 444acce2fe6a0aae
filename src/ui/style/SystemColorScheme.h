#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kavo::ui {

// Whether the desktop asks for dark colours, as Qt reports it through the platform's palette:
// light text on a dark window. Without a desktop theme the palette is light.
class SystemColorScheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)

public:
    explicit SystemColorScheme(QObject* parent = nullptr);

    bool isDark() const { return m_dark; }

signals:
    void darkChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void read();

    bool m_dark = false;
};

} // namespace kavo::ui
