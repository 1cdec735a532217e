#include "JournalReplay.h"

#include "JournalLines.h"
#include "Resource.h"
#include "ScreenModel.h"

JournalReplay JournalReplay::read(const QByteArray& bytes)
{
    JournalReplay replay;
    RunRecord& run = replay.run;
    // The panel's texts until the respondent types: as the screen starts them.
    const PersonalData panel = SurveyScreen().personal;
    qsizetype start = 0;
    int lineNo = 0;
    while (start < bytes.size()) {
        ++lineNo;
        const qsizetype end = bytes.indexOf('\n', start);
        RunRecord opening;
        const std::optional<RunEvent> event =
            end < 0
                ? std::nullopt
                : JournalLines::parse(QString::fromUtf8(bytes.sliced(start, end - start)), opening);
        // The run opens once, first, and nothing follows its finish.
        if (!event || (event->kind == RunEvent::Opened) == replay.opened || replay.finished) {
            replay.damagedLine = lineNo;
            break;
        }
        if (event->kind == RunEvent::Opened) {
            replay.opened = true;
            run.id = opening.id;
            run.code = opening.code;
            run.name = opening.name;
            run.date = opening.date;
            run.startTime = opening.startTime;
            run.id = opening.id;
        }
        start = end + 1;
        replay.events << *event;
        switch (event->kind) {
        case RunEvent::StepShown:
            replay.lastStep = event->step;
            if (event->step == Resource::PersonalDataStep)
                run.personal = panel;
            break;
        case RunEvent::PointChosen:
            if (1 <= event->step && event->step <= Resource::LastQuestionStep &&
                event->point <= Resource::pointsOfStep(event->step))
                run.answers[static_cast<std::size_t>(event->step)] = event->point;
            break;
        case RunEvent::PersonalChosen:
            run.personal.*PersonalChoices[static_cast<std::size_t>(event->field)].value =
                event->item;
            break;
        case RunEvent::PersonalTyped:
            run.personal.*PersonalTexts[static_cast<std::size_t>(event->field)] = event->text;
            break;
        case RunEvent::Finished:
            replay.finished = true;
            replay.reportPath = event->text;
            break;
        case RunEvent::Opened:
        case RunEvent::StepPresented:
        case RunEvent::Continued:
            break;
        }
        run.durationMs = event->us / 1000;
    }
    run.endTime = run.startTime.addMSecs(static_cast<int>(run.durationMs % (24 * 3600 * 1000)));
    return replay;
}

QString JournalReplay::interruption() const
{
    int answered = 0;
    for (int step = 1; step <= Resource::LastQuestionStep; ++step)
        answered += run.answers[static_cast<std::size_t>(step)] > 0 ? 1 : 0;
    const QString count =
        QStringLiteral("; ответов дано: %1 из %2").arg(answered).arg(Resource::LastQuestionStep);
    // Continue on the personal data is the respondent's last action, so from there on only the
    // saving of the report was left.
    const bool ended = std::any_of(events.cbegin(), events.cend(), [](const RunEvent& event) {
        return event.kind == RunEvent::Continued && event.step == Resource::PersonalDataStep;
    });
    if (ended)
        return QStringLiteral("прохождение закончено, но отчёт не был сохранён") + count;
    // Whether the step on screen has a point chosen that Continue did not take.
    bool pending = false;
    // The last of the two kinds of event decides: a point chosen and then another leaves it
    // pending, a Continue after them clears it.
    for (const RunEvent& event : events) {
        if (event.step == lastStep && event.kind == RunEvent::PointChosen)
            pending = true;
        if (event.step == lastStep && event.kind == RunEvent::Continued)
            pending = false;
    }
    QString where;
    if (lastStep == Resource::PersonalDataStep) {
        where = QStringLiteral("на личных данных");
    } else if (const Resource::Part* part = Resource::partOfStep(lastStep)) {
        const int partNo = Resource::partNumber(*part);
        // The first example stands before the numbered questions, so it is named by its part
        // alone; the one that opens a job-pair part has a question number as well.
        if (lastStep == Resource::FirstStep)
            where = QStringLiteral("на примере части 1");
        else if (part->items == Resource::ItemKind::JobPair && lastStep == part->firstStep)
            where = QStringLiteral("на примере части %1 (вопрос %2)").arg(partNo).arg(lastStep);
        else
            where = QStringLiteral("на вопросе %1 (часть %2)").arg(lastStep).arg(partNo);
        if (pending)
            where += QStringLiteral(", балл выбран, но не подтверждён");
    } else {
        where = QStringLiteral("в самом начале");
    }
    return where + count;
}
