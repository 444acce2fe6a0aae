/*
 * Masks passwords in texts before they are shown or logged. Three patterns replace a password
 * inside an address and keep its prefix through group 1. Then a given secret is replaced wherever
 * its plain or percent-encoded forms stand. passwordOf takes the secret from a request address for
 * this second step.
 */
#include "Redaction.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace kavo {
namespace {

const QString hidden = QStringLiteral("***");

// Each keeps what precedes the secret in its first group.
const QRegularExpression& queryPassword() {
    // The value ends at &, #, whitespace, a quote or an angle bracket; PASSWORD= matches too.
    static const QRegularExpression pattern(QStringLiteral(R"(([?&;]password=)[^&#\s"'<>]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& userInformation() {
    // The user part excludes ':', so the first colon after :// starts the password, which may be
    // empty.
    static const QRegularExpression pattern(QStringLiteral(R"((://[^/\s:@]*:)[^/\s@]*@)"));
    return pattern;
}

const QRegularExpression& streamPath() {
    static const QRegularExpression pattern(
        QStringLiteral(R"((/(?:live|movie|series|timeshift)/[^/\s?#]+/)[^/\s?#]+(?=/))"));
    return pattern;
}

constexpr qsizetype shortestSecretWord = 4;

// The same escapes with lower-case hexadecimal digits.
QString withLowerCaseEscapes(QString encoded) {
    // A % with fewer than two characters after it ends the loop; each step skips the whole escape.
    for (qsizetype at = encoded.indexOf(u'%'); at >= 0 && at + 2 < encoded.size();
         at = encoded.indexOf(u'%', at + 3)) {
        encoded[at + 1] = encoded[at + 1].toLower();
        encoded[at + 2] = encoded[at + 2].toLower();
    }
    return encoded;
}

} // namespace

QString redactSecrets(QString text, const QString& secret) {
    const QString kept = QStringLiteral("\\1") + hidden;
    text.replace(queryPassword(), kept);
    // The pattern consumed the @, so it is written back.
    text.replace(userInformation(), kept + u'@');
    text.replace(streamPath(), kept);
    // Shorter secrets are masked only by the patterns above.
    if (secret.size() < shortestSecretWord)
        return text;
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(secret));
    // Plain, upper-case escapes as QUrl gives them, lower-case escapes, and form encoding with +
    // for spaces.
    for (const QString& form :
         {secret, encoded, withLowerCaseEscapes(encoded),
          QString(encoded).replace(QStringLiteral("%20"), QStringLiteral("+"))})
        text.replace(form, hidden, Qt::CaseSensitive);
    return text;
}

// A password query item wins over the user information's password.
QString passwordOf(const QUrl& url) {
    const QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("password")))
        return query.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded);
    return url.password(QUrl::FullyDecoded);
}

} // namespace kavo
