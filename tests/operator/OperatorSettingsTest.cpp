#include "FieldText.h"
#include "InstallationSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// The operator's sign-in as the installation keeps it, set through the operator tool.
class OperatorSettingsTest : public QObject
{
    Q_OBJECT

    struct Run
    {
        // Stays -1 when the tool gave no exit code of its own, so no expected status of 0, 1 or 2
        // can match by accident.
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
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return {-1, {}, "the tool did not finish"};
        }
        return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
    }

#ifdef Q_OS_UNIX
    static int modeOf(const QString& path)
    {
        struct stat st = {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return -1;
        return static_cast<int>(st.st_mode & 07777);
    }
#endif

    static bool written(const QString& path, const QByteArray& content)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
    }

private slots:
    void setThenSignIn_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("Cyrillic") << QStringLiteral("Пароль-1");
        QTest::newRow("Latin") << QStringLiteral("Secret-42");
    }

    void setThenSignIn()
    {
        QFETCH(QString, password);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("ORINMotiv.ini"));
        // A script hands the password over as UTF-8 on every system.
        const Run set =
            tool(ini, {QStringLiteral("set"), QStringLiteral("ivanova")}, password.toUtf8() + "\n");
        QCOMPARE(set.exitCode, 0);

        // Read by the program's own class and not by the tool, so this shows that what the tool
        // wrote can be used for signing in.
        const OperatorCredentials c = InstallationSettings(ini).credentials();
        QVERIFY(c.isConfigured());
        QVERIFY(c.matches(QStringLiteral("ivanova"), password));
        QVERIFY(!c.matches(QStringLiteral("ivanova"), password + QLatin1Char('!')));
        QVERIFY(!c.matches(QStringLiteral("petrova"), password));

        // Only a salted slow hash is stored, never the password. (The file is closed again at
        // once: Windows refuses to replace a file that is open, as the tool does below.)
        QFile f(ini);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        f.close();
        QVERIFY(!text.contains(password.toUtf8()));
        QVERIFY(text.contains("argon2id"));
        // Neither output stream may echo the password, as both could end up in a script's log.
        QVERIFY(!set.out.contains(password.toUtf8()) && !set.err.contains(password.toUtf8()));

        QCOMPARE(tool(ini, {QStringLiteral("show")}).out.trimmed(),
                 QStringLiteral("Оператор: ivanova").toUtf8());
        QCOMPARE(tool(ini, {QStringLiteral("clear")}).exitCode, 0);
        const OperatorCredentials cleared = InstallationSettings(ini).credentials();
        QVERIFY(!cleared.isConfigured());
        // After clear, empty entries match again, just as when nothing was ever configured.
        QVERIFY(cleared.matches(QString(), QString()));
    }

    // Settings files made on one system sign in on the other: these hashes were made once by
    // the tool on Linux and are checked by the Linux and the Windows build alike.
    void storedHashSignsIn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("hash");
        // This hash serves two rows with different names, which shows that the name takes no part
        // in the hash and is compared on its own.
        const QByteArray cyrillic = "$argon2id$v=19$m=65536,t=2,p=1$rC+/QDdfiv7BlUIC1g5lzA$"
                                    "imXTRbbKMNuge7veij3iUaAP7n4QdFOfkxSqHbYKQ2Q";
        const QByteArray latin = "$argon2id$v=19$m=65536,t=2,p=1$NdFPEJ0SrNl/avxc9/JMBA$"
                                 "ijzcIEYk6vqS6vqHLY+iHDDzpSITAqxSZAoJ3k0pWbE";
        QTest::newRow("Cyrillic password") << "ivanova"
                                           << "Пароль-1" << cyrillic;
        QTest::newRow("Latin password") << "ivanova"
                                        << "Secret-42" << latin;
        QTest::newRow("Cyrillic name") << "Иванова"
                                       << "Пароль-1" << cyrillic;
    }

    void storedHashSignsIn()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QByteArray, hash);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("ORINMotiv.ini"));
        QVERIFY(written(ini, "[operator]\r\nname=" + name.toUtf8() + "\r\npasswordHash=\"" + hash +
                                 "\"\r\n"));

        const OperatorCredentials c = InstallationSettings(ini).credentials();
        QCOMPARE(c.name(), name);
        QVERIFY(c.matches(name, password));
        QVERIFY(!c.matches(name, password.toLower()));
        // The password's UTF-8 bytes read back as Windows-1251 letters: what a tool that decodes
        // its input in the local code page would have hashed.
        const QString misread = QStringDecoder("windows-1251").decode(password.toUtf8());
        QVERIFY(!c.matches(name, misread) || misread == password);
    }

    // Refused with status 2 and one line on standard error; nothing is stored.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");

        const QStringList setX{QStringLiteral("set"), QStringLiteral("x")};
        QTest::newRow("empty password") << setX << QByteArray("\n") << "пуст";
        QTest::newRow("blanks only") << setX << QByteArray("  \t \n") << "пуст";
        QTest::newRow("no password at all") << setX << QByteArray() << "нет пароля";
        QTest::newRow("letters the field cannot take")
            << setX << QByteArray("pässwört\n") << "нельзя набрать";
        QTest::newRow("NUL") << setX << QByteArray("pass\0word\n", 10) << "нельзя набрать";
        QTest::newRow("tab") << setX << QByteArray("pass\tword\n") << "нельзя набрать";
        QTest::newRow("invalid UTF-8") << setX << QByteArray("pass\xff\xfe\n") << "нельзя набрать";
        QTest::newRow("longer than the field")
            << setX << QByteArray(FieldText::MaxLength + 1, 'a') + "\n"
            << "нельзя набрать";
        QTest::newRow("blank name") << QStringList{QStringLiteral("set"), QStringLiteral(" ")}
                                    << QByteArray("pw\n") << "имя оператора пусто";
        QTest::newRow("name the field cannot take")
            << QStringList{QStringLiteral("set"), QStringLiteral("hänsel")} << QByteArray("pw\n")
            << "нельзя набрать";
        QTest::newRow("unknown command")
            << QStringList{QStringLiteral("drop")} << QByteArray() << "неизвестная команда «drop»";
        QTest::newRow("no command") << QStringList{} << QByteArray() << "не указана команда";
        QTest::newRow("set without a name")
            << QStringList{QStringLiteral("set")} << QByteArray("pw\n") << "set ждёт";
        QTest::newRow("show with more") << QStringList{QStringLiteral("show"), QStringLiteral("x")}
                                        << QByteArray() << "show не ждёт";
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--force"), QStringLiteral("show")} << QByteArray()
            << "неизвестный параметр";
        QTest::newRow("relative results folder")
            << QStringList{QStringLiteral("results"), QStringLiteral("Results")} << QByteArray()
            << "полным путём";
        QTest::newRow("empty results folder")
            << QStringList{QStringLiteral("results"), QString()} << QByteArray() << "полным путём";
        QTest::newRow("control character in the results folder")
            << QStringList{QStringLiteral("results"), QStringLiteral("/mnt/lab\x1b[2J")}
            << QByteArray() << "управляющие знаки";
        QTest::newRow("two results folders")
            << QStringList{QStringLiteral("results"), QStringLiteral("/a"), QStringLiteral("/b")}
            << QByteArray() << "results ждёт";
        for (const char* system : {"/", "/dev", "/proc/self", "/sys/"})
            QTest::addRow("results in %s", system)
                << QStringList{QStringLiteral("results"), QString::fromLatin1(system)}
                << QByteArray() << "системной папкой";
        // FILE: a file in the test's folder.
        QTest::newRow("results folder that is a file")
            << QStringList{QStringLiteral("results"), QStringLiteral("FILE")} << QByteArray()
            << "это файл, а не папка";
    }

    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("ORINMotiv.ini"));
        if (args.contains(QStringLiteral("FILE"))) {
            const QString file = dir.filePath(QStringLiteral("a-report.txt"));
            QVERIFY(QFile(file).open(QIODevice::WriteOnly));
            args.replace(args.indexOf(QStringLiteral("FILE")), file);
        }
        const Run run = tool(ini, args, input);
        QCOMPARE(run.exitCode, 2);
        const QString err = QString::fromUtf8(run.err);
        QVERIFY2(err.contains(message), qPrintable(err));
        QCOMPARE(err.count(QLatin1Char('\n')), 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY(!InstallationSettings(ini).credentials().isConfigured());
        QVERIFY(!QFileInfo::exists(ini));
    }

    // A file named with -s that is not there is said to be missing, not "not configured".
    void aMissingSettingsFileIsSaidToBeMissing_data()
    {
        QTest::addColumn<QString>("command");
        // The commands listed need a file to show or clear something. Setting a sign-in or a
        // results folder is not among them, since that creates the file, as other tests here rely
        // on.
        QTest::newRow("show") << QStringLiteral("show");
        QTest::newRow("clear") << QStringLiteral("clear");
        QTest::newRow("results") << QStringLiteral("results");
        QTest::newRow("clear-results") << QStringLiteral("clear-results");
    }

    void aMissingSettingsFileIsSaidToBeMissing()
    {
        QFETCH(QString, command);
        QTemporaryDir dir;
        const Run run = tool(dir.filePath(QStringLiteral("typo.ini")), {command});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(QString::fromUtf8(run.err).contains(QStringLiteral("не найден")), run.err);
    }

    // A setting that names an operator but is damaged opens no sign-in; show says so (status 1)
    // and how to repair it, and nothing waits on a special file.
    void aDamagedSettingOpensNothing_data()
    {
        QTest::addColumn<QString>("kind"); // "text", "pipe", "folder", "dangling link"
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("repair"); // orin-operator set's status: 0 made it sound

        const QByteArray name = "[operator]\nname=ivanova\n";
        const QByteArray sound = OperatorCredentials::hashPassword(QStringLiteral("s3cret"));
        QByteArray weakened = sound;
        weakened.replace("m=65536,t=2", "m=8,t=1");
        QByteArray forged = sound;
        forged.replace("m=65536,t=2", "m=4194304,t=3");
        QTest::newRow("no hash line") << "text" << name << "хеш пароля не задан" << 0;
        QTest::newRow("an empty hash") << "text" << name + "passwordHash=\n"
                                       << "не задан" << 0;
        QTest::newRow("a hash of another kind") << "text" << name + "passwordHash=s3cret\n"
                                                << "Argon2id" << 0;
        QTest::newRow("a weakened hash") << "text" << name + "passwordHash=\"" + weakened + "\"\n"
                                         << "слабее" << 0;
        QTest::newRow("a forged costly hash")
            << "text" << name + "passwordHash=\"" + forged + "\"\n"
            << "дороже" << 0;
        QTest::newRow("a hash without a name") << "text"
                                               << "[operator]\npasswordHash=\"" + sound + "\"\n"
                                               << "имя" << 0;
        QTest::newRow("a named pipe") << "pipe" << QByteArray() << "не обычный файл" << 2;
        QTest::newRow("a folder") << "folder" << QByteArray() << "не обычный файл" << 2;
        // A line that is no setting: the file is someone's to put right, not the tool's.
        QTest::newRow("garbled lines")
            << "text" << name + "passwordHash=\"unterminated\n\x01\x02[[[\n"
            << "Argon2id" << 2;
        QTest::newRow("a link to nothing") << "dangling link" << QByteArray() << "ссылка" << 2;
        QTest::newRow("unreadable") << "unreadable" << name << "не читается" << 2;
    }

    void aDamagedSettingOpensNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QFETCH(int, repair);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("ORINMotiv.ini"));
        if (kind == QLatin1String("text") || kind == QLatin1String("unreadable")) {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
            f.close();
            if (kind == QLatin1String("unreadable")) {
#ifdef Q_OS_WIN
                QSKIP("Windows keeps read rights in access lists, which Qt does not set");
#endif
                QVERIFY(f.setPermissions({}));
                if (f.open(QIODevice::ReadOnly))
                    QSKIP("this user reads a file without read permission (root)");
            }
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(ini));
        } else {
#ifndef Q_OS_UNIX
            QSKIP("named pipes and symbolic links are made here only on Unix");
#else
            if (kind == QLatin1String("pipe"))
                QCOMPARE(mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
            else
                QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.ini")), ini));
#endif
        }

        const InstallationSettings settings(ini);
        const OperatorCredentials c = settings.credentials();
        QVERIFY(c.isDamaged());
        QVERIFY2(c.damageMessage().contains(reason), qPrintable(c.damageMessage()));
        QVERIFY(!c.matches(QString(), QString()));
        QVERIFY(!c.matches(QStringLiteral("ivanova"), QString()));
        QVERIFY(!settings.aboutTexts().author.isEmpty());

        const Run shown = tool(ini, {QStringLiteral("show")});
        QCOMPARE(shown.exitCode, 1);
        const QString err = QString::fromUtf8(shown.err);
        QVERIFY2(err.contains(QStringLiteral("повреждена")) &&
                     err.contains(QStringLiteral("orin-operator set")),
                 qPrintable(err));
        QVERIFY(shown.out.isEmpty());

        const Run repaired = tool(ini, {QStringLiteral("set"), QStringLiteral("ivanova")}, "pw\n");
        QCOMPARE(repaired.exitCode, repair);
        QCOMPARE(InstallationSettings(ini).credentials().matches(QStringLiteral("ivanova"),
                                                                 QStringLiteral("pw")),
                 repair == 0);
    }

    // The results folder is set, shown and cleared beside the sign-in, which stays as it was.
    void resultsFolder()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("ORINMotiv.ini"));
        QCOMPARE(tool(ini, {QStringLiteral("set"), QStringLiteral("ivanova")}, "pw-1\n").exitCode,
                 0);
        const QString share = dir.filePath(QStringLiteral("share"));
        const Run set = tool(ini, {QStringLiteral("results"), share + QStringLiteral("//")});
        QCOMPARE(set.exitCode, 0);
        const QString said = QString::fromUtf8(set.out);
        QVERIFY2(said.contains(QStringLiteral("сейчас нет")), qPrintable(said));
        QCOMPARE(InstallationSettings(ini).resultsFolder(), share);
        const QString shown =
            QStringLiteral("Отчёты сохраняются в «%1» (задано в «%2»)")
                .arg(QDir::toNativeSeparators(share), QDir::toNativeSeparators(ini));
        QCOMPARE(QString::fromUtf8(tool(ini, {QStringLiteral("results")}).out.trimmed()), shown);

        QCOMPARE(tool(ini, {QStringLiteral("clear-results")}).exitCode, 0);
        QCOMPARE(InstallationSettings(ini).resultsFolder(), QString());
        // The tool beside the build's station is a portable one: reports go beside it.
        QVERIFY(QString::fromUtf8(tool(ini, {QStringLiteral("results")}).out)
                    .contains(QStringLiteral("(рядом со станцией)")));
        QVERIFY(InstallationSettings(ini).credentials().matches(QStringLiteral("ivanova"),
                                                                QStringLiteral("pw-1")));
    }

    // A comma or a semicolon in a hand-written results= is part of the path, which QSettings
    // alone would take for a list (and give no folder at all).
    void handWrittenResultsFolders_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("folder");
        QTest::newRow("comma") << QByteArray("results=/mnt/lab,2") << "/mnt/lab,2";
        QTest::newRow("semicolon") << QByteArray("results=/mnt/lab;2") << "/mnt/lab;2";
        QTest::newRow("blanks around")
            << QByteArray("results = /mnt/lab, room 2 ") << "/mnt/lab, room 2";
        QTest::newRow("in quotes") << QByteArray("results=\"/mnt/lab;2\"") << "/mnt/lab;2";
    }

    void handWrittenResultsFolders()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, folder);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("ORINMotiv.ini"));
        QVERIFY(written(ini, "[about]\nauthor=A, B\n[station]\n" + line + "\n"));
        QCOMPARE(InstallationSettings(ini).resultsFolder(), folder);
        const Run shown = tool(ini, {QStringLiteral("results")});
        QVERIFY2(
            QString::fromUtf8(shown.out).startsWith(
                QStringLiteral("Отчёты сохраняются в «%1»").arg(QDir::toNativeSeparators(folder))),
            shown.out + shown.err);
    }

