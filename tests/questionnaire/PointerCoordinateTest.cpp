/*
 * Checks that absolutePointerCoordinate scales a pixel to pixel * 65535 / size, rounded to the
 * nearest integer with ties to even, and gives 0 for a size of 0.
 */
#include "Platform.h"

#include <QTest>

// The coordinates of the synthetic absolute pointer move.
class PointerCoordinateTest : public QObject
{
    Q_OBJECT

private slots:
    void coordinate_data()
    {
        QTest::addColumn<int>("pixel");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("expected");
        QTest::newRow("origin") << 0 << 1024 << 0;
        QTest::newRow("last pixel of 1024") << 1023 << 1024 << 65471;   // 65471.00097...
        QTest::newRow("tie rounds up to even") << 640 << 1280 << 32768; // 32767.5
        // 3 * 65535 / 2 = 98302.5: a pixel beyond the size is scaled like the others, neither
        // clamped to 65535 nor cut to 16 bits.
        QTest::newRow("tie rounds down to even") << 3 << 2 << 98302;    // 98302.5
        QTest::newRow("768 rows") << 767 << 768 << 65450;               // 65449.66...
        QTest::newRow("no screen") << 10 << 0 << 0;
    }

    void coordinate()
    {
        QFETCH(int, pixel);
        QFETCH(int, size);
        QTEST(int(absolutePointerCoordinate(static_cast<std::uint16_t>(pixel), size)), "expected");
    }
};

QTEST_GUILESS_MAIN(PointerCoordinateTest)
#include "PointerCoordinateTest.moc"
