#include "data/StructureCheck.h"

namespace risks {

bool checkTableStructure(const QString &mode)
{
    // The comparison itself is not written yet; until it is, every database
    // counts as matching so start-up goes on.
    Q_UNUSED(mode);
    return true;
}

} // namespace risks
