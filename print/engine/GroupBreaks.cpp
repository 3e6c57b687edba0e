/*
 * Keeps one key per open group level and turns a changed key at some level into endGroup calls on
 * the layout, innermost first, then one beginGroup.
 */
#include "print/engine/GroupBreaks.h"

namespace risks::report {

bool sameKey(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b;
}

bool GroupBreaks::at(int level, const QVariant &key, const Headers &headers, const GroupOptions &options)
{
    Q_ASSERT(level <= m_keys.size());
    if (level < m_keys.size() && sameKey(m_keys.at(level), key))
        return false;
    // With levels 0 to 2 open, a new key at level 1 ends level 2 and then level 1 before the new
    // group opens; a key that matches returns early and leaves every level open.
    closeFrom(level);
    m_layout.beginGroup(headers(), options);
    m_keys.append(key);
    return true;
}

void GroupBreaks::closeAll()
{
    closeFrom(0);
}

void GroupBreaks::closeFrom(int level)
{
    while (m_keys.size() > level) {
        m_layout.endGroup();
        m_keys.removeLast();
    }
}

} // namespace risks::report
