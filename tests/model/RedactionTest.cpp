// Passwords taken out of texts that quote request addresses.

#include "model/Redaction.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace kavo {
namespace {

TEST(Redaction, AddressesLoseTheirPasswordsWhateverTheirEncoding) {
    struct Case {
        const char* text;
        const char* secret;
        const char* expected;
    };
    const Case cases[] = {
        // Qt's words for a failed transfer quote the whole address.
        {"Error transferring "
         "http://127.0.0.1:8088/player_api.php?username=demo&password=s3%2Bcr%26t"
         "&action=get_vod_streams - server replied: Not Found",
         "",
         "Error transferring http://127.0.0.1:8088/player_api.php?username=demo&password=***"
         "&action=get_vod_streams - server replied: Not Found"},
        {"\"http://h/player_api.php?username=u&PASSWORD=x y\"", "",
         "\"http://h/player_api.php?username=u&PASSWORD=*** y\""},
        {"http://h/player_api.php?password=", "", "http://h/player_api.php?password=***"},
        {"http://me:pw@panel.example:8080/x", "", "http://me:***@panel.example:8080/x"},
        {"cannot open http://h/movie/ali/p%40ss/12.mkv", "",
         "cannot open http://h/movie/ali/***/12.mkv"},
        {"http://h:1/series/u/p/7.mp4 http://h/live/u/p/3.m3u8", "",
         "http://h:1/series/u/***/7.mp4 http://h/live/u/***/3.m3u8"},
        // Elsewhere the secret itself, as written or percent-encoded in either case.
        {"Host s3cret.example not found", "s3cret", "Host ***.example not found"},
        {"a/b c! a%2Fb%20c! a%2fb%20c! a%2Fb+c!", "a/b c", "***! ***! ***! ***!"},
        {"عنوان غير صالح", "secret", "عنوان غير صالح"},
        // Too short to tell from the words around it: left to the address patterns.
        {"Connection refused", "on", "Connection refused"},
        {"nothing to hide here", "", "nothing to hide here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(redactSecrets(QString::fromUtf8(c.text), QString::fromUtf8(c.secret)),
                  QString::fromUtf8(c.expected))
            << c.text;
}

TEST(Redaction, ThePasswordOfARequestAddress) {
    EXPECT_EQ(passwordOf(QUrl("http://h/player_api.php?username=u&password=a%2Fb%20c%2B")),
              "a/b c+");
    EXPECT_EQ(passwordOf(QUrl("http://me:p%40ss@h/stats.php")), "p@ss");
    EXPECT_EQ(passwordOf(QUrl("http://h/index.php")), "");
}

} // namespace
} // namespace kavo
