#include "QtSoundPlayer.h"
#include "ResourcePaths.h"

#include <QSoundEffect>
#include <QTest>
#include <QWidget>

// The sound player keeps Qt Multimedia off the caller's path: play() only notes the sound,
// and the effects appear once the event loop runs. Audio output itself is not checked.
class SoundPlayerTest : public QObject
{
    Q_OBJECT

    static QStringList sourcesOf(const QtSoundPlayer& player)
    {
        QStringList sources;
        for (const QSoundEffect* effect : player.findChildren<QSoundEffect*>())
            sources << effect->source().toString();
        sources.sort();
        return sources;
    }

private slots:
    void effectsMadeOnlyByEventLoop_data()
    {
        QTest::addColumn<QList<int>>("sounds");
        QTest::addColumn<QStringList>("sources");

        const QString start = QString::fromLatin1(ResourcePaths::StartSoundUrl);
        const QString finish = QString::fromLatin1(ResourcePaths::FinishSoundUrl);
        QTest::newRow("start") << QList<int>{int(Sound::ID_START)} << QStringList{start};
        QTest::newRow("finish") << QList<int>{int(Sound::ID_FINISH)} << QStringList{finish};
        QTest::newRow("both") << QList<int>{int(Sound::ID_START), int(Sound::ID_FINISH)}
                              << QStringList{finish, start};
        QTest::newRow("same twice")
            << QList<int>{int(Sound::ID_START), int(Sound::ID_START)} << QStringList{start};
    }

    void effectsMadeOnlyByEventLoop()
    {
        QFETCH(QList<int>, sounds);
        QFETCH(QStringList, sources);

        QtSoundPlayer player;
        for (const int sound : sounds)
            player.play(static_cast<Sound>(sound));
        QVERIFY(player.findChildren<QSoundEffect*>().isEmpty());

        QTRY_COMPARE(sourcesOf(player), sources);
    }

    void waitsForTheWindowsFirstFrame()
    {
        // Qt Multimedia's start must not hold back the first frame: nothing of it before the
        // window is on screen, the start sound right after.
        QWidget window;
        QtSoundPlayer player(&window);
        player.play(Sound::ID_START);
        QTest::qWait(100);
        QVERIFY(player.findChildren<QSoundEffect*>().isEmpty());

        // Well before the player would give up waiting for the frame.
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(sourcesOf(player),
                                  QStringList{QString::fromLatin1(ResourcePaths::StartSoundUrl)},
                                  500);
    }

    void laterPlayReusesEffect()
    {
        QtSoundPlayer player;
        player.play(Sound::ID_FINISH);
        QTRY_COMPARE(player.findChildren<QSoundEffect*>().size(), 1);
        QSoundEffect* effect = player.findChild<QSoundEffect*>();
        // Loading ends either way; without an audio device it may end in an error.
        QTRY_VERIFY(effect->status() == QSoundEffect::Ready ||
                    effect->status() == QSoundEffect::Error);

        player.play(Sound::ID_FINISH);
        QTest::qWait(50);
        QCOMPARE(player.findChildren<QSoundEffect*>().size(), 1);
        QCOMPARE(effect->loopCount(), 1);
    }
};

QTEST_MAIN(SoundPlayerTest)
#include "SoundPlayerTest.moc"
