#include "ReferenceDump.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace risks::test {

void expectReferenceDump(const report::ReportDocument &doc, const QString &name, bool update)
{
    const QString file = QStringLiteral("%1/%2.txt").arg(QStringLiteral(RISKS_REPORT_REFERENCES), name);
    SCOPED_TRACE(file.toStdString());
    const QString dump = doc.dump();
    if (update && qEnvironmentVariableIntValue("RISKS_UPDATE_REFERENCES") == 1) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(dump.toUtf8());
        return;
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing reference (run with RISKS_UPDATE_REFERENCES=1)";
    const QString expected = QString::fromUtf8(f.readAll());
    if (dump != expected) {
        const QString actual = QDir::current().absoluteFilePath(name + QStringLiteral(".actual.txt"));
        QFile out(actual);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(dump.toUtf8());
        ADD_FAILURE() << "differs: diff -u " << file.toStdString() << ' ' << actual.toStdString();
    }
}

} // namespace risks::test
