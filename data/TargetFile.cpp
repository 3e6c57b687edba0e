/*
 * Writes a file by way of a temporary file beside it and a single rename. The constructor fixes
 * the target's resolved path and a part file in the same folder, named after the target and the
 * current time. Callers check refusal(), write to partPath(), then call commit(). The destructor
 * removes the part file unless commit succeeded. isSameFile tells whether two paths name one file.
 */
#include "data/TargetFile.h"

#include "data/Texts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

namespace risks {

// An existing file resolves to its canonical path with symlinks followed. A new file keeps its
// name under the canonical folder, and when that folder does not exist either, the plain absolute
// path is used.
QString resolvedPath(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.canonicalFilePath().isEmpty())
        return info.canonicalFilePath();
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

TargetFile::TargetFile(const QString &target) : m_target(resolvedPath(target))
{
    const QFileInfo info(m_target);
    // Keeping the part file in the target's folder keeps the rename within one file system. For
    // example, report.txt gets .report.txt.<milliseconds>.part, which the leading dot hides on
    // Unix.
    m_part = info.dir().filePath(u".%1.%2.part"_s.arg(info.fileName()).arg(QDateTime::currentMSecsSinceEpoch()));
}

TargetFile::~TargetFile()
{
    if (!m_committed)
        discard();
}

QString TargetFile::refusal() const
{
    const QFileInfo info(m_target);
    if (info.isDir())
        return tx(u"%1 ir mape, nevis fails."_s, u"%1 is a folder, not a file."_s).arg(m_target);
    // A file marked read-only stays as it is, also for a user the system
    // would let write it.
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        return tx(u"Failu %1 nevar pārrakstīt: tas ir tikai lasāms. Fails atstāts, kā bija."_s,
                  u"The file %1 cannot be overwritten: it is read-only. The file is left as it was."_s)
            .arg(m_target);
    // A new file needs a folder that exists and can be written to. An existing file needs the
    // same, because its part file is created beside it.
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return tx(u"Failu %1 nevar ierakstīt: mapes %2 nav."_s, u"The file %1 cannot be written: there is no folder %2."_s)
            .arg(info.fileName(), info.absolutePath());
    if (!folder.isWritable())
        return tx(u"Failu %1 nevar ierakstīt: mapē %2 nevar rakstīt."_s,
                  u"The file %1 cannot be written: the folder %2 cannot be written to."_s)
            .arg(info.fileName(), info.absolutePath());
    return {};
}

bool TargetFile::commit()
{
    // A second commit changes nothing and reports success.
    if (m_committed)
        return true;
    // One rename: the name points at the old file or at the new one, never
    // at half of either.
    if (std::rename(QFile::encodeName(m_part).constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_error = tx(u"Nevar ierakstīt failu %1."_s, u"Cannot write the file %1."_s).arg(m_target);
        discard();
        return false;
    }
    m_committed = true;
    return true;
}

void TargetFile::discard()
{
    QFile::remove(m_part);
}

bool isSameFile(const QString &a, const QString &b)
{
#ifdef Q_OS_UNIX
    // On Unix, two paths are the same file when device and inode match, which also covers hard
    // links. If either path cannot be examined, for example because it does not exist yet, the
    // resolved paths are compared instead.
    struct stat sa, sb;
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#endif
    const QString ra = resolvedPath(a), rb = resolvedPath(b);
#ifdef Q_OS_WIN
    // Windows file names are compared without regard to case.
    return ra.compare(rb, Qt::CaseInsensitive) == 0;
#else
    return ra == rb;
#endif
}

} // namespace risks
