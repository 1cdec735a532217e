#pragma once

#include "ErrorBox.h"

#include <QList>

struct SurveyState;

// The error box of what a run's files report (its journal, its report, its response times): from
// the moment a run starts, on the example, the questions and the thank-you screen, where only the
// respondent looks, a message is held instead of covering the screen; release() tells them all,
// in their order, when the operator is back (the window closing). Before a run every message
// goes straight on.
class HeldErrorBox final : public ErrorBox
{
public:
    HeldErrorBox(ErrorBox& box, const SurveyState& state);

    void showError(const QString& message) override;
    void showInformation(const QString& message) override;

    void release();
    bool holds() const { return !m_held.isEmpty(); }

private:
    struct Message
    {
        QString text;
        bool error = false;
    };
    void pass(const Message& message);
    void forward(const Message& message);

    ErrorBox& m_box;
    const SurveyState& m_state;
    QList<Message> m_held;
};
