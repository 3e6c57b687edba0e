/*
 * Draws a step chart of assessed levels in a widget. setPoints stores the points, the scale, the
 * direction and the end time, then schedules a repaint. position maps time linearly from the first
 * point to the end time onto x, and level onto y, turned upside down when a lower number is
 * graver. stepCorners and paintEvent both use it, so the path, dots and labels share one mapping.
 */
#include "reports/history/LevelChart.h"

#include "data/Texts.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace risks {

LevelChart::LevelChart(QWidget *parent) : QWidget(parent)
{
    setMinimumHeight(160);
}

void LevelChart::setPoints(const QList<LevelPoint> &points, int maxLevel, bool lowerIsGraver, const QDateTime &until)
{
    m_points = points;
    // A scale of at least 1 keeps the division in position defined.
    m_maxLevel = std::max(1, maxLevel);
    m_lowerIsGraver = lowerIsGraver;
    m_until = until;
    update();
}

QRectF LevelChart::plotArea() const
{
    // The margins leave 44 pixels on the left for level labels and 28 below for the dates.
    return QRectF(rect()).adjusted(44, 12, -16, -28);
}

QPointF LevelChart::position(const QDateTime &time, int level) const
{
    const QRectF area = plotArea();
    const QDateTime first = m_points.isEmpty() ? m_until : m_points.front().time;
    // The span is at least one second, so a chart whose first change is at the end time, or that
    // has no points, still divides safely.
    const qint64 span = std::max<qint64>(1, first.secsTo(m_until));
    const qreal x = area.left() + area.width() * qreal(first.secsTo(time)) / qreal(span);
    // On a 20-level inverted scale, level 1 gets height 20 (top) and level 20 gets height 1. Level
    // 0 (not assessed) stays 0 at the bottom on either scale.
    const int height = level > 0 && m_lowerIsGraver ? m_maxLevel + 1 - level : level;
    const qreal y = area.bottom() - area.height() * qreal(height) / qreal(m_maxLevel);
    return {x, y};
}

QList<QPointF> LevelChart::stepCorners() const
{
    QList<QPointF> corners;
    for (qsizetype i = 0; i < m_points.size(); ++i) {
        const LevelPoint &p = m_points.at(i);
        // Points (t1, 3) and (t2, 5) give corners (t1, 3), (t2, 3), (t2, 5), then (end, 5) from
        // the last step.
        if (i > 0)
            corners << position(p.time, m_points.at(i - 1).level);
        corners << position(p.time, p.level);
    }
    if (!m_points.isEmpty())
        corners << position(m_until, m_points.back().level);
    return corners;
}

void LevelChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const QRectF area = plotArea();
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(area);
    // Levels on the left, dates of the first change and of today below.
    painter.setPen(palette().color(QPalette::Text));
    // "Not assessed" (0) comes last: on a long scale it sits a few pixels
    // from a level, and a mark that would overlap one already drawn is left out.
    const QList<int> marks = m_maxLevel > 5 ? QList<int>{1, 5, 10, 15, 20, 0} : QList<int>{1, 2, 3, 4, 5, 0};
    const qreal textHeight = painter.fontMetrics().height();
    QList<qreal> drawnAt;
    for (const int level : marks) {
        const qreal y = position(m_until, level).y();
        // A mark closer than one text line to a drawn one is skipped. At the minimum height the
        // area is 120 pixels tall, so on a 20-level scale 0 and 20 are 6 pixels apart and 0 is
        // left out.
        if (std::any_of(drawnAt.cbegin(), drawnAt.cend(), [&](qreal at) { return std::abs(at - y) < textHeight; }))
            continue;
        drawnAt << y;
        painter.drawText(QRectF(0, y - textHeight / 2, area.left() - 6, textHeight), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(level));
    }
    // With no points, the level labels still show and the message takes the place of the path.
    if (m_points.isEmpty()) {
        painter.drawText(area, Qt::AlignCenter, tx(u"Novērtējuma izmaiņu nav"_s, u"No assessment changes"_s));
        return;
    }
    painter.drawText(QRectF(area.left(), area.bottom() + 4, 120, 20), Qt::AlignLeft,
                     m_points.front().time.toString(u"dd.MM.yyyy"_s));
    painter.drawText(QRectF(area.right() - 120, area.bottom() + 4, 120, 20), Qt::AlignRight,
                     m_until.toString(u"dd.MM.yyyy"_s));
    const QList<QPointF> corners = stepCorners();
    // corners is non-empty here, because the points are.
    QPainterPath path(corners.front());
    for (qsizetype i = 1; i < corners.size(); ++i)
        path.lineTo(corners.at(i));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawPath(path);
    for (const LevelPoint &p : m_points) {
        const QPointF at = position(p.time, p.level);
        painter.drawEllipse(at, 3, 3);
        // A point's code is written beside its dot only when it has one.
        if (!p.code.isEmpty())
            painter.drawText(at + QPointF(4, -4), p.code);
    }
}

} // namespace risks
