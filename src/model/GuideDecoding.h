#pragma once

#include "CatalogDecoding.h"
#include "GuideRecords.h"

// Decoding of the answers the programme guide reads, leniently like the catalogue's: a field
// that cannot be read takes its fallback, and only an answer of the wrong shape fails.

namespace kavo {

// "get_live_streams" read for the guide fields alone.
Decoded<QList<GuideChannel>> decodeGuideChannels(QByteArray json);

// The login answer's "server_info" clock and the account's output formats; a login answer
// without them gives an empty clock.
Decoded<PanelClock> decodePanelClock(QByteArray json);

// {"epg_listings":[…]} of "get_short_epg" and "get_simple_data_table"; the list may also be
// an object whose values are the rows, and an empty JSON array stands for no rows. Titles
// and descriptions are Base64 of UTF-8; a text that does not decode so is taken as it is.
Decoded<QList<ListingRow>> decodeListings(QByteArray json);

// The Base64 text's UTF-8 content, or the text itself when it is not Base64 of readable text.
QString decodeListingText(const QString& text);

} // namespace kavo
