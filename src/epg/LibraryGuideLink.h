#pragma once

#include "ProgrammeGuide.h"
#include "library/LibraryViewModel.h"

namespace kavo {

// Makes the guide follow the library: the guide shows the library's server with its panel
// client, and is refreshed in the background, when stale, once a catalogue is on screen.
// The link ends with either object.
void followLibrary(ProgrammeGuide& guide, LibraryViewModel& library);

} // namespace kavo
