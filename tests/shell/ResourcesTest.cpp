#include "ResourcePaths.h"
#include "WaveFile.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>

// The embedded files are present and in the form the station plays and shows them.
class ResourcesTest : public QObject
{
    Q_OBJECT

private slots:
    void sounds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<double>("seconds");

        QTest::newRow("ID_START") << ResourcePaths::StartSound << 2.1;
        QTest::newRow("ID_FINISH") << ResourcePaths::FinishSound << 1.9;
    }

    void sounds()
    {
        QFETCH(QString, path);
        QFETCH(double, seconds);

        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const std::optional<WaveFile> wave = WaveFile::read(file.readAll());
        QVERIFY(wave);
        QCOMPARE(wave->channels, 1);
        QCOMPARE(wave->sampleRate, 22050);
        QVERIFY(wave->bitsPerSample == 8 || wave->bitsPerSample == 16);
        // The tolerance is strict and works both ways: for an expected 2.1 seconds, lengths
        // between 2.05 and 2.15 pass.
        QVERIFY(qAbs(wave->seconds() - seconds) < 0.05);
    }

    // What the player cannot play is refused whole, never read past the file's end.
    void unplayableWaves_data()
    {
        QTest::addColumn<QByteArray>("file");

        // Lays out a RIFF chunk: four id bytes, a little-endian 32-bit size, then the body. The
        // size is a separate argument, so it can differ from the body's real length, as 200 does
        // for 100 bytes of samples.
        const auto chunk = [](const char* id, quint32 size, const QByteArray& body) {
            QByteArray bytes(id, 4);
            // The four bytes added here have no defined value until the size is written over them.
            bytes.resize(8);
            qToLittleEndian(size, bytes.data() + 4);
            return bytes + body;
        };
        // The 16-byte body of a format chunk. Fields not set below, at bytes 8 to 13, stay zero.
        QByteArray pcm(16, '\0');
        qToLittleEndian<quint16>(1, pcm.data());         // PCM
        qToLittleEndian<quint16>(1, pcm.data() + 2);     // mono
        qToLittleEndian<quint32>(22050, pcm.data() + 4); // samples a second
        qToLittleEndian<quint16>(8, pcm.data() + 14);    // bits a sample
        // A copy that differs from pcm in the format tag alone.
        QByteArray adpcm = pcm;
        qToLittleEndian<quint16>(2, adpcm.data());
        const QByteArray samples(100, '\x80');
        const QByteArray wave = QByteArray("RIFF\0\0\0\0WAVE");

        QTest::newRow("not a wave") << QByteArray("RIFF\0\0\0\0AVI LIST");
        QTest::newRow("no samples") << wave + chunk("fmt ", 16, pcm);
        QTest::newRow("no format") << wave + chunk("data", 100, samples);
        QTest::newRow("compressed")
            << wave + chunk("fmt ", 16, adpcm) + chunk("data", 100, samples);
        QTest::newRow("cut short") << wave + chunk("fmt ", 16, pcm) + chunk("data", 200, samples);
    }

    void unplayableWaves()
    {
        QFETCH(QByteArray, file);
        QVERIFY(!WaveFile::read(file));
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("size");

        QTest::newRow("icon") << ResourcePaths::ProgramIcon << 32;
        // The path doubles as the row's name, so a failing row tells which glyph it was.
        for (const char* path :
             {ResourcePaths::EnterGlyph, ResourcePaths::EnterGlyphDisabled,
              ResourcePaths::ExitGlyph, ResourcePaths::ExitGlyphDisabled,
              ResourcePaths::ContinueGlyph, ResourcePaths::ContinueGlyphDisabled})
            QTest::newRow(path) << QString::fromLatin1(path) << 18;
    }

    void pictures()
    {
        QFETCH(QString, path);
        QFETCH(int, size);

        const QImage image(path);
        // A missing file and one that Qt cannot decode both give a null image. Checking this first
        // reports the path instead of a mere size mismatch.
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), QSize(size, size));
    }

    // The Windows programs' icon files: every size Explorer, the taskbar and the Start menu
    // ask for, each a picture of its own size; the station's 32 x 32 image is the very picture
    // the station shows.
    void windowsIcons_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"program", "operator", "collect", "results"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void windowsIcons()
    {
        QFETCH(QString, name);
        QFile ico(QStringLiteral(ORIN_ICONS_DIR "/%1.ico").arg(name));
        QVERIFY2(ico.open(QIODevice::ReadOnly), qPrintable(ico.fileName()));
        const QByteArray file = ico.readAll();
        QFile png(QString::fromLatin1(ResourcePaths::ProgramIcon));
        QVERIFY(png.open(QIODevice::ReadOnly));
        const QByteArray stationPicture = png.readAll();

        const QList<int> sizes{16, 24, 32, 48, 64, 128, 256};
        QVERIFY(file.size() >= 6 + 16 * sizes.size());
        QCOMPARE(qFromLittleEndian<quint16>(file.constData() + 2), quint16(1)); // an icon
        QCOMPARE(qFromLittleEndian<quint16>(file.constData() + 4), quint16(sizes.size()));
        for (int i = 0; i < sizes.size(); ++i) {
            const char* entry = file.constData() + 6 + 16 * i;
            const int side = quint8(entry[0]) == 0 ? 256 : quint8(entry[0]); // 0 is 256
            QCOMPARE(side, sizes[i]);
            const auto bytes = qFromLittleEndian<quint32>(entry + 8);
            const auto offset = qFromLittleEndian<quint32>(entry + 12);
            QVERIFY(offset + bytes <= quint32(file.size()));
            const QByteArray picture = file.mid(offset, bytes);
            QCOMPARE(QImage::fromData(picture).size(), QSize(side, side));
            if (name == "program" && side == 32)
                QCOMPARE(picture, stationPicture);
        }
    }
};

QTEST_MAIN(ResourcesTest)
#include "ResourcesTest.moc"
