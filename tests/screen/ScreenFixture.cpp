#include "ScreenFixture.h"

#include "AnswerScaleView.h"
#include "Report.h"
#include "ReportStore.h"
#include "SystemFileSystem.h"

#include <QPushButton>
#include <QTest>

ScreenFixture::ScreenFixture(const QString& resultsFolder, StepMachine::Saving saving)
    : store(resultsFolder.isEmpty()
                ? nullptr
                : std::make_unique<ReportStore>(resultsFolder, resultsFolder, systemFileSystem())),
      report(store ? std::make_unique<Report>(clock, RegionalFormats(), *store, errors) : nullptr),
      form(std::make_unique<MainWindow>()),
      core(std::make_unique<StationCore>(
          StationPorts{report ? static_cast<RunReport&>(*report) : recording, clock,
                       platform.platform(), credentials, errors, nullptr, saving})),
      events(std::make_unique<EventPath>(*form, *core)), model(core->screen), state(core->state)
{
}

ScreenFixture::~ScreenFixture() = default;

void ScreenFixture::show()
{
    form->start();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void ScreenFixture::confirmAbout()
{
    send(StationEvent{StationEvent::AboutOk});
}

void ScreenFixture::send(const StationEvent& event)
{
    events->send(event);
}

void ScreenFixture::startRun(const QString& code, const QString& name)
{
    show();
    confirmAbout();
    typeInto(control("userOrCode"), code);
    typeInto(control("passwordOrName"), name);
    pressKey(Qt::Key_Return);
}

QPushButton* ScreenFixture::scaleButton(int point) const
{
    return form->answerScale().pointButton(point);
}

void ScreenFixture::clickPoint(int point)
{
    QTest::mouseClick(scaleButton(point), Qt::LeftButton);
}

void ScreenFixture::clickContinue()
{
    QTest::mouseClick(control<QPushButton>("continueButton"), Qt::LeftButton);
}

void ScreenFixture::goToStep(int step)
{
    while (state.step < step && model.phase == ScreenPhase::Questionnaire) {
        if (state.step <= 36)
            clickPoint(1 + state.step % model.survey.scale.shownPoints());
        clickContinue();
    }
}

void ScreenFixture::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(form->windowHandle(), key, modifiers);
}

void ScreenFixture::typeInto(QWidget* control, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
