/*
 * Checks OperatorCredentials directly, without a settings file or the operator tool. Three tables
 * are filled by the _data slots, and Qt Test then runs the matching slot once per row: texts put
 * to passwordProblem and nameProblem, stored hashes put to hashProblem, and name and hash pairs
 * put to the constructor. withCost supplies the hashes by swapping the cost field of one real
 * hash, so costs the program never writes can be judged too. A problem text expected as empty
 * means the input is accepted.
 */
#include "FieldText.h"
#include "OperatorCredentials.h"

#include <QTest>

// Which names, passwords and stored hashes serve for the operator's sign-in.
class CredentialsTest : public QObject
{
    Q_OBJECT

    // A hash as hashPassword writes it, its cost field replaced.
    static QByteArray withCost(const QByteArray& cost)
    {
        // Static, so the slow hash is computed once for the whole run and the rows share it. Salt
        // and digest still belong to the original cost, so a result with another cost has the
        // right form but no longer verifies s3cret.
        static const QByteArray real = OperatorCredentials::hashPassword(QStringLiteral("s3cret"));
        QByteArrayList fields = real.split('$');
        // The text starts with '$', so field 0 is empty, 1 is argon2id, 2 is v=19 and 3 is the
        // cost, such as m=65536,t=2,p=1; salt and digest follow as 4 and 5.
        fields[3] = cost;
        return fields.join('$');
    }

private slots:
    void theFieldsRuleTheNameAndPassword_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("password"); // would do as a password
        QTest::addColumn<bool>("name");     // would do as a name

