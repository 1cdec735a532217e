#include "StepMachine.h"

#include "Clock.h"
#include "FieldText.h"
#include "Platform.h"
#include "Resource.h"
#include "RunReport.h"

using namespace Resource;

const char* const StepMachine::StatusUseScale =
    "Для оценки используйте соответствующие кнопки на панели [Шкала оценок]";
const char* const StepMachine::StatusNextQuestion =
    "Для перехода к следующему вопросу нажмите кнопку [Enter-Продолжение] или клавишу [Enter] ";
const char* const StepMachine::StatusFinish = "Для завершения ответов на вопросы анкеты нажмите "
                                              "кнопку [Enter-Продолжение] или клавишу [Enter]";

StepMachine::StepMachine(SurveyState& state, ScreenModel& screen, RunReport& report,
                         const Clock& clock, SoundPlayer& sound, Pointer& pointer,
                         RunObserver& observer, Saving saving)
    : m_state(state), m_screen(screen), m_report(report), m_clock(clock), m_sound(sound),
      m_pointer(pointer), m_observer(observer), m_saving(saving)
{
}

void StepMachine::observe(RunEvent event, std::optional<qint64> atNs)
{
    // The opening is the run's time zero: the clock may have moved on since the start readings.
    const qint64 sinceStartNs =
        event.kind == RunEvent::Opened
            ? 0
            : atNs.value_or(m_clock.monotonicNs()) - m_state.run.startTicksNs;
    // To the nearest microsecond.
    event.us = (sinceStartNs + (sinceStartNs < 0 ? -500 : 500)) / 1000;
    if (event.kind == RunEvent::StepShown)
        m_shown.set(static_cast<std::size_t>(event.step));
    m_observer.observe(event, m_state.run);
}

int StepMachine::onsetDue() const
{
    const int step = m_state.step;
    const bool due = m_screen.phase == ScreenPhase::Questionnaire && 0 <= step &&
                     step < Resource::FinishStep && m_shown.test(static_cast<std::size_t>(step)) &&
                     !m_presented.test(static_cast<std::size_t>(step));
    return due ? step : -1;
}

void StepMachine::presented(int step, qint64 atNs)
{
    if (step < 0 || step >= FinishStep || !m_shown.test(static_cast<std::size_t>(step)) ||
        m_presented.test(static_cast<std::size_t>(step)))
        return;
    m_presented.set(static_cast<std::size_t>(step));
    observe({.kind = RunEvent::StepPresented, .step = step}, atNs);
}

void StepMachine::start(const QString& code, const QString& name)
{
    // A run always opens on a clean screen and an empty record, even when an earlier run of
    // this program instance was left half-way or finished.
    AnswerScale scale = m_screen.survey.scale;
    m_screen.survey = SurveyScreen();
    m_screen.survey.scale = scale;

    RunRecord& run = m_state.run;
    run = RunRecord{};
    run.id = QUuid::createUuid();
    run.code = code;
    run.name = name;
    m_shown.reset();
    m_presented.reset();
    takeStartReadings(run, m_clock);
    m_report.appendHeader(run);
    observe({.kind = RunEvent::Opened});

    SurveyScreen& s = m_screen.survey;
    m_state.step = FirstStep;
    s.questionText = text(Part1Questions.at(FirstStep));
    s.statusLine.text = text(StatusUseScale);
    s.scale.build(Part1Anchors.at(FirstStep));
    enterPart(Parts.front());
    s.questionBox.caption = text(ExampleCaption);
    m_pointer.moveMouseTo(0, 0);
    m_screen.phase = ScreenPhase::Questionnaire;
    m_screen.front = FrontPanel::Survey;
    m_screen.requestFocus(FocusTarget::AnswerBox);
    observe({.kind = RunEvent::StepShown, .step = FirstStep});
}

void StepMachine::advance(const InputMoment& input)
{
    if (m_screen.phase != ScreenPhase::Questionnaire)
        return;

    SurveyScreen& s = m_screen.survey;
    s.statusLine.text = text(StatusUseScale);
    s.scale.reset();
    const int n = ++m_state.step;
    observe({.kind = RunEvent::Continued, .step = n - 1, .input = input.device}, input.atNs);
    const Part* part = partOfStep(n);
    if (part && n == part->firstStep)
        enterPart(*part);
    else if (n == FirstStep + 1)
        // Past the worked example the questions box takes the part's own caption.
        s.questionBox.caption = text(Parts.front().caption);
    showStep(n);
}

void StepMachine::enterPart(const Part& part)
{
    SurveyScreen& s = m_screen.survey;
    s.instructionText.lines = textLines(part.instruction);
    while (s.scale.shownPoints() > part.points)
        s.scale.narrow();
    for (std::size_t i = 0; i < part.labels.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        s.scale.setCaption(k, text(part.labels[i]));
        s.scale.showCaption(k);
    }
    s.answerBox.caption = text(part.scaleCaption);
    const bool questions = part.items == ItemKind::Question;
    if (questions)
        s.questionBox.caption = text(part.caption);
    s.questionBox.visible = questions;
    s.jobABox = s.jobBBox = !questions;
}

