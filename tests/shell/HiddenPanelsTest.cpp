// What the station hid of the desktop's panels, as its record file and its guardian are told.

#include "HiddenPanels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using Ids = std::vector<unsigned long>;
// QVariant carries the table's values, so the type must be declared to Qt before a column can hold
// it.
Q_DECLARE_METATYPE(Ids)

class HiddenPanelsTest : public QObject
{
    Q_OBJECT

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        // Opening with WriteOnly empties an existing file, and the destructor closes it, so the
        // bytes can be read as soon as the function returns.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<Ids>("ids");
        QTest::addColumn<QByteArray>("keyboard");

        QTest::newRow("two windows")
            << QByteArray("hidden 1a00007 2c\n") << true << Ids{0x1a00007, 0x2c} << QByteArray();
        QTest::newRow("nothing hidden") << QByteArray("hidden\n") << true << Ids{} << QByteArray();
        QTest::newRow("a window and the keyboard found")
            << QByteArray("hidden 2c keyboard 30a6576\n") << true << Ids{0x2c}
            << QByteArray("30a6576");
        QTest::newRow("the keyboard alone")
            << QByteArray("hidden keyboard 30a6576\n") << true << Ids{} << QByteArray("30a6576");
        QTest::newRow("the keyboard's word missing")
            << QByteArray("hidden 2c keyboard\n") << false << Ids{} << QByteArray();
        QTest::newRow("ids after the keyboard")
            << QByteArray("hidden keyboard 30 2c\n") << false << Ids{} << QByteArray();
        QTest::newRow("not hex") << QByteArray("hidden 1a zz\n") << false << Ids{} << QByteArray();
        QTest::newRow("no window 0") << QByteArray("hidden 0\n") << false << Ids{} << QByteArray();
        QTest::newRow("another word") << QByteArray("shown 1a\n") << false << Ids{} << QByteArray();
        QTest::newRow("empty") << QByteArray() << false << Ids{} << QByteArray();
        QByteArray many("hidden");
        for (int i = 1; i <= 65; ++i)
            many += ' ' + QByteArray::number(i, 16);
        QTest::newRow("more than any station hides") << many << false << Ids{} << QByteArray();
    }

    void parse()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, valid);
        QFETCH(Ids, ids);
        QFETCH(QByteArray, keyboard);
        const auto parsed = HiddenPanels::parse(line);
        QCOMPARE(parsed.has_value(), valid);
        QCOMPARE(HiddenPanels::keyboardOf(line), keyboard);
        if (valid) {
            QCOMPARE(*parsed, ids);
            QCOMPARE(HiddenPanels::line(ids, keyboard), line);
        }
    }

    // The next start reads what a station left hidden; once shown again, the record is gone.
    void recordOutlivesTheStation()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("run/taskbar.record"));
        {
            HiddenPanels ended({path, QString()});
            ended.note({0x1a00007, 0x2c});
        }
        HiddenPanels next({path, QString()});
        QCOMPARE(next.leftHidden(), (Ids{0x1a00007, 0x2c}));
        next.note({});
        QVERIFY(!QFile::exists(path));
        QCOMPARE(next.leftHidden(), Ids{});

        writeFile(path, "hidden 1a nonsense\n");
        QCOMPARE(next.leftHidden(), Ids{});

        // What an earlier station left stays in the record until it is taken over, whatever this
        // one notes first.
        writeFile(path, "hidden 2c\n");
        HiddenPanels third({path, QString()});
        third.noteKeyboard("30a6576");
        QCOMPARE(HiddenPanels({path, QString()}).leftHidden(), Ids{0x2c});
        QCOMPARE(HiddenPanels({path, QString()}).leftKeyboard(), QByteArray("30a6576"));
        QCOMPARE(third.leftHidden(), Ids{0x2c});
    }

    // The record is the user's alone, and a link in its place is neither read nor written
    // through: the record replaces it.
    void recordIsPrivate()
    {
#if !defined(Q_OS_UNIX)
        QSKIP("links and modes are POSIX ones");
#endif
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("other"));
        writeFile(target, "hidden 1a\n");
        const QString path = dir.filePath(QStringLiteral("taskbar.record"));
        QVERIFY(QFile::link(target, path));
        HiddenPanels panels({path, QString()});
        QCOMPARE(panels.leftHidden(), Ids{});

        panels.note({0x2c});
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(HiddenPanels({path, QString()}).leftHidden(), Ids{0x2c});
        QFile other(target);
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("hidden 1a\n"));
        constexpr auto OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                            QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFile::permissions(path) & (OwnerOnly | QFileDevice::ExeOwner | others),
                 OwnerOnly);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no leftover
    }

    // The guardian drops the record it was told about, not one a new station wrote since.
    void guardianDropsOnlyItsRecord()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("taskbar.record"));
        writeFile(path, "hidden 2c\n");
        // The second argument is compared with the file's content: "hidden 1a" does not match the
        // stored "hidden 2c", so the file stays until the matching line is given.
        HiddenPanels::dropRecord(path, "hidden 1a\n");
        QVERIFY(QFile::exists(path));
        HiddenPanels::dropRecord(path, "hidden 2c\n");
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(HiddenPanelsTest)
#include "HiddenPanelsTest.moc"
