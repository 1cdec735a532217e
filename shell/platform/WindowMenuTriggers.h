#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// The ways into the window menu that the station gives itself on every desktop, beside the ones
// the platform has (Alt+Space on Windows): a right click on the window's background opens it at
// the pointer; the Menu key and Shift+F10, which window managers leave to the program, open it
// at the window's top-left corner. `open` is handed the point, in screen coordinates.
class WindowMenuTriggers final : public QObject
{
    Q_OBJECT

public:
    using Open = std::function<void(const QPoint& at)>;

    WindowMenuTriggers(QWidget* window, Open open);
    ~WindowMenuTriggers() override;

    // The window's top-left corner, where a menu opened by a key stands.
    QPoint corner() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isBackground(QWidget* widget) const;

    QPointer<QWidget> m_window;
    Open m_open;
};
