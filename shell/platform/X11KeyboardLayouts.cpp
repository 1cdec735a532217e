#include "X11KeyboardLayouts.h"

#include "X11ErrorTrap.h"
#include "X11Properties.h"

#include <QList>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

// The XKB layout name of a station's layout.
QByteArray xkbLayoutName(KeyboardLayout layout)
{
    switch (layout) {
    case KeyboardLayout::English:
        return "us";
    case KeyboardLayout::Russian:
        return "ru";
    }
    return {};
}

// The group that holds the layout, from the keymap description the root window carries:
// rules, model, layouts ("us,ru"), variants and options, each ended by a NUL. -1 if none.
int groupOf(Display* display, const QByteArray& layout)
{
    const QByteArray names =
        X11Properties::bytes(display, DefaultRootWindow(display), "_XKB_RULES_NAMES");
    const QList<QByteArray> fields = names.split('\0');
    if (fields.size() < 3)
        return -1;
    const QList<QByteArray> layouts = fields[2].split(',');
    for (int group = 0; group < layouts.size() && group < XkbNumKbdGroups; ++group) {
        QByteArray name = layouts[group].trimmed();
        // Some setups write a variant into the layout itself: "us(intl)".
        if (const qsizetype paren = name.indexOf('('); paren >= 0)
            name.truncate(paren);
        if (name == layout)
            return group;
    }
    return -1;
}

} // namespace

void X11KeyboardLayouts::activate(KeyboardLayout layout)
{
    const int group = groupOf(m_display, xkbLayoutName(layout));
    if (group < 0)
        return;
    X11ErrorTrap trap(m_display);
    XkbLockGroup(m_display, XkbUseCoreKbd, static_cast<unsigned int>(group));
}
