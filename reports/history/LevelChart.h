#pragma once

#include "data/JournalRead.h"

#include <QWidget>

namespace risks {

// The assessed level of one workplace risk over time as a step chart: the
// level holds from one change to the next and the last one up to today.
class LevelChart : public QWidget
{
    Q_OBJECT

public:
    explicit LevelChart(QWidget *parent = nullptr);

    // maxLevel: 5 for method 1 (levels I to V), 20 for methods 2 and 3,
    // whose index runs the other way (1 is the gravest): a graver risk is
    // always drawn higher, and "not assessed" at the bottom.
    void setPoints(const QList<LevelPoint> &points, int maxLevel, bool lowerIsGraver, const QDateTime &until);
    const QList<LevelPoint> &points() const { return m_points; }

    // The corners of the steps in widget coordinates, in order: for each
    // point the end of the level before it, then the point itself.
    QList<QPointF> stepCorners() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF plotArea() const;
    QPointF position(const QDateTime &time, int level) const;

    QList<LevelPoint> m_points;
    int m_maxLevel = 5;
    bool m_lowerIsGraver = false;
    QDateTime m_until;
};

} // namespace risks
