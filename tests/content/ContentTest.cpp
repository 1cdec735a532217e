#include "Resource.h"

#include <QtTest>
#include <span>

using namespace Resource;

namespace {

const QString LeadingBreak = QStringLiteral("\r\n");

// The instruction box is 990 px wide in Courier New 19 px.
constexpr int InstructionWidth = 88;

// Characters that Windows-1251 holds and the tables may use.
bool isPlainCp1251(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x20 && u <= 0x7E) || (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451 ||
           u == u'\r' || u == u'\n';
}

QStringList texts(std::span<const char* const> items)
{
    QStringList result;
    for (const char* item : items) {
        result << text(item);
    }
    return result;
}

template <int First, int Last> QStringList texts(const TextList<First, Last>& table)
{
    return texts(table.items);
}

QStringList anchorTexts()
{
    QStringList result;
    for (const Anchors& a : Part1Anchors.items) {
        result << text(a.low) << text(a.middle) << text(a.high);
    }
    return result;
}

QStringList jobTexts()
{
    QStringList result;
    for (const JobPair& pair : JobPairs.items) {
        result << text(pair.a) << text(pair.b);
    }
    return result;
}

QStringList optionTexts()
{
    QStringList result;
    for (const Options3& options : Part4Options.items) {
        result << texts(options.option);
    }
    return result;
}

} // namespace

class ContentTest : public QObject
{
    Q_OBJECT

private slots:
    void questionNumbering_data();
    void questionNumbering();
    void part1QuestionLength_data();
    void part1QuestionLength();
    void part1AnchorsDiffer_data();
    void part1AnchorsDiffer();
    void jobDescriptions_data();
    void jobDescriptions();
    void captionLayout_data();
    void captionLayout();
    void instructionLayout_data();
    void instructionLayout();
    void instructionMentionsItsButtons_data();
    void instructionMentionsItsButtons();
    void scaleLabels_data();
    void scaleLabels();
    void scaleGroupsMatchDivisors();
    void stepsOutsideScales_data();
    void stepsOutsideScales();
    void encodableInCp1251_data();
    void encodableInCp1251();

private:
    void instructionRows();
};

void ContentTest::questionNumbering_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("ending");

    for (int n = 1; n <= Part1Questions.last; ++n) {
        QTest::addRow("part 1, step %d", n) << text(Part1Questions.at(n)) << n << "";
    }
    for (int n = Part2Questions.first; n <= Part2Questions.last; ++n) {
        QTest::addRow("part 2, step %d", n)
            << text(Part2Questions.at(n)) << n - Part2Questions.first + 1 << "";
    }
    for (int n = Part4Questions.first; n <= Part4Questions.last; ++n) {
        QTest::addRow("part 4, step %d", n)
            << text(Part4Questions.at(n)) << n - Part4Questions.first + 1 << ":";
    }
}

void ContentTest::questionNumbering()
{
    QFETCH(QString, question);
    QFETCH(int, number);
    QFETCH(QString, ending);

    const QString prefix = QStringLiteral("%1. ").arg(number);
    QVERIFY2(question.startsWith(prefix), qPrintable(question));
    QVERIFY2(question.size() > prefix.size() && !question.at(prefix.size()).isSpace(),
             qPrintable(question));
    QVERIFY2(question.endsWith(ending), qPrintable(question));
}

void ContentTest::part1QuestionLength_data()
{
    QTest::addColumn<QString>("question");
    for (int n = 1; n <= Part1Questions.last; ++n) {
        QTest::addRow("step %d", n) << text(Part1Questions.at(n));
    }
}

void ContentTest::part1QuestionLength()
{
    QFETCH(QString, question);
    QVERIFY2(question.size() >= 112 && question.size() <= 155,
             qPrintable(QStringLiteral("%1 characters: %2").arg(question.size()).arg(question)));
}

void ContentTest::part1AnchorsDiffer_data()
{
    QTest::addColumn<int>("entry");
    for (int n = Part1Anchors.first; n <= Part1Anchors.last; ++n) {
        QTest::addRow("entry %d", n) << n;
    }
}

// Each end of a part-1 scale must say something different, or the respondent cannot tell
// which end is which (entry 7 once had the same caption at both ends).
void ContentTest::part1AnchorsDiffer()
{
    QFETCH(int, entry);
    const Anchors& a = Part1Anchors.at(entry);
    const QString low = text(a.low).trimmed();
    const QString middle = text(a.middle).trimmed();
    const QString high = text(a.high).trimmed();

    QVERIFY(!low.isEmpty() && !middle.isEmpty() && !high.isEmpty());
    QVERIFY2(low != high, qPrintable(low));
    QVERIFY2(low != middle && middle != high, qPrintable(middle));
}

void ContentTest::jobDescriptions_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("other");
    for (int n = JobPairs.first; n <= JobPairs.last; ++n) {
        const JobPair& pair = JobPairs.at(n);
        QTest::addRow("step %d, job A", n) << text(pair.a) << text(pair.b);
        QTest::addRow("step %d, job B", n) << text(pair.b) << text(pair.a);
    }
}

