#include "InstallationSettings.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The operator's sign-in as the installation keeps it, set through the operator tool.
class OperatorSettingsTest : public QObject
{
    Q_OBJECT

    struct Run
    {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    static Run tool(const QString& settings, const QStringList& args, const QByteArray& input = {})
    {
        QProcess p;
        p.start(QStringLiteral(ORIN_OPERATOR_TOOL),
                QStringList{QStringLiteral("--settings"), settings} + args);
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(60000);
        return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
    }

private slots:
    void setThenSignIn()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("ORINMotiv.ini"));
        const Run set = tool(ini, {QStringLiteral("set"), QStringLiteral("ivanova")}, "Пароль-1\n");
        QCOMPARE(set.exitCode, 0);

        const OperatorCredentials c = InstallationSettings(ini).credentials();
        QVERIFY(c.isConfigured());
        QVERIFY(c.matches(QStringLiteral("ivanova"), QStringLiteral("Пароль-1")));
        QVERIFY(!c.matches(QStringLiteral("ivanova"), QStringLiteral("Пароль-2")));
        QVERIFY(!c.matches(QStringLiteral("petrova"), QStringLiteral("Пароль-1")));

        // Only a salted slow hash is stored, never the password.
        QFile f(ini);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(!text.contains(QStringLiteral("Пароль-1").toUtf8()));
        QVERIFY(text.contains("argon2id"));
        QVERIFY(!set.out.contains("Пароль") && !set.err.contains("Пароль"));

        QCOMPARE(tool(ini, {QStringLiteral("show")}).out.trimmed(),
                 QByteArray("Operator: ivanova"));
        QCOMPARE(tool(ini, {QStringLiteral("clear")}).exitCode, 0);
        const OperatorCredentials cleared = InstallationSettings(ini).credentials();
        QVERIFY(!cleared.isConfigured());
        QVERIFY(cleared.matches(QString(), QString()));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("empty password")
            << QStringList{QStringLiteral("set"), QStringLiteral("x")} << QByteArray("\n");
        QTest::newRow("no password at all")
            << QStringList{QStringLiteral("set"), QStringLiteral("x")} << QByteArray();
        QTest::newRow("blank name")
            << QStringList{QStringLiteral("set"), QStringLiteral(" ")} << QByteArray("pw\n");
        QTest::newRow("unknown command") << QStringList{QStringLiteral("drop")} << QByteArray();
    }

    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("ORINMotiv.ini"));
        QVERIFY(tool(ini, args, input).exitCode != 0);
        QVERIFY(!InstallationSettings(ini).credentials().isConfigured());
    }

    void unreadableSettingsLockTheSignIn()
    {
        // A damaged settings file must not open the station to empty fields.
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("ORINMotiv.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[operator]\nname=ivanova\npasswordHash=\"unterminated\n\x01\x02[[[\n");
        f.close();
        const OperatorCredentials c = InstallationSettings(ini).credentials();
        QVERIFY(!c.matches(QString(), QString()));
        QVERIFY(!c.matches(QStringLiteral("ivanova"), QString()));
    }

    void aboutTextsHaveNeutralDefaults()
    {
        QTemporaryDir dir;
        const AboutTexts t =
            InstallationSettings(dir.filePath(QStringLiteral("none.ini"))).aboutTexts();
        QVERIFY(!t.web.isEmpty() && !t.email.isEmpty() && !t.researcher.isEmpty());
        QVERIFY(!t.email.contains(QLatin1Char('@')));
    }
};

QTEST_GUILESS_MAIN(OperatorSettingsTest)
#include "OperatorSettingsTest.moc"
