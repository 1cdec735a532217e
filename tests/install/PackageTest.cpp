/*
 * Has CPack build the .deb in a temporary folder, then questions it through dpkg-deb, sh and
 * lintian. initTestCase() must succeed first, since it sets m_deb, the path the later slots hand
 * to those tools. contents() makes an install tree of its own and asks only that package and tree
 * agree; it holds no list of files itself. The package goes away with m_out when the test object
 * is destroyed.
 */
#include "DestdirInstall.h"
#include "InstallTools.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The .deb that `make package` makes: its fields, its contents (the install tree, owned by root)
// and what lintian says of it.
namespace {

// "-rwxr-xr-x" as 0755.
QString octalMode(const QString& symbolic)
{
    // Character 0 is the file type and is left out; the other nine are read as bits from the
    // highest down. "-rw-r--r--" gives 110 100 100, which is "0644". The string must have at least
    // ten characters, which the \S{10} in contents() sees to.
    int mode = 0;
    for (int i = 1; i < 10; ++i)
        mode = mode * 2 + (symbolic.at(i) != QLatin1Char('-') ? 1 : 0);
    return QString::number(mode, 8).rightJustified(4, QLatin1Char('0'));
}

} // namespace

class PackageTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_out;
    QString m_deb;

    // Asked for a single field, dpkg-deb prints the value without the field's name. An absent
    // field comes back as an empty string.
    QString field(const char* name) const
    {
        return QString::fromUtf8(runTool(QStringLiteral("dpkg-deb"),
                                         {QStringLiteral("-f"), m_deb, QString::fromLatin1(name)})
                                     .out.trimmed());
    }

