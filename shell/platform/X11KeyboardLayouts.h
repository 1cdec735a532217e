#pragma once

#include "Platform.h"
#include "X11Connection.h"

#include <QByteArray>
#include <optional>

class HiddenPanels;

// Keyboard layouts on X: the layout is one of the groups of the XKB keymap, and activating it
// locks that group. Where the keymap lacks the layout (a desktop with `us` alone), a group of it
// is added for the station's life. What the station found (the keymap's rules, model, layouts,
// variants and options, and the group locked) is kept in `kept` the first time it changes
// anything, and given back at its end: by giveBack(), else by the guardian.
class X11KeyboardLayouts final : public KeyboardLayouts
{
public:
    X11KeyboardLayouts(Display* display, HiddenPanels& kept) : m_display(display), m_kept(kept) {}

    void activate(KeyboardLayout layout) override;
    void giveBack() override;

    // The keymap and group as found, in one word of the record (hex), and back.
    struct Found
    {
        QByteArray rules;
        QByteArray model;
        QByteArray layout;
        QByteArray variant;
        QByteArray options;
        int group = 0;

        QByteArray word() const;
        static std::optional<Found> fromWord(const QByteArray& word);
    };

    // Builds the keymap of `found` again where it differs from the server's, and locks its group.
    static void restore(Display* display, const Found& found);

private:
    Display* m_display;
    HiddenPanels& m_kept;
    std::optional<Found> m_found;
};
