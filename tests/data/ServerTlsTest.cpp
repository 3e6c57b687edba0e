// Encrypted connections, against a throwaway server that takes nothing else:
// the certificate authority and the server's certificate are made here with
// openssl, and scripts/test-postgres starts the server with them. A server
// that cannot be verified is refused in plain words naming the setting to
// check; the client library's own text is kept for the details.

#include "data/Connection.h"
#include "data/Texts.h"
#include "support/QtPrinters.h"
#include "support/TestDatabase.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

// Runs a program and waits up to two minutes for it. A timeout, crash or non-zero exit records a
// test failure with the command line and standard error, and returns false. Standard output is
// captured only when output is given.
bool run(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(u' ').toStdString() << " failed:\n"
                      << p.readAllStandardError().toStdString();
        return false;
    }
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput());
    return true;
}

// A key and a certificate: signed by the authority given, else its own.
bool makeCertificate(const QDir &dir, const QString &name, const QString &subject, const QString &authority = {})
{
    // Files are <name>.key and <name>.crt in dir. An authority is looked up there under the same
    // naming, so it must be made before anything it signs.
    const QString key = dir.filePath(name + u".key"_s), crt = dir.filePath(name + u".crt"_s);
    // A fresh P-256 elliptic-curve key; -nodes leaves it unencrypted, so no passphrase is needed
    // to read it.
    const QStringList newKey{u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s, u"ec_paramgen_curve:prime256v1"_s, u"-nodes"_s,
                             u"-keyout"_s, key, u"-subj"_s, subject};
    // Without an authority, req -x509 writes a self-signed certificate valid for two days.
    if (authority.isEmpty())
        return run(u"openssl"_s, QStringList{u"req"_s, u"-x509"_s, u"-days"_s, u"2"_s, u"-out"_s, crt} + newKey);
    // A signed certificate goes through a request (.csr) and x509 -req. The extension file adds
    // subjectAltName DNS:localhost, the name the verify-full cases check.
    const QString csr = dir.filePath(name + u".csr"_s), ext = dir.filePath(name + u".ext"_s);
    QFile extensions(ext);
    if (!extensions.open(QIODevice::WriteOnly) || extensions.write("subjectAltName=DNS:localhost\n") < 0)
        return false;
    extensions.close();
    return run(u"openssl"_s, QStringList{u"req"_s, u"-out"_s, csr} + newKey)
        && run(u"openssl"_s, {u"x509"_s, u"-req"_s, u"-in"_s, csr, u"-CA"_s, dir.filePath(authority + u".crt"_s),
                              u"-CAkey"_s, dir.filePath(authority + u".key"_s), u"-CAcreateserial"_s, u"-days"_s, u"2"_s,
                              u"-extfile"_s, ext, u"-out"_s, crt});
}

// The server of this suite, started once for all its tests.
struct TlsServer
{
    QTemporaryDir certificates;
    // Passed to the script's start and stop commands.
    QTemporaryDir root; // the script's folder; it removes it again
    QString script = QStringLiteral(RISKS_SOURCE_DIR "/scripts/test-postgres");
    // Both port and password stay empty unless start() reads them from the script's output.
    int port = 0;
    QString password;
    // Set only once the script has started the server, so the destructor stops only a server that
    // runs.
    bool started = false;

    QString file(const QString &name) const { return QDir(certificates.path()).filePath(name); }

    // Makes three certificates: the test authority, an unrelated authority used to make
    // verification fail, and the server's, signed by the first. Any failure returns with started
    // still false, and SetUp then skips or fails.
    void start()
    {
        const QDir dir(certificates.path());
        if (!makeCertificate(dir, u"ca"_s, u"/CN=Risks test authority"_s)
            || !makeCertificate(dir, u"other"_s, u"/CN=Another authority"_s)
            || !makeCertificate(dir, u"server"_s, u"/CN=localhost"_s, u"ca"_s))
            return;
        QString output;
        // The script prints the port and the path of the password file it wrote. started is set
        // before parsing, so the server is stopped even if parsing finds nothing.
        if (!run(u"bash"_s, {script, u"start"_s, root.path(), u"--tls"_s, file(u"server.crt"_s), file(u"server.key"_s)},
                 &output))
            return;
        started = true;
        static const QRegularExpression portIs(u"RISKS_TEST_PGPORT=(\\d+)"_s), passfileIs(u"PGPASSFILE=(\\S+)"_s);
        port = portIs.match(output).captured(1).toInt();
        QFile passfile(passfileIs.match(output).captured(1));
        if (passfile.open(QIODevice::ReadOnly))
            password = QString::fromUtf8(passfile.readAll()).trimmed().section(u':', 4);
    }
    ~TlsServer()
    {
        if (started)
            QProcess::execute(u"bash"_s, {script, u"stop"_s, root.path()});
    }
};

