#pragma once

#include <QLoggingCategory>
#include <exception>

namespace kavo {

// The database and the stores built on it.
Q_DECLARE_LOGGING_CATEGORY(dbLog)

// A store failure that the store swallows, logged once as a warning: `message`, the fixed
// "[Kavo] …" text, followed by the error's description.
void logStoreFailure(const QLoggingCategory& category, const char* message,
                     const std::exception& error);

} // namespace kavo
