#pragma once

#include "ErrorBox.h"

#include <QStringList>

// Keeps the texts that the error box would show, full stop included.
class RecordingErrorBox final : public ErrorBox
{
public:
    void showError(const QString& message) override { errors << errorBoxText(message); }
    void showInformation(const QString& message) override { information << errorBoxText(message); }

    QStringList errors;
    QStringList information;
};
