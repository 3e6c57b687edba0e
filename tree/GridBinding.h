#pragma once

// Points the main window's detail grids at the harmful factors, measures,
// protective-equipment groups, instructions and tools of a tree node.

#include "tree/WorkplaceTree.h"

namespace risks {

class TDM;

// Opens, for each family, the query that fits the node's level with the
// node's key, binds it to the family's data source and closes the family's
// other two queries.
void bindDetailGrids(TDM &dm, int level, const TTreeNodeData &node);
// Closes every detail-grid query: the grids show no rows.
void closeDetailGrids(TDM &dm);

} // namespace risks