        QTest::newRow("Latin") << QStringLiteral("Secret-42") << true << true;
        QTest::newRow("Cyrillic") << QStringLiteral("Пароль №1 «ё»") << true << true;
        QTest::newRow("a blank inside") << QStringLiteral("two words") << true << true;
        QTest::newRow("as long as a field holds")
            << QString(FieldText::MaxLength, QLatin1Char('a')) << true << true;
        QTest::newRow("longer than a field holds")
            << QString(FieldText::MaxLength + 1, QLatin1Char('a')) << false << false;
        QTest::newRow("letters outside Windows-1251")
            << QStringLiteral("pässwört") << false << false;
        // U+FFFD is what a decoder puts in place of bytes it cannot read, so refusing it keeps a
        // wrongly encoded password from being stored as if it had been typed.
        QTest::newRow("invalid UTF-8 read as U+FFFD")
            << QStringLiteral("pass\uFFFD") << false << false;
        QTest::newRow("tab") << QStringLiteral("a\tb") << false << false;
        QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << false
                             << false;
        QTest::newRow("blanks only") << QStringLiteral("   ") << false << false;
        QTest::newRow("empty") << QString() << false << false;
    }

    void theFieldsRuleTheNameAndPassword()
    {
        QFETCH(QString, text);
        QFETCH(bool, password);
        QFETCH(bool, name);
        // A returned problem means the text will not do, hence the negation before comparing with
        // the expected verdict.
        QCOMPARE(!OperatorCredentials::passwordProblem(text), password);
        QCOMPARE(!OperatorCredentials::nameProblem(text), name);
    }

    void onlyArgon2idOfBoundedCostCounts_data()
    {
        QTest::addColumn<QByteArray>("hash");
        QTest::addColumn<QString>("problem"); // empty: the hash counts

        QTest::newRow("as hashPassword writes it") << withCost("m=65536,t=2,p=1") << QString();
        // OWASP's least settings, each alone enough.
        QTest::newRow("47 MiB, 1 pass") << withCost("m=47104,t=1,p=1") << QString();
        QTest::newRow("19 MiB, 2 passes") << withCost("m=19456,t=2,p=1") << QString();
        QTest::newRow("12 MiB, 3 passes") << withCost("m=12288,t=3,p=1") << QString();
        QTest::newRow("9 MiB, 4 passes") << withCost("m=9216,t=4,p=1") << QString();
        QTest::newRow("7 MiB, 5 passes") << withCost("m=7168,t=5,p=1") << QString();
        QTest::newRow("libsodium's moderate cost") << withCost("m=262144,t=3,p=1") << QString();

        QTest::newRow("weakened to 8 KiB") << withCost("m=8,t=1,p=1") << "слабее";
        // One KiB below the accepted pair m=19456,t=2, so the limit itself is pinned and not just
        // its neighbourhood.
        QTest::newRow("just under 19 MiB, 2 passes") << withCost("m=19455,t=2,p=1") << "слабее";
        QTest::newRow("47 MiB, no more than 1 pass short")
            << withCost("m=47103,t=1,p=1") << "слабее";
        QTest::newRow("7 MiB, 4 passes") << withCost("m=7168,t=4,p=1") << "слабее";
        QTest::newRow("forged 4 GiB") << withCost("m=4194304,t=3,p=1") << "дороже";
        // Over the memory limit by 1 KiB with a single pass: memory is bounded by itself, however
        // little work the hash asks for.
        QTest::newRow("more memory than moderate") << withCost("m=262145,t=1,p=1") << "дороже";
        // Memory is half the moderate 262144 KiB, but 131072 × 7 = 917504 exceeds 262144 × 3 =
        // 786432, so passes count as well.
        QTest::newRow("more work than moderate") << withCost("m=131072,t=7,p=1") << "дороже";
        QTest::newRow("two lanes") << withCost("m=65536,t=2,p=2") << "Argon2id";
        QTest::newRow("a cost field of another form") << withCost("m=65536,t=2") << "Argon2id";
        QTest::newRow("Argon2i") << withCost("m=65536,t=2,p=1").replace("argon2id", "argon2i")
                                 << "Argon2id";
        QTest::newRow("another version")
            << withCost("m=65536,t=2,p=1").replace("v=19", "v=16") << "Argon2id";
        QTest::newRow("hash cut short") << withCost("m=65536,t=2,p=1").chopped(3) << "Argon2id";
        // Index 50 falls inside the salt, which starts at 31 after the cost field and its '$'. The
        // length stays the same, so only the alphabet can give the hash away.
        QTest::newRow("not Base64")
            << withCost("m=65536,t=2,p=1").replace(50, 1, "*") << "Argon2id";
        QTest::newRow("a password in the clear") << QByteArray("s3cret") << "Argon2id";
    }

    void onlyArgon2idOfBoundedCostCounts()
    {
        QFETCH(QByteArray, hash);
        QFETCH(QString, problem);
        const auto found = OperatorCredentials::hashProblem(hash);
        // Every string contains the empty one, so this line alone would pass an accepted hash with
        // any message; the next comparison settles whether there was a problem at all.
        QCOMPARE(found.value_or(QString()).contains(problem), true);
        QCOMPARE(found.has_value(), !problem.isEmpty());
        // A damaged setting matches nothing, not even empty entries.
        const OperatorCredentials c(QStringLiteral("ivanova"), hash);
        QCOMPARE(c.isDamaged(), !problem.isEmpty());
        if (c.isDamaged()) {
            QVERIFY(c.damageMessage().contains(QStringLiteral("orin-operator set")));
            QVERIFY(!c.matches(QStringLiteral("ivanova"), QString()));
            QVERIFY(!c.matches(QString(), QString()));
        }
    }

    void aSettingMustBeWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("hash");
        QTest::addColumn<QString>("problem"); // empty: not damaged

        // The one row that is not damaged: with neither name nor hash, empty entries match, which
        // the check further down expects.
        QTest::newRow("nothing: not configured") << QString() << QByteArray() << QString();
        QTest::newRow("a name without a hash")
            << "ivanova" << QByteArray() << "хеш пароля не задан";
        QTest::newRow("a hash without a name")
            << QString() << withCost("m=65536,t=2,p=1") << "имя оператора не задано";
        QTest::newRow("a name that cannot be typed")
            << "hänsel" << withCost("m=65536,t=2,p=1") << "нельзя набрать";
    }

    void aSettingMustBeWhole()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, hash);
        QFETCH(QString, problem);
        const OperatorCredentials c(name, hash);
        QCOMPARE(c.isDamaged(), !problem.isEmpty());
        QVERIFY2(c.damageMessage().contains(problem), qPrintable(c.damageMessage()));
        QCOMPARE(c.matches(QString(), QString()), problem.isEmpty());
        // A damaged setting must not open to its own name with an empty password. The second half
        // lets the unconfigured row through, where the name is empty too and matching is right.
        QVERIFY(!c.matches(name, QString()) || problem.isEmpty());
    }
};

QTEST_GUILESS_MAIN(CredentialsTest)
#include "CredentialsTest.moc"