void ContentTest::jobDescriptions()
{
    QFETCH(QString, job);
    QFETCH(QString, other);

    QVERIFY2(job.size() >= 26 && job.size() <= 81,
             qPrintable(QStringLiteral("%1 characters: %2").arg(job.size()).arg(job)));
    QVERIFY2(job.endsWith(u'.'), qPrintable(job));
    // One sentence: no sentence end before the last full stop.
    static const QRegularExpression innerSentenceEnd(QStringLiteral("[.!?] "));
    QVERIFY2(!job.contains(innerSentenceEnd), qPrintable(job));
    QVERIFY(job != other);
}

void ContentTest::captionLayout_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("breakBySize");

    const QStringList anchors = anchorTexts();
    static const char* const ends[] = {"low", "middle", "high"};
    for (int i = 0; i < anchors.size(); ++i) {
        QTest::addRow("part 1 entry %d, %s", i / 3, ends[i % 3]) << anchors[i] << true;
    }
    for (int k = 1; k <= SatisfactionLabels.last; ++k) {
        QTest::addRow("satisfaction %d", k) << text(SatisfactionLabels.at(k)) << true;
    }
    for (int k = 1; k <= PreferenceLabels.last; ++k) {
        QTest::addRow("preference %d", k) << text(PreferenceLabels.at(k)) << false;
    }
    const QStringList options = optionTexts();
    for (int i = 0; i < options.size(); ++i) {
        QTest::addRow("part 4 step %d, option %d", Part4Options.first + i / 3, i % 3 + 1)
            << options[i] << false;
    }
}

// A caption of one or two lines starts with CR LF so that it stands on the box's second line; a
// longer one starts at once. Whether a caption takes two lines depends on the font it is shown in:
// test_screen_text_fit lays the captions out in it. Here: one body of text, and no leading break
// where the captions are not broken by size.
void ContentTest::captionLayout()
{
    QFETCH(QString, caption);
    QFETCH(bool, breakBySize);

    const bool hasBreak = caption.startsWith(LeadingBreak);
    const QString body = hasBreak ? caption.mid(LeadingBreak.size()) : caption;
    QVERIFY(!body.trimmed().isEmpty());
    QVERIFY2(!body.contains(u'\r') && !body.contains(u'\n'), qPrintable(body));
    if (!breakBySize)
        QVERIFY2(!hasBreak, qPrintable(body));
}

// Layout codes: p a paragraph line, e an empty line, T a thank-you line (12 blanks), C a
// closing invitation (11 blanks), c a closing line starting with one blank.
void ContentTest::instructionRows()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("buttons");

    const QString enter = QStringLiteral("[Enter-Продолжение]");
    const QString enterKey = QStringLiteral("[Enter]");
    QTest::newRow("part 1") << texts(Part1Instruction) << "pppeppppepppec"
                            << QStringList{"[1-7]", "[6]", enter, enterKey};
    QTest::newRow("part 2") << texts(Part2Instruction) << "TeppepepeC"
                            << QStringList{"[1-7]", enter, enterKey};
    QTest::newRow("part 3") << texts(Part3Instruction) << "pppppepppepppc"
                            << QStringList{"[1-5]", "[3]", enter, enterKey};
    QTest::newRow("part 4") << texts(Part4Instruction) << "TeppepepeC"
                            << QStringList{"[1-3]", enter, enterKey};
    QTest::newRow("personal data")
        << texts(PersonalDataInstruction) << "TepppepppeppeC" << QStringList{enter, enterKey};
}

void ContentTest::instructionLayout_data()
{
    instructionRows();
}

void ContentTest::instructionLayout()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, layout);

    QCOMPARE(lines.size(), layout.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QByteArray where = QStringLiteral("line %1: \"%2\"").arg(i + 1).arg(line).toUtf8();
        QVERIFY2(line.size() <= InstructionWidth, where.constData());
        QVERIFY2(!line.endsWith(u' '), where.constData());

        const char16_t code = layout.at(i).unicode();
        if (code == u'e') {
            QVERIFY2(line.isEmpty(), where.constData());
            continue;
        }
        const int indent = code == u'T' ? 12 : code == u'C' ? 11 : code == u'c' ? 1 : 0;
        QVERIFY2(line.size() > indent, where.constData());
        QVERIFY2(line.first(indent).count(u' ') == indent && !line.at(indent).isSpace(),
                 where.constData());

        // A word hyphenated at the line end goes on in the same paragraph.
        if (line.size() >= 2 && line.endsWith(u'-') && line.at(line.size() - 2).isLetter()) {
            QVERIFY2(i + 1 < lines.size() && layout.at(i + 1) == u'p', where.constData());
            QVERIFY2(lines[i + 1].at(0).isLower(), where.constData());
        }
    }
}

void ContentTest::instructionMentionsItsButtons_data()
{
    instructionRows();
}

