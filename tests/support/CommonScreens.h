#pragma once

#include <QList>
#include <QSize>
#include <QString>

// The screens the station must fit whole, at their desktops' usual scale factors, and the client
// area a maximised window gets on them, in the logical pixels the program sees.
namespace CommonScreens {

struct Screen
{
    QSize pixels;
    int percent; // the desktop's scale factor
};

inline const QList<Screen> All{
    {{800, 600}, 100},   {{1024, 768}, 100},  {{1280, 1024}, 100}, {{1366, 768}, 100},
    {{1920, 1080}, 100}, {{1920, 1080}, 125}, {{1920, 1080}, 150}, {{2560, 1440}, 200},
};

// "1920x1080 at 150 %".
inline QString nameOf(const Screen& screen)
{
    return QStringLiteral("%1x%2 at %3 %")
        .arg(screen.pixels.width())
        .arg(screen.pixels.height())
        .arg(screen.percent);
}

// A maximised window under a title bar, with Windows' taskbar strip still kept below it (hiding
// the taskbar does not give its strip back): the least a desktop leaves. Logical pixels.
inline constexpr int TitleBar = 31;
inline constexpr int TaskbarStrip = 40;

struct Area
{
    QString name;
    QSize size;
};

// The whole screen (full screen, or no window manager) and the least a desktop leaves.
inline QList<Area> areas(const Screen& screen)
{
    const QSize logical = screen.pixels * 100 / screen.percent;
    const QString name = nameOf(screen);
    return {{name + QStringLiteral(", full screen"), logical},
            {name + QStringLiteral(", under a title, above a taskbar"),
             logical - QSize(0, TitleBar + TaskbarStrip)}};
}

} // namespace CommonScreens
