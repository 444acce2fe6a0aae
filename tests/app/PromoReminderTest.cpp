// The promotional reminder: its interval rule, the 30-second ticks and the alert's texts.
#include "app/PromoReminder.h"

#include "app/PromoSchedule.h"
#include "settings/AppControl.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace kavo;
using namespace kavo::app;
using namespace std::chrono_literals;

namespace {

TEST(PromoSchedule, AtLeastOneMinuteApart) {
    EXPECT_EQ(promoInterval(30), 30min);
    EXPECT_EQ(promoInterval(1), 1min);
    EXPECT_EQ(promoInterval(0), 1min);
    EXPECT_EQ(promoInterval(-5), 1min);
    EXPECT_GT(promoInterval(std::numeric_limits<qint64>::max()), promoInterval(1'000'000));
    EXPECT_FALSE(promoDue(59'999ms, 1));
    EXPECT_TRUE(promoDue(60'000ms, 1));
    EXPECT_TRUE(promoDue(60'000ms, 0));
    EXPECT_FALSE(promoDue(29min, 30));
}

RemoteConfig withPromo(bool enabled, qint64 minutes, const QString& url = {}) {
    RemoteConfig config;
    config.promo.enabled = enabled;
    config.promo.intervalMinutes = minutes;
    config.promo.title = QStringLiteral("عرض");
    config.promo.message = QStringLiteral("رسالة");
    config.promo.url = url;
    return config;
}

// A reminder over an AppControl that is given configurations by hand, on a clock the test
// moves.
struct Reminder {
    AppControl control{{}};
    PromoReminder reminder;
    qint64 now = 0;

    Reminder() {
        reminder.setClock([this] { return now; });
        reminder.stopTimer();
        reminder.setAppControl(&control);
    }
    // Moves the clock and ticks at every 30-second mark on the way.
    void passSeconds(int seconds) {
        for (int i = 0; i < seconds / 30; ++i) {
            now += 30'000;
            reminder.tick();
        }
    }
};

TEST(PromoReminder, FirstAlertComesOneIntervalAfterTheTabsAtTheNextTick) {
    Reminder r;
    r.control.apply(withPromo(true, 0));
    QSignalSpy shown(&r.reminder, &PromoReminder::showChanged);
    r.passSeconds(30);
    EXPECT_FALSE(r.reminder.isShown());
    r.passSeconds(30);
    EXPECT_TRUE(r.reminder.isShown()) << "0 minutes behaves as one";
    EXPECT_EQ(r.reminder.title(), QStringLiteral("عرض"));
    EXPECT_EQ(r.reminder.message(), QStringLiteral("رسالة"));

    // Closed; the next one comes a whole interval after this one was shown.
    r.reminder.setShown(false);
    r.passSeconds(30);
    EXPECT_FALSE(r.reminder.isShown());
    r.passSeconds(30);
    EXPECT_TRUE(r.reminder.isShown());
    EXPECT_EQ(shown.count(), 3);
}

TEST(PromoReminder, NoPromotionNoAlertAndDisablingKeepsTheLastShownTime) {
    Reminder r;
    r.passSeconds(600);
    EXPECT_FALSE(r.reminder.isShown());
    r.control.apply(withPromo(true, 2));
    r.reminder.tick();
    EXPECT_TRUE(r.reminder.isShown()) << "the interval counts from the start";
    r.reminder.setShown(false);

    r.control.apply(withPromo(false, 2));
    r.passSeconds(600);
    EXPECT_FALSE(r.reminder.isShown());
    // Enabled again: the last alert was long ago, so the next tick shows one.
    r.control.apply(withPromo(true, 2));
    r.reminder.tick();
    EXPECT_TRUE(r.reminder.isShown());
}

TEST(PromoReminder, WaitsWhileHeldAndComesAtTheFirstTickAfter) {
    Reminder r;
    r.control.apply(withPromo(true, 1));
    r.reminder.setHeld(true);
    r.passSeconds(600);
    EXPECT_FALSE(r.reminder.isShown()) << "no alert over the player";
    r.reminder.setHeld(false);
    EXPECT_FALSE(r.reminder.isShown()) << "released: it waits for the tick";
    r.reminder.tick();
    EXPECT_TRUE(r.reminder.isShown());
}

TEST(PromoReminder, TheAlertFollowsTheConfigurationAndOffersOnlyParsableLinks) {
    Reminder r;
    r.control.apply(withPromo(true, 1, QStringLiteral("https://t.me/kavo")));
    EXPECT_EQ(r.reminder.link(), QUrl(QStringLiteral("https://t.me/kavo")));
    r.control.apply(withPromo(true, 1, QStringLiteral("")));
    EXPECT_TRUE(r.reminder.link().isEmpty());
    r.control.apply(withPromo(true, 1, QStringLiteral("http://[broken")));
    EXPECT_TRUE(r.reminder.link().isEmpty());

    // Withdrawn while the alert is up: the fallback title, no message, no button.
    r.control.apply(withPromo(false, 1, QStringLiteral("https://t.me/kavo")));
    EXPECT_EQ(r.reminder.title(), PromoReminder::fallbackTitle);
    EXPECT_TRUE(r.reminder.message().isEmpty());
    EXPECT_TRUE(r.reminder.link().isEmpty());
}

} // namespace
