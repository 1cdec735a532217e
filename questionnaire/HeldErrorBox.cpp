#include "HeldErrorBox.h"

#include "SurveyState.h"

#include <utility>

HeldErrorBox::HeldErrorBox(ErrorBox& box, const SurveyState& state) : m_box(box), m_state(state) {}

void HeldErrorBox::showError(const QString& message)
{
    pass({message, true});
}

void HeldErrorBox::showInformation(const QString& message)
{
    pass({message, false});
}

void HeldErrorBox::pass(const Message& message)
{
    // A run has started once it has its id; a run is never started twice in one station's life.
    if (!m_state.run.id.isNull())
        m_held << message;
    else
        forward(message);
}

void HeldErrorBox::forward(const Message& message)
{
    if (message.error)
        m_box.showError(message.text);
    else
        m_box.showInformation(message.text);
}

void HeldErrorBox::release()
{
    const QList<Message> held = std::exchange(m_held, {});
    for (const Message& message : held)
        forward(message);
}
