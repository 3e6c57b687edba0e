#pragma once

// A small organisation for the workplace risk assessment: two units, three
// environments, four workplaces with pictures, risks, harms, measures,
// groups, workers with instructions and tools, and the awkward rows (a risk
// without cause, a worker without position, an instruction without code, a
// workplace with neither risks nor workers).

#include "SmallStructure.h"

#include "reports/drvieta/DrVietaRequest.h"
#include "support/TestDatabase.h"

namespace risks::test {

using DrVietaKeys = StructureKeys;

class DrVietaTest : public EngineTest
{
protected:
    void SetUp() override;

    // Every option on, blocks 1 and 4 signed, two participants.
    report::DrVietaRequest fullRequest(report::DrVietaForm form, bool english = false) const;
    static PrintContext context(bool english = false);

    DrVietaKeys k;
};

} // namespace risks::test
