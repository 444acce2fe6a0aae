#pragma once

#include "Random.h"

#include <string>

// Made-up but plausible texts for the generated catalogue: Arabic and Latin names mixed, as on
// the panels Kavo's users subscribe to. Every function draws only from the generator it gets.

namespace kavo::panel::names {

enum class Script { arabic, latin };

Script pickScript(Random& random);

std::string channel(Random& random);
std::string film(Random& random, Script script);
std::string series(Random& random, Script script);
std::string episodeTitle(Random& random, Script script);
std::string plot(Random& random, Script script);
std::string genre(Random& random, Script script);
std::string people(Random& random, Script script, int count);
std::string epgChannelID(Random& random);

// The name of the index-th category of a kind; unique within the kind.
std::string liveCategory(int index);
std::string filmCategory(int index);
std::string seriesCategory(int index);

} // namespace kavo::panel::names
