#pragma once

// A file the program writes for the user (a PDF, a workbook) is written
// beside its target and put in the target's place in one step once it is
// whole. A failed or interrupted run leaves an earlier file at the target as
// it was, and a target that shares its contents with another file (a hard
// link) never has those contents overwritten: the new file takes the name.
// A target that is a symbolic link is replaced where the link points.

#include <QString>

namespace risks {

class TargetFile
{
public:
    explicit TargetFile(const QString &target);
    // Removes the part file unless it was committed.
    ~TargetFile();
    TargetFile(const TargetFile &) = delete;
    TargetFile &operator=(const TargetFile &) = delete;

    QString target() const { return m_target; }
    // Where the file is written until commit().
    QString partPath() const { return m_part; }
    // Why the target may not be written (a read-only file, a folder, a folder
    // the user may not write in), in the interface language; empty when it
    // may.
    QString refusal() const;
    // Puts the part file in the target's place; false (with error()) when it
    // cannot, and the target is then as it was.
    bool commit();
    // Removes the part file; the target stays as it was.
    void discard();
    QString error() const { return m_error; }

private:
    QString m_target; // with symbolic links resolved
    QString m_part;
    QString m_error;
    bool m_committed = false;
};

// The path as the file system resolves it (links, "..", another spelling),
// also for a file not yet there: its folder resolved, its name as given.
QString resolvedPath(const QString &path);

// True when both paths name the same file: the same file-system object
// (device and inode) when both exist, else the same resolved path.
bool isSameFile(const QString &a, const QString &b);

} // namespace risks
