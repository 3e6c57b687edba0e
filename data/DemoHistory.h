#pragma once

#include <QDate>

namespace risks {

class Connection;

// A plausible change history for the demo organisation's workplace risks:
// over the two years before today, risks added and assessed, and some
// assessed again later, by three users. Written straight into the journal
// inside the demo's transaction; the stored assessments are where each
// history ends.
void writeDemoHistory(const Connection &connection, const QDate &today, int method);

} // namespace risks
