#pragma once

#include "print/engine/ReportLayout.h"

#include <QVariant>
#include <functional>

namespace risks::report {

// Group breaks by key, for reports whose rows come sorted by their group
// keys. For each row the report names the key of every group level, outer
// first; where a key differs from the last row's, that group and every group
// inside it are closed and opened again with fresh header bands. A NULL key
// is a key of its own, equal only to NULL.
class GroupBreaks
{
public:
    explicit GroupBreaks(ReportLayout &layout) : m_layout(layout) {}

    using Headers = std::function<QList<Band>()>;
    // Opens the group of level (0 = outermost) for key when it is not open
    // yet; headers are made only then. True when a group was opened.
    bool at(int level, const QVariant &key, const Headers &headers, const GroupOptions &options = {});
    // Closes every open group (after the last row).
    void closeAll();
    int openLevels() const { return int(m_keys.size()); }

private:
    void closeFrom(int level);

    ReportLayout &m_layout;
    QList<QVariant> m_keys;
};

bool sameKey(const QVariant &a, const QVariant &b);

} // namespace risks::report
