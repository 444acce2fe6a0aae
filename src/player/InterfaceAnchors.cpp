// The interfaces' destructors, defined once here so their vtables live in this library.
#include "PiPWindowControl.h"
#include "VideoContainer.h"

namespace kavo::player {

PiPWindowControl::~PiPWindowControl() = default;
VideoContainer::~VideoContainer() = default;

} // namespace kavo::player
