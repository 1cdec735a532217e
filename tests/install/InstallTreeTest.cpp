#include "DestdirInstall.h"
#include "InstallTools.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTest>
#include <QXmlStreamReader>
#include <memory>

// The install tree as a lab's machine receives it: each file where the desktop and the package
// tools look for it, with its mode, nothing else, and the desktop's own validators content.
namespace {

const QString AppId = QStringLiteral(ORIN_APP_ID);
const QString Version = QStringLiteral(ORIN_VERSION);

// The station's icon, or another program's of the package ("results").
QString icon(int size, const QString& program = {})
{
    return QStringLiteral("%1/icons/hicolor/%2x%2/apps/%3.png")
        .arg(DestdirInstall::datadir())
        .arg(size)
        .arg(program.isEmpty() ? AppId : AppId + QLatin1Char('.') + program);
}

// Both layout() and iconSizes() go through this list. An icon installed in a further size must be
// added here, or layout() reports it as an unexpected file.
const QList<int> IconSizes{16, 22, 24, 32, 48, 64, 128, 256};

} // namespace

class InstallTreeTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DestdirInstall> m_tree;

    // The station's entry, or the researcher's window's.
    enum Entry
    {
        Station,
        Results
    };
    QString desktopEntry(Entry entry = Station) const
    {
        return m_tree->path(DestdirInstall::datadir() + QStringLiteral("/applications/") + AppId +
                            (entry == Results ? QStringLiteral(".results") : QString()) +
                            QStringLiteral(".desktop"));
    }
    QString metainfo() const
    {
        return m_tree->path(DestdirInstall::datadir() + QStringLiteral("/metainfo/") + AppId +
                            QStringLiteral(".metainfo.xml"));
    }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test pass over the remaining slots, which is why they can use
        // m_tree without checking it.
        m_tree = std::make_unique<DestdirInstall>();
        QVERIFY2(m_tree->error().isEmpty(), qPrintable(m_tree->error()));
    }

    // Programs executable by all, everything else readable by all, and nothing more: no test
    // or benchmark program, no setting file (orin-operator writes that).
    void layout()
    {
        const QString bin = DestdirInstall::bindir();
        const QString man = DestdirInstall::mandir() + QStringLiteral("/man1/");
        const QString doc = DestdirInstall::docdir() + QLatin1Char('/');
        QStringList expected{
            QStringLiteral("0755 ") + bin + QStringLiteral("/ORINMotiv"),
            QStringLiteral("0755 ") + bin + QStringLiteral("/orin-operator"),
            QStringLiteral("0755 ") + bin + QStringLiteral("/orin-collect"),
            QStringLiteral("0755 ") + bin + QStringLiteral("/orin-results"),
            QStringLiteral("0644 ") + man + QStringLiteral("ORINMotiv.1.gz"),
            QStringLiteral("0644 ") + man + QStringLiteral("orin-operator.1.gz"),
            QStringLiteral("0644 ") + man + QStringLiteral("orin-collect.1.gz"),
            QStringLiteral("0644 ") + man + QStringLiteral("orin-results.1.gz"),
            QStringLiteral("0644 ") + doc + QStringLiteral("README.md"),
            QStringLiteral("0644 ") + doc + QStringLiteral("LICENSE"),
            QStringLiteral("0644 ") + doc + QStringLiteral("copyright"),
            QStringLiteral("0644 ") + doc + QStringLiteral("changelog.gz"),
            QStringLiteral("0644 ") + desktopEntry().mid(m_tree->root().size()),
            QStringLiteral("0644 ") + desktopEntry(Results).mid(m_tree->root().size()),
            QStringLiteral("0644 ") + metainfo().mid(m_tree->root().size()),
        };
        for (const int size : IconSizes)
            expected << QStringLiteral("0644 ") + icon(size)
                     << QStringLiteral("0644 ") + icon(size, QStringLiteral("results"));
        QStringList found;
        for (const QString& file : m_tree->files())
            found << modeOf(m_tree->path(file)) + QLatin1Char(' ') + file;
        const auto byPath = [](const QString& a, const QString& b) { return a.mid(5) < b.mid(5); };
        std::sort(expected.begin(), expected.end(), byPath);
        std::sort(found.begin(), found.end(), byPath);
        QCOMPARE(found, expected);
    }

    // Each icon is drawn at the size of the theme folder it is in.
    void iconSizes()
    {
        for (const int size : IconSizes) {
            for (const QString& program : {QString(), QStringLiteral("results")}) {
                QImageReader reader(m_tree->path(icon(size, program)));
                QCOMPARE(reader.size(), QSize(size, size));
            }
        }
    }

    // The menu shows "ORIN-ZK" and "ORIN-ZK — results" ("— результаты" in Russian), each
    // starting a program of the tree, with its icon of the tree.
    void desktopEntryIsValid_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("icon");
        QTest::newRow("station") << int(Station) << "ORIN-ZK"
                                 << "ORINMotiv" << AppId;
        QTest::newRow("results") << int(Results) << "ORIN-ZK — results"
                                 << "orin-results" << AppId + QStringLiteral(".results");
    }

    void desktopEntryIsValid()
    {
        QFETCH(int, entry);
        QFETCH(QString, name);
        QFETCH(QString, program);
        QFETCH(QString, icon);
        if (!isInstalled("desktop-file-validate"))
            QSKIP("needs desktop-file-validate (Debian package desktop-file-utils)");
        const QString path = desktopEntry(Entry(entry));
        const ToolRun validate = runTool(QStringLiteral("desktop-file-validate"), {path});
        QVERIFY2(validate.exitCode == 0 && validate.out.isEmpty() && validate.err.isEmpty(),
                 validate.out + validate.err);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QHash<QString, QString> keys;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const int equals = line.indexOf('=');
            if (equals > 0)
                keys.insert(QString::fromUtf8(line.left(equals)),
                            QString::fromUtf8(line.mid(equals + 1)));
        }
        QCOMPARE(keys.value(QStringLiteral("Name")), name);
        QCOMPARE(keys.value(QStringLiteral("Icon")), icon);
        QCOMPARE(keys.value(QStringLiteral("Exec")).section(QLatin1Char(' '), 0, 0), program);
        QVERIFY2(QFileInfo(m_tree->path(DestdirInstall::bindir() + QLatin1Char('/') + program))
                     .isExecutable(),
                 qPrintable(program));
    }

    void metainfoIsValid()
    {
        if (!isInstalled("appstreamcli"))
            QSKIP("needs appstreamcli (Debian package appstream)");
        // Without --no-net the result would also depend on the network and on the servers behind
        // the file's links.
        const ToolRun validate = runTool(QStringLiteral("appstreamcli"),
                                         {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                          QStringLiteral("--strict"), metainfo()});
        QVERIFY2(validate.exitCode == 0, validate.out + validate.err);

        QFile file(metainfo());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString id, launchable, release;
        // Only the first release element counts, so the entry for the version being built has to
        // stand at the top of the list. An XML error also ends the loop, which is why hasError()
        // is asked before the values are compared.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("id"))
                id = xml.readElementText();
            else if (xml.name() == QLatin1String("launchable"))
                launchable = xml.readElementText();
            else if (xml.name() == QLatin1String("release") && release.isEmpty())
                release = xml.attributes().value(QLatin1String("version")).toString();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(id, AppId);
        QCOMPARE(launchable, AppId + QStringLiteral(".desktop"));
        QCOMPARE(release, Version);
    }

    void manPagesRenderCleanly()
    {
        if (!isInstalled("man"))
            QSKIP("needs man (Debian package man-db)");
        for (const char* page : {"ORINMotiv", "orin-operator", "orin-collect", "orin-results"}) {
            const QString path = m_tree->path(DestdirInstall::mandir() + QStringLiteral("/man1/") +
                                              QString::fromLatin1(page) + QStringLiteral(".1.gz"));
            const ToolRun render = runTool(QStringLiteral("man"),
                                           {QStringLiteral("--warnings"), QStringLiteral("-E"),
                                            QStringLiteral("UTF-8"), QStringLiteral("-l"), path});
            QVERIFY2(render.exitCode == 0 && render.err.isEmpty(), page + (": " + render.err));
            QVERIFY2(render.out.contains(("ORIN-ZK " + Version).toUtf8()), page);
        }
    }
};

QTEST_GUILESS_MAIN(InstallTreeTest)
#include "InstallTreeTest.moc"
