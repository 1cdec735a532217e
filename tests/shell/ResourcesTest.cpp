#include "ResourcePaths.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>

// The embedded files are present and in the form the station plays and shows them.
class ResourcesTest : public QObject
{
    Q_OBJECT

    struct WaveFormat
    {
        int channels = 0;
        int rate = 0;
        int bits = 0;
        double seconds = 0;
    };

    // Reads the "fmt " and "data" chunks of a PCM wave file.
    static bool readWave(const QByteArray& file, WaveFormat& format)
    {
        if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
            return false;
        qsizetype at = 12;
        qint64 dataBytes = -1;
        int pcm = 0;
        while (at + 8 <= file.size()) {
            const QByteArray id = file.mid(at, 4);
            const auto size = qFromLittleEndian<quint32>(file.constData() + at + 4);
            const char* body = file.constData() + at + 8;
            if (id == "fmt " && size >= 16 && at + 8 + 16 <= file.size()) {
                pcm = qFromLittleEndian<quint16>(body);
                format.channels = qFromLittleEndian<quint16>(body + 2);
                format.rate = static_cast<int>(qFromLittleEndian<quint32>(body + 4));
                format.bits = qFromLittleEndian<quint16>(body + 14);
            } else if (id == "data") {
                dataBytes = size;
            }
            at += 8 + size + (size & 1);
        }
        if (pcm != 1 || dataBytes < 0 || format.rate <= 0 || format.bits <= 0)
            return false;
        format.seconds = double(dataBytes) / (format.rate * format.channels * format.bits / 8);
        return true;
    }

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
        WaveFormat format;
        QVERIFY(readWave(file.readAll(), format));
        QCOMPARE(format.channels, 1);
        QCOMPARE(format.rate, 22050);
        QVERIFY(format.bits == 8 || format.bits == 16);
        QVERIFY(qAbs(format.seconds - seconds) < 0.05);
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("size");

        QTest::newRow("icon") << ResourcePaths::ProgramIcon << 32;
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
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), QSize(size, size));
    }

    // The Windows programs' icon file holds the very picture the station shows.
    void windowsIconIsTheProgramIcon()
    {
        QFile ico(QStringLiteral(ORIN_PROGRAM_ICO));
        QFile png(QString::fromLatin1(ResourcePaths::ProgramIcon));
        QVERIFY(ico.open(QIODevice::ReadOnly) && png.open(QIODevice::ReadOnly));
        const QByteArray file = ico.readAll();
        const QByteArray picture = png.readAll();
        // One image: the header, one directory entry, then the PNG it points to.
        QVERIFY(file.size() >= 22);
        QCOMPARE(qFromLittleEndian<quint16>(file.constData() + 2), quint16(1)); // an icon
        QCOMPARE(qFromLittleEndian<quint16>(file.constData() + 4), quint16(1)); // one image
        const auto bytes = qFromLittleEndian<quint32>(file.constData() + 6 + 8);
        const auto offset = qFromLittleEndian<quint32>(file.constData() + 6 + 12);
        QCOMPARE(file.mid(offset, bytes), picture);
    }
};

QTEST_MAIN(ResourcesTest)
#include "ResourcesTest.moc"
