/*
 * Reads a fixture file relative to the configured fixtures directory.
 */
#include "Fixtures.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kavo::test {

QByteArray fixture(const QString& relativePath) {
    QFile file(QStringLiteral(KAVO_FIXTURES_DIR "/") + relativePath);
    // When opening fails, readAll gives empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relativePath.toStdString();
    return file.readAll();
}

} // namespace kavo::test
