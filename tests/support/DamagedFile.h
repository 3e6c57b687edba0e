#pragma once

#include "data/Settings.h"

namespace risks::test {

// Fills an embedded database (the schema is created when it is new) with
// employees spread over many pages, then overwrites one of the last pages
// that hold them, as a disk fault would. Scans of Personals start well but
// break off at the damage.
void fillAndDamage(const ConnectionSettings &settings, int employees);

} // namespace risks::test