void StepMachine::showStep(int n)
{
    SurveyScreen& s = m_screen.survey;
    if (Part1Questions.contains(n) && n > FirstStep) {
        s.questionText = text(Part1Questions.at(n));
        s.continueButton.enabled = false;
        const Anchors& a = Part1Anchors.at(n);
        s.scale.setCaption(1, text(a.low));
        s.scale.setCaption(4, text(a.middle));
        s.scale.setCaption(7, text(a.high));
    } else if (Part2Questions.contains(n)) {
        s.questionText = text(Part2Questions.at(n));
        s.continueButton.enabled = false;
    } else if (JobPairs.contains(n)) {
        s.jobAText = text(JobPairs.at(n).a);
        s.jobBText = text(JobPairs.at(n).b);
        s.continueButton.enabled = false;
    } else if (Part4Questions.contains(n)) {
        s.questionText = text(Part4Questions.at(n));
        s.continueButton.enabled = false;
        for (int k = 1; k <= 3; ++k)
            s.scale.setCaption(k, text(Part4Options.at(n).option[static_cast<std::size_t>(k - 1)]));
    } else if (n == PersonalDataStep) {
        s.statusLine.text = text(StatusFinish);
        s.continueButton.enabled = true;
        s.instructionText.lines = textLines(PersonalDataInstruction);
        s.personalPanel.visible = true;
        s.personalPanel.inFront = true;
    } else {
        finish();
        return;
    }
    observe({.kind = RunEvent::StepShown, .step = n});
}

void StepMachine::choose(const InputMoment& input)
{
    if (m_screen.phase != ScreenPhase::Questionnaire)
        return;

    SurveyScreen& s = m_screen.survey;
    s.continueButton.enabled = true;
    s.scale.highlight();
    const int step = m_state.step;
    const int point = s.scale.pressedPoint();
    if (1 <= step && step <= LastQuestionStep)
        m_state.run.answers[static_cast<std::size_t>(step)] = point;
    s.statusLine.text = text(StatusNextQuestion);
    if (FirstStep <= step && step <= LastQuestionStep && point > 0)
        observe(
            {.kind = RunEvent::PointChosen, .step = step, .point = point, .input = input.device},
            input.atNs);
}

bool StepMachine::setPersonalChoice(int choice, int item)
{
    if (choice < 0 || choice >= static_cast<int>(PersonalChoices.size()))
        return false;
    const PersonalChoice& c = PersonalChoices[static_cast<std::size_t>(choice)];
    // -1 passes, as it stands for no item chosen.
    if (item < -1 || item >= static_cast<int>(c.items.size()))
        return false;
    // The table entry holds a pointer to member, which selects the field of personal to write.
    int& value = m_screen.survey.personal.*c.value;
    // Setting the same item again returns true but sends no event.
    if (value != item) {
        value = item;
        if (m_screen.phase == ScreenPhase::Questionnaire)
            observe({.kind = RunEvent::PersonalChosen, .field = choice, .item = item});
    }
    return true;
}

bool StepMachine::setPersonalText(int field, const QString& text)
{
    if (field < 0 || field >= static_cast<int>(PersonalTexts.size()))
        return false;
    const auto index = static_cast<std::size_t>(field);
    QString& value = m_screen.survey.personal.*PersonalTexts[index];
    // Wherever the cursor stood in the untouched "Text" (a click puts it at the end), what the
    // respondent types takes the placeholder's place.
    bool& edited = m_screen.survey.personalEdited[index];
    const QString typed = edited ? text : FieldText::inserted(value, text);
    edited = true;
    if (value != typed) {
        value = typed;
        if (m_screen.phase == ScreenPhase::Questionnaire)
            observe({.kind = RunEvent::PersonalTyped, .field = field, .text = typed});
    }
    return true;
}

void StepMachine::finish()
{
    SurveyScreen& s = m_screen.survey;
    RunRecord& run = m_state.run;
    m_sound.play(Sound::ID_FINISH);
    s.jobABox = s.jobBBox = false;
    s.personalPanel.visible = false;
    m_report.computeScaleScores(run);
    m_screen.phase = ScreenPhase::Finished;
    m_pointer.moveMouseTo(0, 0);
    takeEndReadings(run, m_clock);
    m_report.appendTimes(run);
    s.questionBox.visible = false;
    s.answerBox.visible = false;
    s.continueButton.visible = false;
    s.statusLine.visible = false;
    s.instructionText = InstructionState{};
    s.instructionText.pointSize = ThankYouPointSize;
    s.instructionText.bold = true;
    s.instructionText.colour = TextColour::Blue;
    s.instructionText.centred = true;
    s.instructionText.lines = textLines(ThankYouLines);
    run.personal = s.personal;
    m_report.appendBody(run);
    m_reportDue = true;
    if (m_saving == Saving::AtOnce)
        saveReport();
}

void StepMachine::saveReport()
{
    if (!m_reportDue)
        return;
    m_reportDue = false;
    const QString saved = m_report.writeReport(m_state.run);
    observe({.kind = RunEvent::Finished, .text = saved});
}
