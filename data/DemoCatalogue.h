#pragma once

// The Latvian texts the demo organisation is made of: the reference
// catalogues, and templates of units, work environments and workplaces that
// say which positions, risks, instructions and tools belong together.
// Cross-references are by name and are resolved (and checked) by the
// generator.

#include <vector>

namespace risks::demo {

struct FactorDef
{
    const char *name;
};

struct RiskDef
{
    const char *factor;
    const char *name;
    const char *cause;
    const char *criteria;
    std::vector<const char *> measures;
    std::vector<const char *> harms;           // Kaitigums names proposed for the risk
    std::vector<const char *> equipmentGroups; // IALidzGrupa codes that protect against it
};

struct HarmDef
{
    int annex;
    const char *name;
    int periodYears; // 0: no next examination follows from it
};

struct InstructionDef
{
    const char *code;
    const char *title;
};

struct ToolGroupDef
{
    const char *name;
    std::vector<const char *> tools;
};

// Validity of an equipment item: a period of months, a valid-until date a
// number of days from the demo's day (negative: already expired), or neither.
struct EquipmentItemDef
{
    const char *name;
    int periodMonths;
    int validForDays; // used when periodMonths is 0; 0 with it means no validity
    const char *letterSize;
    int sizeCm;
    const char *description;
};

struct EquipmentGroupDef
{
    const char *code;
    const char *name;
    std::vector<EquipmentItemDef> items;
};

struct PositionDef
{
    const char *name;
    const char *code; // profession code, may be empty
};

struct WorkplaceDef
{
    const char *name;
    const char *description;
    std::vector<const char *> positions;
    std::vector<const char *> risks;
    std::vector<const char *> instructions; // instruction codes
    std::vector<const char *> tools;
};

struct EnvironmentDef
{
    const char *name;
    const char *workshop;   // Cehs
    const char *equipment;  // Iekarta
    const char *collective; // Pasakumi, collective measures
    std::vector<const char *> workplaces;
};

struct UnitKindDef
{
    const char *name;
    std::vector<const char *> environments;
};

struct PersonNames
{
    std::vector<const char *> maleFirst;
    std::vector<const char *> femaleFirst;
    std::vector<std::pair<const char *, const char *>> surnames; // male, female form
    std::vector<const char *> cities;
    std::vector<const char *> streets;
};

const std::vector<FactorDef> &factors();
const std::vector<RiskDef> &risks();
const std::vector<HarmDef> &harms();
const std::vector<InstructionDef> &instructions();
const std::vector<ToolGroupDef> &toolGroups();
const std::vector<EquipmentGroupDef> &equipmentGroups();
const std::vector<PositionDef> &positions();
const std::vector<WorkplaceDef> &workplaces();
const std::vector<EnvironmentDef> &environments();
// The first kind is the production unit that grows largest.
const std::vector<UnitKindDef> &unitKinds();
const PersonNames &names();

// Positions of employees who stand at no workplace.
const std::vector<const char *> &unplacedPositions();

} // namespace risks::demo
