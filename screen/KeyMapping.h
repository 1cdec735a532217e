#pragma once

#include <QString>
#include <Qt>
#include <cstdint>

class QKeyEvent;

// What a key press is to the key handling of the station: the virtual-key code of the key
// itself, whatever the layout and the modifiers make of it.
struct KeyStroke
{
    int key = 0; // Qt::Key
    Qt::KeyboardModifiers modifiers;
    quint32 nativeScanCode = 0;
    quint32 nativeVirtualKey = 0;
};

// The code for the station: 13 for Enter, 27 for Esc, '0'..'9' for the digit keys of the main
// keyboard (never the keypad), and on Windows the key's own virtual-key code for every key.
// 0 for a key the station has no use for. `platform` is the Qt platform plugin's name.
std::uint16_t virtualKeyOf(const KeyStroke& stroke, const QString& platform);

// The same for a real event, on the running platform.
std::uint16_t virtualKeyOf(const QKeyEvent& event);