private slots:
    void initTestCase()
    {
        // Skipping in initTestCase() skips the whole test, not just this slot.
        if (!isInstalled("dpkg-deb") || !isInstalled("dpkg-shlibdeps"))
            QSKIP("needs dpkg-deb and dpkg-shlibdeps (Debian package dpkg-dev)");
        QVERIFY(m_out.isValid());
        const ToolRun cpack = runTool(
            QStringLiteral(ORIN_CPACK),
            {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), m_out.path(),
             QStringLiteral("--config"), QStringLiteral(ORIN_BUILD_DIR "/CPackConfig.cmake")});
        QVERIFY2(cpack.exitCode == 0, cpack.out + cpack.err);
        const QStringList debs =
            QDir(m_out.path()).entryList({QStringLiteral(ORIN_PACKAGE_NAME "_*.deb")}, QDir::Files);
        // The folder is new, so no earlier package can be in it. The check also guards first()
        // below, which must not be called on an empty list.
        QCOMPARE(debs.size(), 1);
        m_deb = m_out.filePath(debs.first());
    }

    void fields_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("name") << QByteArray("Package") << QStringLiteral("^" ORIN_PACKAGE_NAME "$");
        // Escaped so that the dots of a version match only dots: "1.2" must not accept "1x2".
        QTest::newRow("version") << QByteArray("Version")
                                 << QLatin1Char('^') +
                                        QRegularExpression::escape(QStringLiteral(ORIN_VERSION)) +
                                        QLatin1Char('$');
        // The expected value is what dpkg says of the machine running the test, so no architecture
        // is written down here.
        QTest::newRow("architecture")
            << QByteArray("Architecture")
            << QLatin1Char('^') +
                   QString::fromUtf8(
                       runTool(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")})
                           .out.trimmed()) +
                   QLatin1Char('$');
        QTest::newRow("maintainer") << QByteArray("Maintainer") << QStringLiteral("^.+ <.+@.+>$");
        // Versioned library dependencies come only from the binaries, through dpkg-shlibdeps.
        for (const char* library :
             {"libc6", "libqt6core6", "libqt6widgets6", "libqt6multimedia6", "libsodium[0-9]+"})
            QTest::newRow(library)
                << QByteArray("Depends")
                << QStringLiteral("(^|, )%1 \\(>= [^)]+\\)(,|$)").arg(QString::fromLatin1(library));
        // The first line must start with a small letter and be 11 to 79 characters long. The
        // second must be indented by a space, as continuation lines of a control field are, and
        // hold at least 10 more.
        QTest::newRow("description")
            << QByteArray("Description") << QStringLiteral("^[a-z].{10,78}\n .{10,}");
    }

    void fields()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, pattern);
        const QString value = field(name.constData());
        // match() finds the pattern anywhere in the value, so rows that mean the whole field bring
        // their own ^ and $. The Depends rows rely on this to find one library within the
        // comma-separated list.
        QVERIFY2(QRegularExpression(pattern).match(value).hasMatch(), qPrintable(value));
    }

    // The package holds the install tree, file for file and mode for mode, owned by root.
    void contents()
    {
        const DestdirInstall tree;
        QVERIFY2(tree.error().isEmpty(), qPrintable(tree.error()));
        QStringList expected;
        for (const QString& file : tree.files())
            expected << QStringLiteral("%1 root/root %2").arg(modeOf(tree.path(file)), file);

        const ToolRun listing = runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), m_deb});
        QCOMPARE(listing.exitCode, 0);
        QStringList found;
        // Takes mode, owner and path from a line of the listing and passes over size and time. The
        // dot before the path stays outside the group, so "./usr/bin/a" is captured as
        // "/usr/bin/a", the form that tree.files() gives.
        static const QRegularExpression entry(QStringLiteral("^(\\S{10}) (\\S+) .* \\.(/\\S*)$"));
        for (const QByteArray& line : listing.out.split('\n')) {
            const QRegularExpressionMatch m = entry.match(QString::fromUtf8(line));
            if (!m.hasMatch())
                continue;
            // Directories are checked on the spot and kept out of the comparison, which is about
            // files.
            if (m.captured(1).startsWith(QLatin1Char('d'))) {
                QVERIFY2(m.captured(1) == QLatin1String("drwxr-xr-x") &&
                             m.captured(2) == QLatin1String("root/root"),
                         line.constData());
                continue;
            }
            found << QStringLiteral("%1 %2 %3")
                         .arg(octalMode(m.captured(1)), m.captured(2), m.captured(3));
        }
        // Both lists are sorted as whole strings, so the order in which dpkg-deb lists the files
        // does not matter.
        found.sort();
        expected.sort();
        QCOMPARE(found, expected);
    }

    void maintainerScripts()
    {
        QTemporaryDir control;
        // -e unpacks the package's control files, the maintainer scripts among them, into the
        // folder.
        QCOMPARE(runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-e"), m_deb, control.path()})
                     .exitCode,
                 0);
        const QString postrm = control.filePath(QStringLiteral("postrm"));
        QCOMPARE(modeOf(postrm), QStringLiteral("0755"));
        // With -n the shell only parses the script, so nothing in postrm is carried out on the
        // test machine.
        const ToolRun syntax = runTool(QStringLiteral("sh"), {QStringLiteral("-n"), postrm});
        QVERIFY2(syntax.exitCode == 0, syntax.err);
    }

    // No error and no warning; the informational tags left are explained in packaging/README.md.
    void lintianIsContent()
    {
        if (!isInstalled("lintian"))
            QSKIP("needs lintian");
        // Lintian gets five minutes instead of runTool()'s default of two.
        const ToolRun lintian = runTool(QStringLiteral("lintian"), {m_deb}, 300000);
        QStringList complaints;
        for (const QByteArray& line : lintian.out.split('\n'))
            if (line.startsWith("E: ") || line.startsWith("W: "))
                complaints << QString::fromUtf8(line);
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join(QLatin1Char('\n'))));
        // Catches a run that failed without printing an error or warning line.
        QVERIFY2(lintian.exitCode == 0, lintian.out + lintian.err);
    }
};

QTEST_GUILESS_MAIN(PackageTest)
#include "PackageTest.moc"