// Each instruction names the buttons of its own scale; a copied instruction that kept the
// previous part's range would send the respondent to buttons that are hidden.
void ContentTest::instructionMentionsItsButtons()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, buttons);

    const QString whole = lines.join(u' ');
    for (const QString& button : buttons) {
        QVERIFY2(whole.contains(button), qPrintable(button));
    }
}

void ContentTest::scaleLabels_data()
{
    QTest::addColumn<int>("scale");
    for (int s = 0; s < ScaleCount; ++s) {
        QTest::addRow("scale %d", s + 1) << s;
    }
}

// The report prints the labels under one another: same width, ending in one column, each
// naming the top point of the scale its steps were answered on.
void ContentTest::scaleLabels()
{
    QFETCH(int, scale);
    const QString label = text(ScaleLabels[static_cast<std::size_t>(scale)]);

    QCOMPARE(label.size(), 52);
    QVERIFY2(!label.endsWith(u' '), qPrintable(label));

    int someStep = 0;
    for (int n = 1; n <= LastQuestionStep && someStep == 0; ++n) {
        if (scaleOfStep(n) == scale) {
            someStep = n;
        }
    }
    QVERIFY(someStep != 0);
    const QString range = QStringLiteral("(min 1 - max %1)").arg(pointsOfStep(someStep));
    QVERIFY2(label.endsWith(range), qPrintable(label));
}

// Every answered step but the part-3 example counts towards exactly one scale; each scale is a
// run of consecutive steps (27 aside) as long as its divisor, and the scales follow in order.
void ContentTest::scaleGroupsMatchDivisors()
{
    std::array<int, ScaleCount> counted{};
    int previous = 0;
    for (int n = 1; n <= LastQuestionStep; ++n) {
        const int scale = scaleOfStep(n);
        if (n == Parts[2].firstStep) {
            QCOMPARE(scale, -1);
            continue;
        }
        QVERIFY2(scale >= 0 && scale < ScaleCount, qPrintable(QString::number(n)));
        QVERIFY2(scale == previous || scale == previous + 1, qPrintable(QString::number(n)));
        previous = scale;
        ++counted[static_cast<std::size_t>(scale)];
    }
    QCOMPARE(previous, ScaleCount - 1);
    for (int s = 0; s < ScaleCount; ++s) {
        QCOMPARE(counted[static_cast<std::size_t>(s)], Scales[static_cast<std::size_t>(s)].items());
    }
    // Scale 5 is part 2 and scale 6 part 3: step 27 lies between them.
    QCOMPARE(scaleOfStep(Parts[2].firstStep - 1), 4);
    QCOMPARE(scaleOfStep(Parts[2].firstStep + 1), 5);
}

void ContentTest::stepsOutsideScales_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("part 1 example") << 0;
    QTest::newRow("part 3 example") << Parts[2].firstStep;
    QTest::newRow("personal data") << PersonalDataStep;
    QTest::newRow("finish") << FinishStep;
    QTest::newRow("negative") << -1;
}

void ContentTest::stepsOutsideScales()
{
    QFETCH(int, step);
    QCOMPARE(scaleOfStep(step), -1);
}

void ContentTest::encodableInCp1251_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::newRow("Part1Questions") << texts(Part1Questions);
    QTest::newRow("Part1Anchors") << anchorTexts();
    QTest::newRow("Part2Questions") << texts(Part2Questions);
    QTest::newRow("SatisfactionLabels") << texts(SatisfactionLabels);
    QTest::newRow("JobPairs") << jobTexts();
    QTest::newRow("PreferenceLabels") << texts(PreferenceLabels);
    QTest::newRow("Part4Questions") << texts(Part4Questions);
    QTest::newRow("Part4Options") << optionTexts();
    QTest::newRow("Part1Instruction") << texts(Part1Instruction);
    QTest::newRow("Part2Instruction") << texts(Part2Instruction);
    QTest::newRow("Part3Instruction") << texts(Part3Instruction);
    QTest::newRow("Part4Instruction") << texts(Part4Instruction);
    QTest::newRow("PersonalDataInstruction") << texts(PersonalDataInstruction);
    QTest::newRow("ScaleLabels") << texts(ScaleLabels);
}

// The report is written in Windows-1251. The texts keep to its plain part (ASCII, Cyrillic with
// Ё and ё), so that nothing comes out as "?"; line breaks inside a text are CR LF.
void ContentTest::encodableInCp1251()
{
    QFETCH(QStringList, items);
    for (const QString& item : items) {
        for (int i = 0; i < item.size(); ++i) {
            const QChar c = item.at(i);
            QVERIFY2(isPlainCp1251(c), qPrintable(QStringLiteral("U+%1 in \"%2\"")
                                                      .arg(c.unicode(), 4, 16, QChar(u'0'))
                                                      .arg(item)));
        }
        QCOMPARE(item.count(u'\r'), item.count(LeadingBreak));
        QCOMPARE(item.count(u'\n'), item.count(LeadingBreak));
    }
}

QTEST_GUILESS_MAIN(ContentTest)
#include "ContentTest.moc"
