/*
 * Wires the guide to the library's signals, then applies both steps once, so the guide matches the
 * library's present server and load phase from the moment of linking.
 */
#include "LibraryGuideLink.h"

namespace kavo {

void followLibrary(ProgrammeGuide& guide, LibraryViewModel& library) {
    const auto useServer = [&guide, &library] {
        guide.setServer(library.currentServerID(), library.api());
    };
    const auto refreshWhenReady = [&guide, &library] {
        if (library.phase().kind == LoadPhase::Kind::ready)
            guide.refreshIfStale();
    };
    QObject::connect(&library, &LibraryViewModel::apiChanged, &guide, useServer);
    QObject::connect(&library, &LibraryViewModel::phaseChanged, &guide, refreshWhenReady);
    // The connections react only to later changes; these two calls cover the state the library is
    // already in.
    useServer();
    refreshWhenReady();
}

} // namespace kavo
