/*
 * Defines the database log category and writes the failures that stores swallow to it as warnings.
 */
#include "StoreLog.h"

namespace kavo {

Q_LOGGING_CATEGORY(dbLog, "kavo.db")

void logStoreFailure(const QLoggingCategory& category, const char* message,
                     const std::exception& error) {
    qCWarning(category).noquote() << QLatin1String(message) + QString::fromUtf8(error.what());
}

} // namespace kavo
