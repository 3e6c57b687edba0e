/*
 * Creates PostgreSQL roles for one test schema and drops them again. The constructor opens an
 * owner connection, creates the program's two group roles without login, and a writer, reader and
 * stranger login with random passwords, the first two in a group. Tests take per-login settings
 * and the matching password prompt, and call grant to apply the program's grants.
 */
#include "support/TestRoles.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace risks::test {

namespace {

QString quoted(const QString &name)
{
    return u"\""_s + name + u"\""_s;
}

QString newPassword()
{
    // Only lowercase letters, so the password fits in the single-quoted literal of CREATE ROLE
    // unescaped.
    QString password;
    for (int i = 0; i < 24; ++i)
        password += QChar(u'a' + QRandomGenerator::global()->bounded(26));
    return password;
}

} // namespace

TestRoles::TestRoles(const TestDatabase &database)
    : m_settings(database.settings()), m_owner(std::make_unique<Connection>())
{
    m_owner->open(m_settings);
    m_groups = programRoles(*m_owner);
    // Logins are named after the schema, so schema t_4321_0 gives t_4321_0_w, _r and _x.
    const QString base = m_settings.schema.toLower();
    m_writer = base + u"_w"_s;
    m_reader = base + u"_r"_s;
    m_stranger = base + u"_x"_s;
    asOwner(u"CREATE ROLE %1 NOLOGIN"_s.arg(quoted(m_groups.writer)));
    asOwner(u"CREATE ROLE %1 NOLOGIN"_s.arg(quoted(m_groups.reader)));
    for (const auto &[login, group] : {std::pair{m_writer, m_groups.writer}, std::pair{m_reader, m_groups.reader},
                                       std::pair{m_stranger, QString()}}) {
        const QString password = newPassword();
        m_passwords.insert(login, password);
        asOwner(u"CREATE ROLE %1 LOGIN PASSWORD '%2'%3"_s.arg(
            quoted(login), password, group.isEmpty() ? QString() : u" IN ROLE "_s + quoted(group)));
    }
}

TestRoles::~TestRoles()
{
    // The privileges go first, or the roles cannot be dropped; with the
    // schema gone they are gone already.
    for (const QString &group : {m_groups.writer, m_groups.reader, m_writer, m_reader, m_stranger}) {
        for (const QString &sql : {u"REVOKE ALL ON ALL TABLES IN SCHEMA %1 FROM %2"_s,
                                   u"REVOKE ALL ON SCHEMA %1 FROM %2"_s}) {
            try {
                // Errors are ignored: once the schema or role is gone there is nothing to revoke.
                asOwner(sql.arg(m_settings.schema, quoted(group)));
            } catch (const DbError &) {
            }
        }
    }
    for (const QString &role : {m_writer, m_reader, m_stranger, m_groups.writer, m_groups.reader}) {
        try {
            // Reported as a test failure rather than thrown, since this runs in a destructor.
            asOwner(u"DROP ROLE IF EXISTS %1"_s.arg(quoted(role)));
        } catch (const DbError &e) {
            ADD_FAILURE() << e.message().toStdString() << "\n" << e.details().toStdString();
        }
    }
}

PasswordPrompt TestRoles::password() const
{
    const QHash<QString, QString> passwords = m_passwords;
    return [passwords](const QString &description) -> std::optional<QString> {
        for (auto it = passwords.cbegin(); it != passwords.cend(); ++it)
            if (description.contains(u" "_s + it.key() + u"@"_s))
                return it.value();
        return std::nullopt;
    };
}

void TestRoles::grant()
{
    const QStringList failed = grantProgramRoles(*m_owner);
    EXPECT_TRUE(failed.isEmpty()) << failed.join(u"\n"_s).toStdString();
}

void TestRoles::asOwner(const QString &sql)
{
    m_owner->transact([&] { m_owner->exec(sql); });
}

ConnectionSettings TestRoles::as(const QString &login) const
{
    ConnectionSettings s = m_settings;
    s.user = login;
    return s;
}

} // namespace risks::test
