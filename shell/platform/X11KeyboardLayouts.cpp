#include "X11KeyboardLayouts.h"

#include "HiddenPanels.h"
#include "X11ErrorTrap.h"

#include <QList>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XKBrules.h>
#include <cstdlib>

namespace {

// Where the keymaps' rules files are (xkeyboard-config's folder).
constexpr const char* RulesFolder = "/usr/share/X11/xkb/rules/";
constexpr char FieldSeparator = '\n';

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

int lockedGroup(Display* display)
{
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    return state.locked_group;
}

// The keymap description the root window carries (_XKB_RULES_NAMES), with the group locked.
std::optional<X11KeyboardLayouts::Found> current(Display* display)
{
    char* rules = nullptr;
    XkbRF_VarDefsRec names{};
    if (!XkbRF_GetNamesProp(display, &rules, &names))
        return std::nullopt;
    const auto take = [](char* text) {
        QByteArray value(text ? text : "");
        std::free(text);
        return value;
    };
    X11KeyboardLayouts::Found found{take(rules),         take(names.model),   take(names.layout),
                                    take(names.variant), take(names.options), lockedGroup(display)};
    if (found.rules.isEmpty() || found.layout.isEmpty())
        return std::nullopt;
    return found;
}

// The group that holds the layout in the keymap's layouts ("us,ru"); -1 if none.
int groupOf(const QByteArray& layouts, const QByteArray& layout)
{
    const QList<QByteArray> names = layouts.split(',');
    for (int group = 0; group < names.size() && group < XkbNumKbdGroups; ++group) {
        QByteArray name = names[group].trimmed();
        // Some setups write a variant into the layout itself: "us(intl)".
        if (const qsizetype paren = name.indexOf('('); paren >= 0)
            name.truncate(paren);
        if (name == layout)
            return group;
    }
    return -1;
}

char* orNull(QByteArray& text)
{
    return text.isEmpty() ? nullptr : text.data();
}

// Has the server build the keymap of these names (as the rules file turns them into
// components) and says so on the root window, as a keyboard setup tool does.
bool loadKeymap(Display* display, X11KeyboardLayouts::Found names)
{
    if (names.rules.contains('/') || names.rules.contains(".."))
        return false;
    QByteArray path = QByteArray(RulesFolder) + names.rules;
    char locale[] = "C";
    XkbRF_RulesPtr rules = XkbRF_Load(path.data(), locale, True, True);
    if (!rules)
        return false;
    XkbRF_VarDefsRec defs{};
    defs.model = orNull(names.model);
    defs.layout = orNull(names.layout);
    defs.variant = orNull(names.variant);
    defs.options = orNull(names.options);
    XkbComponentNamesRec components{};
    const bool resolved = XkbRF_GetComponents(rules, &defs, &components);
    XkbDescPtr keymap = nullptr;
    if (resolved)
        keymap = XkbGetKeyboardByName(display, XkbUseCoreKbd, &components, XkbGBN_AllComponentsMask,
                                      XkbGBN_AllComponentsMask & ~XkbGBN_GeometryMask, True);
    for (char* part : {components.keymap, components.keycodes, components.types, components.compat,
                       components.symbols, components.geometry})
        std::free(part);
    XkbRF_Free(rules, True);
    if (!keymap)
        return false;
    XkbFreeKeyboard(keymap, XkbAllComponentsMask, True);
    XkbRF_SetNamesProp(display, names.rules.data(), &defs);
    return true;
}

} // namespace

QByteArray X11KeyboardLayouts::Found::word() const
{
    const QByteArray fields = QByteArray::number(group) + FieldSeparator + rules + FieldSeparator +
                              model + FieldSeparator + layout + FieldSeparator + variant +
                              FieldSeparator + options;
    return fields.toHex();
}

std::optional<X11KeyboardLayouts::Found> X11KeyboardLayouts::Found::fromWord(const QByteArray& word)
{
    const QByteArray text = QByteArray::fromHex(word);
    if (text.toHex() != word.toLower())
        return std::nullopt; // not hex
    const QList<QByteArray> fields = text.split(FieldSeparator);
    bool ok = false;
    const int group = fields.value(0).toInt(&ok);
    if (fields.size() != 6 || !ok || group < 0 || group >= XkbNumKbdGroups || fields[1].isEmpty() ||
        fields[3].isEmpty())
        return std::nullopt;
    return Found{fields[1], fields[2], fields[3], fields[4], fields[5], group};
}

void X11KeyboardLayouts::restore(Display* display, const Found& found)
{
    X11ErrorTrap trap(display);
    const std::optional<Found> now = current(display);
    if (!now || now->rules != found.rules || now->model != found.model ||
        now->layout != found.layout || now->variant != found.variant ||
        now->options != found.options)
        loadKeymap(display, found);
    XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned int>(found.group));
    XSync(display, False);
}

void X11KeyboardLayouts::activate(KeyboardLayout wanted)
{
    const QByteArray layout = xkbLayoutName(wanted);
    X11ErrorTrap trap(m_display);
    std::optional<Found> now = current(m_display);
    if (!now)
        return;
    // Kept before anything changes; an earlier station's record, if it left one, holds what it
    // found, which is what is given back.
    if (!m_found) {
        m_found = Found::fromWord(m_kept.leftKeyboard());
        if (!m_found)
            m_found = now;
        m_kept.noteKeyboard(m_found->word());
    }
    int group = groupOf(now->layout, layout);
    if (group < 0) {
        // A group of its own for the station's life, after those of the desktop.
        const int groups = int(now->layout.count(',')) + 1;
        if (groups >= XkbNumKbdGroups)
            return;
        Found added = *now;
        added.layout += ',' + layout;
        if (!added.variant.isEmpty() || now->variant.count(',') > 0)
            added.variant += ',';
        if (!loadKeymap(m_display, added))
            return;
        group = groups;
    }
    XkbLockGroup(m_display, XkbUseCoreKbd, static_cast<unsigned int>(group));
    XSync(m_display, False);
}

void X11KeyboardLayouts::giveBack()
{
    if (!m_found)
        return;
    restore(m_display, *m_found);
    m_found.reset();
    m_kept.noteKeyboard({});
}
