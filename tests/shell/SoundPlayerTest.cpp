#include "QtSoundPlayer.h"

#include <QAudioSink>
#include <QPointer>
#include <QTest>
#include <QWidget>

// The sound player keeps Qt Multimedia off the caller's path: play() only notes the sound, and
// its audio output appears once the event loop runs and goes once the sound is over. What comes
// out of the speakers is not checked.
class SoundPlayerTest : public QObject
{
    Q_OBJECT

    static QStringList playing(const QtSoundPlayer& player)
    {
        QStringList sounds;
        for (const QAudioSink* sink : player.findChildren<QAudioSink*>())
            sounds << sink->objectName();
        sounds.sort();
        return sounds;
    }

private slots:
    void startedOnlyByEventLoop_data()
    {
        QTest::addColumn<QList<int>>("sounds");
        QTest::addColumn<QStringList>("started");

        const QString start = QStringLiteral("ID_START");
        const QString finish = QStringLiteral("ID_FINISH");
        QTest::newRow("start") << QList<int>{int(Sound::ID_START)} << QStringList{start};
        QTest::newRow("finish") << QList<int>{int(Sound::ID_FINISH)} << QStringList{finish};
        QTest::newRow("both") << QList<int>{int(Sound::ID_START), int(Sound::ID_FINISH)}
                              << QStringList{finish, start};
        QTest::newRow("same twice")
            << QList<int>{int(Sound::ID_START), int(Sound::ID_START)} << QStringList{start};
    }

    void startedOnlyByEventLoop()
    {
        QFETCH(QList<int>, sounds);
        QFETCH(QStringList, started);

        QtSoundPlayer player;
        for (const int sound : sounds)
            player.play(static_cast<Sound>(sound));
        QVERIFY(playing(player).isEmpty());

        QTRY_COMPARE(playing(player), started);
    }

    void waitsForTheWindowsFirstFrame()
    {
        // Qt Multimedia's start must not hold back the first frame: nothing of it before the
        // window is on screen, the start sound right after.
        QWidget window;
        QtSoundPlayer player(&window);
        player.play(Sound::ID_START);
        QTest::qWait(100);
        QVERIFY(playing(player).isEmpty());

        // Well before the player would give up waiting for the frame.
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(playing(player), QStringList{QStringLiteral("ID_START")}, 500);
    }

    void playedAgainStartsOverAndNothingIsKept()
    {
        QtSoundPlayer player;
        player.play(Sound::ID_FINISH);
        QTRY_COMPARE(player.findChildren<QAudioSink*>().size(), 1);
        const QPointer<QAudioSink> first = player.findChild<QAudioSink*>();

        player.play(Sound::ID_FINISH);
        QTRY_VERIFY(first.isNull());
        QCOMPARE(playing(player), QStringList{QStringLiteral("ID_FINISH")});

        // The sound's 1.9 seconds and the time the audio server is given to play them out.
        QTRY_VERIFY_WITH_TIMEOUT(player.findChildren<QAudioSink*>().isEmpty(), 5000);
    }
};

QTEST_MAIN(SoundPlayerTest)
#include "SoundPlayerTest.moc"