class ServerTlsTest : public ::testing::Test
{
protected:
    // The server is started once for the whole suite. Without openssl none is made, and SetUp
    // finds server null.
    static void SetUpTestSuite()
    {
        if (QStandardPaths::findExecutable(u"openssl"_s).isEmpty())
            return;
        server = new TlsServer;
        server->start();
    }
    static void TearDownTestSuite()
    {
        // Deleting runs ~TlsServer, which stops the server if it was started.
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        setInterfaceLanguage(0);
        // Covers both a missing openssl and a server that did not start.
        if (!server || !server->started) {
            if (TestDatabase::postgresRequired())
                FAIL() << "the encrypted test server could not be started";
            GTEST_SKIP() << "no openssl or PostgreSQL server binaries";
        }
    }

    // Settings for the suite's server. Only host, SSL mode and root certificate vary per case;
    // port, database and user are fixed.
    static ConnectionSettings settings(const QString &host, const QString &mode, const QString &rootCert)
    {
        ConnectionSettings s;
        s.engine = Engine::PostgreSQL;
        s.host = host;
        s.port = server->port;
        s.database = u"risks_test"_s;
        s.user = u"risks_test"_s;
        s.sslMode = mode;
        s.sslRootCert = rootCert;
        return s;
    }
    static PasswordPrompt password()
    {
        // The prompt ignores what it is asked and always answers with the password read at start.
        return [](const QString &) { return std::optional<QString>(server->password); };
    }

    static inline TlsServer *server = nullptr;
};

TEST_F(ServerTlsTest, AVerifiedOrRequiredConnectionIsEncrypted)
{
    const struct
    {
        const char *host, *mode;
        // verify-full needs both the chain to ca.crt and a host matching the certificate's
        // localhost name, so only that case uses localhost.
        QString rootCert;
    } cases[] = {
        {"localhost", "verify-full", server->file(u"ca.crt"_s)},
        // verify-ca checks the authority, not the name.
        {"127.0.0.1", "verify-ca", server->file(u"ca.crt"_s)},
        {"127.0.0.1", "require", {}},
        // The library's default takes what the server offers.
        {"127.0.0.1", "", {}},
    };
    for (const auto &c : cases) {
        Connection db;
        ASSERT_NO_THROW(db.open(settings(QString::fromLatin1(c.host), QString::fromLatin1(c.mode), c.rootCert),
                                password()))
            << c.host << " " << c.mode;
        // pg_stat_ssl reports whether this session's backend link is encrypted. Even the default
        // mode must end up encrypted, because this server takes nothing else.
        EXPECT_TRUE(db.scalar(u"SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()"_s).toBool()) << c.mode;
    }
}

TEST_F(ServerTlsTest, AServerThatCannotBeVerifiedIsRefusedNamingTheSettingToCheck)
{
    const struct
    {
        const char *host, *mode;
        QString rootCert;
        const char *setting;     // named in the message
        const char *libraryText; // kept for the details
    } cases[] = {
        {"localhost", "verify-full", server->file(u"other.crt"_s), "iestatījumu SslRootCert", "certificate verify failed"},
        {"127.0.0.1", "verify-full", server->file(u"ca.crt"_s), "iestatījumu Host", "does not match host name"},
        {"localhost", "verify-full", server->file(u"missing.crt"_s), "iestatījumu SslRootCert", "does not exist"},
        {"localhost", "disable", {}, "iestatījumu SslMode", "no encryption"},
    };
    for (const auto &c : cases) {
        const ConnectionSettings s = settings(QString::fromLatin1(c.host), QString::fromLatin1(c.mode), c.rootCert);
        Connection db;
        try {
            db.open(s, password());
            ADD_FAILURE() << c.host << " " << c.mode << " connected";
        } catch (const DbError &e) {
            // Each refusal names the server by describe() and the setting to check. The client
            // library's wording appears only in details(), never in the message.
            EXPECT_TRUE(e.message().contains(s.describe())) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.setting))) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QString::fromLatin1(c.libraryText))) << e.message().toStdString();
            EXPECT_TRUE(e.details().contains(QString::fromLatin1(c.libraryText))) << e.details().toStdString();
        }
        // A failed open leaves nothing open.
        EXPECT_FALSE(db.isOpen());
    }
}

TEST_F(ServerTlsTest, RequiringEncryptionOfAServerWithoutItIsRefused)
{
    // The plain test server offers no encryption, so asking it for require must fail with a
    // message naming the server and the mode.
    if (!testServerNamed())
        GTEST_SKIP() << "no plain test server (run ./test)";
    ConnectionSettings s = testServerSettings();
    s.sslMode = u"require"_s;
    try {
        Connection db;
        db.open(s);
        ADD_FAILURE() << "connected without encryption";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().startsWith(u"Serveris "_s + s.describe() + u" nepiedāvā šifrētu savienojumu"_s))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"SslMode=require"_s)) << e.message().toStdString();
    }
}

} // namespace
} // namespace risks::test
