#pragma once

#include <QString>
#include <QUrl>

namespace kavo {

// Texts that may quote a request address, as the platform's network errors do, pass through
// here before they are shown or logged. In every address the text holds, the value of a
// "password" query item, the password of the user information and the password segment of a
// stream address (…/live|movie|series/USER/PASSWORD/…) become "***". So does `secret` wherever
// else it stands, as written or percent-encoded, once it is long enough (four characters) not to
// be mistaken for ordinary words of the text.
QString redactSecrets(QString text, const QString& secret = {});

// The password a request address carries: its "password" query item, else the password of its
// user information; empty when it has neither.
QString passwordOf(const QUrl& url);

} // namespace kavo
