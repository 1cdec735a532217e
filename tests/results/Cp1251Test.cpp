/*
 * Checks Cp1251 in both directions between QString and Windows-1251 bytes. Qt Test runs
 * encode_data() first, then encode() once for each row it added. The other two slots split the 256
 * byte values between them: one takes 0x98, the other walks through the rest.
 */
#include "Cp1251.h"

#include <QTest>

class Cp1251Test : public QObject
{
    Q_OBJECT

private slots:
    void encode_data();
    void encode();
    void undefinedByte();
    void roundTripOfEveryDefinedByte();
};

void Cp1251Test::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("encodable");

    QTest::newRow("ASCII") << QStringLiteral("Ab1 ~?") << QByteArray("Ab1 ~?") << true;
    QTest::newRow("А") << QStringLiteral("А") << QByteArray("\xC0") << true;
    QTest::newRow("я") << QStringLiteral("я") << QByteArray("\xFF") << true;
    QTest::newRow("Ё") << QStringLiteral("Ё") << QByteArray("\xA8") << true;
    QTest::newRow("ё") << QStringLiteral("ё") << QByteArray("\xB8") << true;
    QTest::newRow("№") << QStringLiteral("№") << QByteArray("\xB9") << true;
    QTest::newRow("€") << QStringLiteral("€") << QByteArray("\x88") << true;
    QTest::newRow("Ђ") << QStringLiteral("Ђ") << QByteArray("\x80") << true;
    QTest::newRow("em dash") << QStringLiteral("—") << QByteArray("\x97") << true;
    QTest::newRow("no-break space") << QStringLiteral("\u00A0") << QByteArray("\xA0") << true;
    QTest::newRow("outside the page") << QStringLiteral("üß中") << QByteArray("???") << false;
    QTest::newRow("replacement character") << QStringLiteral("\uFFFD") << QByteArray("?") << false;
    QTest::newRow("emoji is one character") << QStringLiteral("a😀b") << QByteArray("a?b") << false;
    QTest::newRow("lone surrogate")
        << QString(QChar(0xD83D)) + QLatin1Char('x') << QByteArray("?x") << false;
    // The literal is split after \xB9 because a hex escape takes in the hex digits that follow, so
    // the 5 would become part of it.
    QTest::newRow("mixed") << QStringLiteral("Код №5, Ёлка")
                           << QByteArray("\xCA\xEE\xE4 \xB9"
                                         "5, \xA8\xEB\xEA\xE0")
                           << true;
}

void Cp1251Test::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, encodable);

    QCOMPARE(Cp1251::encode(text), bytes);
    QCOMPARE(Cp1251::canEncode(text), encodable);
    // A question mark doesn't lead back to the character it replaced, so decoding is compared just
    // for encodable rows.
    if (encodable)
        QCOMPARE(Cp1251::decode(bytes), text);
}

void Cp1251Test::undefinedByte()
{
    QCOMPARE(Cp1251::decode("a\x98z"), QStringLiteral("a\uFFFDz"));
    QCOMPARE(Cp1251::encode(QString(QChar(0x98))), QByteArray("?"));
}

void Cp1251Test::roundTripOfEveryDefinedByte()
{
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98)
            continue;
        // The count-and-character constructor also makes a one-byte array for b = 0.
        const QByteArray byte(1, static_cast<char>(b));
        const QString text = Cp1251::decode(byte);
        QVERIFY2(text.size() == 1 && Cp1251::canEncode(text), qPrintable(QString::number(b, 16)));
        QCOMPARE(Cp1251::encode(text), byte);
    }
}

QTEST_APPLESS_MAIN(Cp1251Test)
#include "Cp1251Test.moc"
