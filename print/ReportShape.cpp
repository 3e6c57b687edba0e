/*
 * Small helpers shared by readers and layouts: a centred page-number footer, a loop handing each
 * row of a query to a callback, and the placeholder list and bound values for one batch of keys.
 */
#include "print/ReportShape.h"

namespace risks::report {

Band pageNumberFooter(qreal width)
{
    Band footer(BandKind::PageFooter, 0, QStringLiteral("pageFooter"));
    footer.pageNumber(QRectF(0, 6, width, 0), TextStyle{}.withSize(8).aligned(Qt::AlignHCenter));
    return footer;
}

void readRows(const Connection &db, const QString &sql, const QVariantList &values,
              const std::function<void(const Rows &)> &row)
{
    for (Rows q = db.exec(sql, values); q.next();)
        row(q);
}

QString placeholders(qsizetype n)
{
    QString out;
    out.reserve(n * 3);
    for (qsizetype i = 0; i < n; ++i)
        out += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return out;
}

QVariantList boundKeys(const QList<qint64> &keys)
{
    QVariantList out;
    out.reserve(keys.size());
    for (qint64 key : keys)
        out.append(key);
    return out;
}

} // namespace risks::report