#ifdef Q_OS_UNIX
    // Each change writes a new file and puts it in the old one's place: the old file's mode,
    // never wider, and the rest of its lines kept. A fresh file of a portable folder is its
    // owner's alone, whatever the umask (the system-wide one, readable by all: the road test).
    void aChangeKeepsTheFilesMode_data()
    {
        QTest::addColumn<int>("before"); // -1: no file yet
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("after");
        QTest::newRow("fresh, private umask") << -1 << 077 << 0600;
        QTest::newRow("fresh, open umask") << -1 << 0 << 0600;
        QTest::newRow("readable by all") << 0644 << 077 << 0644;
        QTest::newRow("the owner's alone") << 0600 << 0 << 0600;
        QTest::newRow("the group's too") << 0640 << 0 << 0640;
    }

    void aChangeKeepsTheFilesMode()
    {
        QFETCH(int, before);
        QFETCH(int, mask);
        QFETCH(int, after);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("ORINMotiv.ini"));
        const QByteArray name = QFile::encodeName(ini);
        struct stat st = {};
        if (before >= 0) {
            QVERIFY(written(ini, "; the lab's\n[about]\nauthor=Лаборатория\n"));
            QCOMPARE(::chmod(name.constData(), static_cast<mode_t>(before)), 0);
            QCOMPARE(::stat(name.constData(), &st), 0);
        }
        const ino_t old = st.st_ino;
        const mode_t was = ::umask(static_cast<mode_t>(mask)); // the tool inherits it
        const Run set = tool(ini, {QStringLiteral("results"), QStringLiteral("/mnt/lab")});
        ::umask(was);
        QCOMPARE(set.exitCode, 0);
        QCOMPARE(::stat(name.constData(), &st), 0);
        QCOMPARE(modeOf(ini), after);
        QCOMPARE(InstallationSettings(ini).resultsFolder(), QStringLiteral("/mnt/lab"));
        if (before >= 0) {
            QVERIFY(st.st_ino != old);
            QCOMPARE(InstallationSettings(ini).aboutTexts().author, QStringLiteral("Лаборатория"));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("ORINMotiv.ini")});
    }

    // What is not wholly a setting file, or a link to anything else, is refused with status 2
    // by every command that writes, and left byte for byte with its mode.
    void whatIsNoSettingFileIsLeftAsItWas_data()
    {
        QTest::addColumn<bool>("link");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a line that is no setting")
            << false << QByteArray("[station]\nresults=/mnt/lab\nthis is no setting\n")
            << "строка 3";
        QTest::newRow("a group not closed")
            << false << QByteArray("[station\nresults=/mnt/lab\n") << "строка 1";
        QTest::newRow("not UTF-8") << false << QByteArray("[about]\nauthor=\xcf\xf0\n") << "UTF-8";
        QTest::newRow("a link to a file of other lines")
            << true << QByteArray("export PATH=/bin\nif true; then echo; fi\n")
            << "не файл настроек";
    }

    void whatIsNoSettingFileIsLeftAsItWas()
    {
        QFETCH(bool, link);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("ORINMotiv.ini"));
        const QString file = link ? dir.filePath(QStringLiteral("profile")) : ini;
        QVERIFY(written(file, content));
        QFile f(file);
        QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        if (link)
            QVERIFY(QFile::link(file, ini));
        const QList<QStringList> commands{{QStringLiteral("set"), QStringLiteral("ivanova")},
                                          {QStringLiteral("clear")},
                                          {QStringLiteral("results"), QStringLiteral("/mnt/other")},
                                          { QStringLiteral("clear-results") }};
        for (const QStringList& command : commands) {
            const Run run = tool(ini, command, "pw\n");
            QCOMPARE(run.exitCode, 2);
            const QString err = QString::fromUtf8(run.err);
            QVERIFY2(err.contains(reason) && err.contains(QStringLiteral("ничего не изменено")) &&
                         err.count(QLatin1Char('\n')) == 1,
                     qPrintable(err));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content);
            f.close();
            QCOMPARE(modeOf(file), 0600);
            QCOMPARE(QFileInfo(ini).isSymLink(), link);
        }
    }

    // A link to a setting file is followed: the file it leads to is replaced, with its mode,
    // and the link stays a link.
    void aLinkToASettingFileIsWrittenThrough()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("ORINMotiv.ini"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("lab")));
        const QString file = dir.filePath(QStringLiteral("lab/station.ini"));
        QVERIFY(written(file, "[about]\nauthor=Лаборатория\n"));
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup));
        QVERIFY(QFile::link(file, ini));
        QCOMPARE(tool(ini, {QStringLiteral("set"), QStringLiteral("ivanova")}, "pw\n").exitCode, 0);
        QVERIFY(QFileInfo(ini).isSymLink());
        QCOMPARE(QFileInfo(ini).symLinkTarget(), file);
        const InstallationSettings target(file);
        QVERIFY(target.credentials().matches(QStringLiteral("ivanova"), QStringLiteral("pw")));
        QCOMPARE(target.aboutTexts().author, QStringLiteral("Лаборатория"));
        QCOMPARE(modeOf(file), 0640);
    }
#endif

    void aboutTextsHaveNeutralDefaults()
    {
        QTemporaryDir dir;
        const AboutTexts t =
            InstallationSettings(dir.filePath(QStringLiteral("none.ini"))).aboutTexts();
        QVERIFY(!t.web.isEmpty() && !t.email.isEmpty() && !t.researcher.isEmpty());
        // Without an @ the default cannot be mistaken for a mailbox that somebody reads.
        QVERIFY(!t.email.contains(QLatin1Char('@')));
    }
};

QTEST_GUILESS_MAIN(OperatorSettingsTest)
#include "OperatorSettingsTest.moc"
