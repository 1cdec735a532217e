#include "InputTime.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<InputSpan>)

// An input's time from its own stamp: what the X server's and Windows' stamps allow on the
// station's clock, and the time taken from that.
class InputTimeTest : public QObject
{
    Q_OBJECT

    static constexpr qint64 Ms = 1'000'000;
    static constexpr qint64 Us = 1'000;

private slots:
    void serverTime_data()
    {
        QTest::addColumn<quint32>("stamp");
        QTest::addColumn<qint64>("handled");
        QTest::addColumn<std::optional<InputSpan>>("span");
        const qint64 h = 5'000'300 * Us; // 5000.3 ms on CLOCK_MONOTONIC
        QTest::newRow("handled within the stamp's millisecond")
            << quint32(5000) << h << std::optional(InputSpan{5000 * Ms, h});
        QTest::newRow("waited 4 ms in the queue")
            << quint32(4996) << h << std::optional(InputSpan{4996 * Ms, 4997 * Ms});
        QTest::newRow("a minute old is still ours")
            << quint32(5000) << h + 60'000 * Ms << std::optional(InputSpan{5000 * Ms, 5001 * Ms});
        QTest::newRow("older than a minute: another clock")
            << quint32(4000) << h + 61'000 * Ms << std::optional<InputSpan>();
        QTest::newRow("after the handling: another clock")
            << quint32(5001) << h << std::optional<InputSpan>();
        // 49.7 days of uptime: the 32-bit stamp has wrapped round.
        const qint64 wrapped = (qint64(1) << 32) * Ms + 2 * Ms + 500 * Us;
        QTest::newRow("across the 32-bit wrap")
            << quint32(0xFFFFFFFFu) << wrapped
            << std::optional(InputSpan{((qint64(1) << 32) - 1) * Ms, (qint64(1) << 32) * Ms});
    }

    void serverTime()
    {
        QFETCH(quint32, stamp);
        QFETCH(qint64, handled);
        QFETCH(std::optional<InputSpan>, span);
        QCOMPARE(InputTime::fromMonotonicMs(stamp, handled), span);
    }

    void tickCount()
    {
        const qint64 h = 777 * Ms;
        // Stamped and handled within one 16 ms tick: up to a tick before the handling.
        QCOMPARE(InputTime::fromTickCount(1000, 1000, 16, h), (InputSpan{h - 16 * Ms, h}));
        // Two ticks later: at least one tick old, at most three.
        QCOMPARE(InputTime::fromTickCount(1000, 1032, 16, h),
                 (InputSpan{h - 48 * Ms, h - 16 * Ms}));
        QCOMPARE(InputTime::fromTickCount(1000, 999, 16, h), std::nullopt);
        QCOMPARE(InputTime::fromTickCount(1000, 1000, 0, h), std::nullopt);
    }

    void estimate_data()
    {
        QTest::addColumn<std::optional<InputSpan>>("span");
        QTest::addColumn<qint64>("estimate");
        const qint64 h = 10 * Ms;
        QTest::newRow("no span: the handling") << std::optional<InputSpan>() << h;
        QTest::newRow("a millisecond: its middle")
            << std::optional(InputSpan{4 * Ms, 5 * Ms}) << 4 * Ms + 500 * Us;
        QTest::newRow("cut short by the handling")
            << std::optional(InputSpan{9 * Ms + 800 * Us, h}) << 9 * Ms + 900 * Us;
        QTest::newRow("a coarse tick: half a millisecond before the latest")
            << std::optional(InputSpan{h - 16 * Ms, h}) << h - 500 * Us;
        QTest::newRow("never after the handling")
            << std::optional(InputSpan{h + Ms, h + 2 * Ms}) << h;
        QTest::newRow("a span the wrong way round: the handling")
            << std::optional(InputSpan{5 * Ms, 4 * Ms}) << h;
    }

    void estimate()
    {
        QFETCH(std::optional<InputSpan>, span);
        QFETCH(qint64, estimate);
        QCOMPARE(InputTime::estimate(span, 10 * Ms), estimate);
    }
};

QTEST_GUILESS_MAIN(InputTimeTest)
#include "InputTimeTest.moc"
