#pragma once

#include <QByteArray>
#include <QString>

namespace kavo::test {

// A file under tests/fixtures, read whole; the test fails when it is missing.
QByteArray fixture(const QString& relativePath);

} // namespace kavo::test
