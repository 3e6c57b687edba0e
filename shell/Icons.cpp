/*
 * Draws every picture with QPainter into transparent pixmaps at run time. Helpers in the anonymous
 * namespace draw the 24 by 24 toolbar pictures, and toolIcon maps each ToolIcon value to one of
 * them. The public functions draw the 16 by 16 node pictures, the 18 by 17 grid marks and the
 * emblem at any size. magnifier is shared: the zoom pictures draw over its output and pictureMark
 * copies it onto a mark.
 */
#include "shell/Icons.h"

#include <QPainter>
#include <QPainterPath>

namespace risks {

namespace {

// A new QPixmap has undefined contents, so the transparent fill keeps whatever is not painted
// see-through.
QPixmap canvas(int w, int h)
{
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    return p;
}





// Shapes are painted back to front: the rear sheet, then the body over it, then the output sheet
// in front, so each one covers the one before. The small green circle is drawn last, on top of the
// body.
QPixmap printer()
{
    QPixmap p = canvas(24, 24);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(70, 70, 70), 1.2));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(7, 3, 10, 7));
    g.setBrush(QColor(150, 155, 165));
    g.drawRoundedRect(QRectF(3, 9, 18, 9), 2, 2);
    g.setBrush(Qt::white);
    g.drawRect(QRectF(7, 14, 10, 7));
    g.setPen(QPen(QColor(120, 120, 120), 1));
    g.drawLine(QPointF(9, 17), QPointF(15, 17));
    g.drawLine(QPointF(9, 19), QPointF(14, 19));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(60, 180, 60));
    g.drawEllipse(QRectF(17, 11, 2, 2));
    return p;
}

// The magnifier with a plus or a minus in its glass.
QPixmap zoomGlass(bool in)
{
    QPixmap p = magnifier(24, QColor(230, 240, 255));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(40, 40, 40), 1.8));
    // c is the centre of the magnifier's glass at size 24: with s = 1.5 the glass spans 1.5s to
    // 10s, so its centre is 5.75s, which is 8.625.
    const qreal c = 24 * 5.75 / 16;
    g.drawLine(QPointF(c - 3.5, c), QPointF(c + 3.5, c));
    if (in)
        g.drawLine(QPointF(c, c - 3.5), QPointF(c, c + 3.5));
    return p;
}

// A sheet with arrows to its sides (page width) or a sheet within a frame
// (the whole page).
QPixmap sheetFit(bool width)
{
    QPixmap p = canvas(24, 24);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(70, 70, 70), 1.2));
    g.setBrush(Qt::white);
    if (width) {
        g.drawRect(QRectF(6.5, 3.5, 11, 17));
        g.setPen(QPen(QColor(30, 90, 170), 1.6));
        g.drawLine(QPointF(1.5, 12), QPointF(22.5, 12));
        // Each end gets a head that opens back toward the middle: at x = 1.5 the head's lines go
        // right (d = +3), and at 22.5 they go left (d = -3).
        for (qreal x : {1.5, 22.5}) {
            const qreal d = x < 12 ? 3 : -3;
            g.drawLine(QPointF(x, 12), QPointF(x + d, 9));
            g.drawLine(QPointF(x, 12), QPointF(x + d, 15));
        }
    } else {
        // The whole-page picture is a dashed frame with a smaller sheet inside it.
        g.setPen(QPen(QColor(30, 90, 170), 1.2, Qt::DashLine));
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRectF(2.5, 1.5, 19, 21));
        g.setPen(QPen(QColor(70, 70, 70), 1.2));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(6.5, 4.5, 11, 15));
    }
    return p;
}

// A box with plus or minus signs: one box for one node, two for all nodes.
QPixmap treeBoxes(bool open, bool all)
{
    QPixmap p = canvas(24, 24);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Each box is an 11-pixel square with a minus across it; an open box adds the vertical bar
    // that makes it a plus, and its colour is green rather than red.
    auto box = [&g, open](qreal x, qreal y) {
        g.setPen(QPen(QColor(70, 70, 70), 1.2));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(x, y, 11, 11));
        g.setPen(QPen(open ? QColor(30, 120, 30) : QColor(170, 40, 40), 1.8));
        g.drawLine(QPointF(x + 2.5, y + 5.5), QPointF(x + 8.5, y + 5.5));
        if (open)
            g.drawLine(QPointF(x + 5.5, y + 2.5), QPointF(x + 5.5, y + 8.5));
    };
    // The two boxes overlap diagonally, 7 pixels apart; the single box at 6.5 is centred, since
    // 6.5 + 11 + 6.5 = 24.
    if (all) {
        box(3, 3);
        box(10, 10);
    } else {
        box(6.5, 6.5);
    }
    return p;
}

} // namespace

