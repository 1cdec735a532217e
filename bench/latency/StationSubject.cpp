#include "StationApplication.h"
#include "Subject.h"

#include <QTemporaryDir>

namespace {

QRect areaOf(const QWidget* window, const char* name)
{
    const auto* control = window->findChild<QWidget*>(QString::fromLatin1(name));
    return control ? QRect(control->mapTo(window, QPoint(0, 0)), control->size()) : QRect();
}

// The station as the program starts it, with its settings and reports in a scratch folder.
class StationSubject final : public Subject
{
public:
    StationSubject()
        : m_station(StationApplication::Paths{m_dir.filePath(QStringLiteral("ORINMotiv.ini")),
                                              m_dir.filePath(QStringLiteral("Results")),
                                              m_dir.filePath(QStringLiteral("spare"))})
    {
        m_station.start();
    }

    QWidget* window() const override { return &m_station.mainWindow(); }

    void reachExample() override
    {
        // The About box's OK passes the sign-in (no operator configured); then the
        // respondent's identification.
        EventPath& events = m_station.events();
        events.send(StationEvent{StationEvent::AboutOk});
        events.send(StationEvent::userOrCodeTyped(QStringLiteral("17")));
        events.send(StationEvent::passwordOrNameTyped(QStringLiteral("Петров И.И.")));
        events.send(StationEvent{StationEvent::Confirm});
    }

    QRect pointArea(int point) const override
    {
        return areaOf(window(), QStringLiteral("ScaleButton%1").arg(point).toLatin1());
    }

    // The question box and the two job boxes share one band; the next item shows in it.
    QRect itemArea() const override
    {
        return areaOf(window(), "questionBox") | areaOf(window(), "jobABox") |
               areaOf(window(), "jobBBox") | areaOf(window(), "personalPanel");
    }

    QRect instructionArea() const override { return areaOf(window(), "instructionText"); }

    const char* name() const override { return "station"; }

private:
    QTemporaryDir m_dir;
    mutable StationApplication m_station;
};

} // namespace

std::unique_ptr<Subject> makeStationSubject()
{
    return std::make_unique<StationSubject>();
}
