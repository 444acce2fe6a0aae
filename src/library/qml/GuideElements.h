#pragma once

#include "epg/ChannelSchedule.h"
#include "epg/NowNext.h"
#include "epg/ProgrammeGuide.h"
#include "epg/ProgrammeListModel.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The programme guide as the screens see it: the application's one guide, and the objects a
// channel card, the player and the guide screen make over it.
namespace kavo::qml {

struct ProgrammeGuideForeign {
    Q_GADGET
    QML_FOREIGN(kavo::ProgrammeGuide)
    QML_NAMED_ELEMENT(ProgrammeGuide)
    QML_SINGLETON

public:
    // The application makes the guide; it must be handed over before QML asks for it.
    static void setInstance(ProgrammeGuide* guide);
    static ProgrammeGuide* create(QQmlEngine*, QJSEngine* engine);
};

struct NowNextForeign {
    Q_GADGET
    QML_FOREIGN(kavo::NowNext)
    QML_NAMED_ELEMENT(NowNext)
};

struct ChannelScheduleForeign {
    Q_GADGET
    QML_FOREIGN(kavo::ChannelSchedule)
    QML_NAMED_ELEMENT(ChannelSchedule)
};

struct ProgrammeListModelForeign {
    Q_GADGET
    QML_FOREIGN(kavo::ProgrammeListModel)
    QML_NAMED_ELEMENT(ProgrammeListModel)
    QML_UNCREATABLE("A channel's schedule makes its programme list")
};

} // namespace kavo::qml
