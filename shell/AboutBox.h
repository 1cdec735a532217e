#pragma once

#include "InstallationSettings.h"

#include <QDialog>

class DesignScale;
class QPushButton;

// The About box: names the program and is the way into the sign-in. It is an ordinary
// non-modal window; OK reports okClicked(), its close box closedByUser(), Esc
// escapePressed(); what they do is the station's to decide.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit AboutBox(const AboutTexts& texts, QWidget* parent = nullptr);

    // Shows or hides the box as the screen model says.
    void render(bool visible);

signals:
    void okClicked();
    void closedByUser();
    void escapePressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void okPressed();
    void centre();

    DesignScale* m_design = nullptr;
    QPushButton* m_ok = nullptr;
};