QPixmap magnifier(int size, const QColor &glass)
{
    QPixmap p = canvas(size, size);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The shapes are laid out on a 16-unit grid and scaled by s: at size 24, s = 1.5, the glass
    // spans 2.25 to 15 pixels, and the round-capped handle runs from 13.95 to 21.3.
    const qreal s = size / 16.0;
    g.setPen(QPen(QColor(60, 60, 60), 1.6 * s));
    g.setBrush(glass);
    g.drawEllipse(QRectF(1.5 * s, 1.5 * s, 8.5 * s, 8.5 * s));
    g.setPen(QPen(QColor(110, 70, 30), 2.6 * s, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(9.3 * s, 9.3 * s), QPointF(14.2 * s, 14.2 * s));
    return p;
}

QPixmap twoPeople()
{
    QPixmap p = canvas(16, 16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Each person is a circular head over a closed cubic curve for the body. The lighter person on
    // the right is painted first, so the darker left one overlaps it.
    auto person = [&g](qreal x, const QColor &c) {
        g.setPen(QPen(c.darker(150), 0.8));
        g.setBrush(c);
        g.drawEllipse(QRectF(x + 1.5, 1.5, 4.5, 4.5));
        QPainterPath body;
        body.moveTo(x, 15);
        body.cubicTo(x, 8, x + 7.5, 8, x + 7.5, 15);
        body.closeSubpath();
        g.drawPath(body);
    };
    person(7.5, QColor(90, 140, 210));
    person(0.5, QColor(40, 90, 170));
    return p;
}

QPixmap diamond(const QColor &c)
{
    QPixmap p = canvas(16, 16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(c.darker(160), 1));
    g.setBrush(c);
    // The diamond's four points touch the middles of the 16-pixel square's sides, 1.5 pixels in
    // from each edge.
    g.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(14.5, 8), QPointF(8, 14.5), QPointF(1.5, 8)}));
    return p;
}

QPixmap dot(const QColor &c)
{
    QPixmap p = canvas(16, 16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(c.darker(150), 1));
    g.setBrush(c);
    g.drawEllipse(QRectF(4, 4, 8, 8));
    return p;
}

QIcon toolIcon(ToolIcon kind)
{
    // Each enumerator has its own case; the final return gives a null icon only for a value
    // outside the enumeration.
    switch (kind) {
    case ToolIcon::Print:
        return QIcon(printer());
    case ToolIcon::Find:
        return QIcon(magnifier(24, QColor(230, 240, 255)));
    case ToolIcon::TreeClose:
        return QIcon(treeBoxes(false, false));
    case ToolIcon::TreeOpen:
        return QIcon(treeBoxes(true, false));
    case ToolIcon::TreeCloseAll:
        return QIcon(treeBoxes(false, true));
    case ToolIcon::TreeOpenAll:
        return QIcon(treeBoxes(true, true));
    case ToolIcon::ZoomIn:
        return QIcon(zoomGlass(true));
    case ToolIcon::ZoomOut:
        return QIcon(zoomGlass(false));
    case ToolIcon::PageWidth:
        return QIcon(sheetFit(true));
    case ToolIcon::WholePage:
        return QIcon(sheetFit(false));
    }
    return {};
}

QPixmap documentMark()
{
    // The mark is 18 by 17, the same size as blankMark, so grid rows with and without a mark line
    // up.
    QPixmap p = canvas(18, 17);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(30, 60, 140), 1));
    g.setBrush(QColor(50, 90, 190));
    g.drawRoundedRect(QRectF(2.5, 1.5, 13, 14), 2, 2);
    QFont f = g.font();
    f.setPixelSize(11);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(2.5, 1.5, 13, 14), Qt::AlignCenter, QStringLiteral("W"));
    return p;
}

QPixmap blankMark()
{
    return canvas(18, 17);
}

QPixmap pictureMark()
{
    QPixmap p = canvas(18, 17);
    QPainter g(&p);
    // The 16-pixel magnifier is drawn one pixel in from the left, on the 18 by 17 canvas of the
    // other marks.
    g.drawPixmap(1, 0, magnifier(16, QColor(200, 225, 255)));
    return p;
}

QPixmap emblem(int size)
{
    QPixmap p = canvas(size, size);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The shapes are laid out on a 64-unit grid: at size 32, s = 0.5 and the triangle spans 1.5 to
    // 30.5 pixels across.
    const qreal s = size / 64.0;
    // A warning triangle over a hard hat's brim: safety at work.
    QPolygonF triangle({QPointF(32 * s, 4 * s), QPointF(61 * s, 56 * s), QPointF(3 * s, 56 * s)});
    g.setPen(QPen(QColor(40, 40, 40), 3 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(QColor(255, 200, 20));
    g.drawPolygon(triangle);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(40, 40, 40));
    g.drawRoundedRect(QRectF(29 * s, 19 * s, 6 * s, 22 * s), 3 * s, 3 * s);
    // The rounded bar with the dot below it form an exclamation mark inside the triangle.
    g.drawEllipse(QRectF(28.5 * s, 45 * s, 7 * s, 7 * s));
    return p;
}

} // namespace risks
