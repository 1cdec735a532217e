#pragma once

#include <QObject>

class QWidget;

// Keeps the station's main window maximised: a title with the window menu and the close button
// only, on Windows a thin border that cannot be dragged to another size, and whenever the window
// is restored, resized or minimised all the same (a window manager's keys, a double click on
// the title, the window menu), it is maximised again at once. So nothing of the questionnaire is
// cut off, and the window cannot get lost while the taskbar is hidden. Where a desktop's panel
// could not be hidden, the window is kept in full screen the same way, which covers the panel.
class MaximisedWindow final : public QObject
{
    Q_OBJECT

public:
    // Before the window's native window exists: its flags are set here.
    explicit MaximisedWindow(QWidget* window);

    // Shows the window maximised over the whole available area, or in full screen over the whole
    // screen.
    void show(bool fullScreen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keep();

    QWidget* m_window;
    Qt::WindowState m_kept = Qt::WindowMaximized;
    bool m_keepScheduled = false;
};
