#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace kavo::panel {

// %XX sequences decoded; a "%" not followed by two hex digits stays as it is. With
// `plusIsSpace`, "+" reads as a space, as PHP reads query strings and form bodies.
QByteArray percentDecode(QByteArrayView text, bool plusIsSpace);

// The parameters of a query string or a form body, in order.
class Query {
public:
    static Query parse(QByteArrayView text);

    void append(const Query& other);
    // The last value given for the name, as PHP keeps it.
    std::optional<QString> value(QStringView name) const;
    const QList<QPair<QString, QString>>& items() const { return m_items; }

private:
    QList<QPair<QString, QString>> m_items;
};

} // namespace kavo::panel
