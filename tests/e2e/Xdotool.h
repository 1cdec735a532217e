#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

// Real input for the station: every key press and mouse click goes through xdotool (XTEST) into
// the test's X server, exactly as a keyboard and a mouse would deliver it. Each call returns
// false when xdotool fails, and says why in the test log.
class Xdotool final
{
public:
    using Window = unsigned long;

    explicit Xdotool(QByteArray displayName) : m_display(std::move(displayName)) {}

    static bool isInstalled();

    // Key names as xdotool takes them: "Return", "shift+5", "alt+space".
    bool key(const QStringList& keys);
    bool type(const QString& text);
    // button 1 is the left one, 3 the right one; `count` clicks in a row make a double click.
    bool click(QPoint at, int button = 1, int count = 1);

    // Mapped windows whose title matches the regular expression.
    QList<Window> visibleWindows(const QString& titlePattern);
    // In root coordinates; without a window manager that is the client area itself.
    QRect geometry(Window window);
    Window focusedWindow();
    QPoint pointer();

private:
    enum class OnFailure
    {
        Warn,
        Quiet
    };
    bool run(const QStringList& arguments, QByteArray* output = nullptr,
             OnFailure onFailure = OnFailure::Warn);

    QByteArray m_display;
};
