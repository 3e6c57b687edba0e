#pragma once

// The roles an organisation gives its people on the test server, for the
// schema of one TestDatabase: the two group roles the program grants its
// tables to (see ServerAccess.h) and a login in each, with a password of its
// own. The grants themselves are left to the test. Everything is dropped
// again at the end; only on PostgreSQL.

#include "data/Connection.h"
#include "data/ServerAccess.h"
#include "support/TestDatabase.h"

#include <QHash>
#include <memory>

namespace risks::test {

class TestRoles
{
public:
    explicit TestRoles(const TestDatabase &database);
    ~TestRoles();
    TestRoles(const TestRoles &) = delete;
    TestRoles &operator=(const TestRoles &) = delete;

    const ProgramRoles &groups() const { return m_groups; }
    // The database's settings, logged in as a member of the group.
    ConnectionSettings writer() const { return as(m_writer); }
    ConnectionSettings reader() const { return as(m_reader); }
    // A login in no group at all.
    ConnectionSettings stranger() const { return as(m_stranger); }
    // Answers the password of whichever of these logins asks.
    PasswordPrompt password() const;
    // Grants the tables to the groups as --init-db does, as the owner.
    void grant();
    // Runs a statement as the owner of the tables.
    void asOwner(const QString &sql);

private:
    ConnectionSettings as(const QString &login) const;

    ConnectionSettings m_settings;
    std::unique_ptr<Connection> m_owner;
    ProgramRoles m_groups;
    QString m_writer, m_reader, m_stranger;
    QHash<QString, QString> m_passwords;
};

} // namespace risks::test
