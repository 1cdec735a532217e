#pragma once

#include "StationKey.h"

#include <QString>
#include <Qt>
#include <optional>

class QKeyEvent;

// A key press as Qt reports it, with the system's own codes of the key.
struct KeyStroke
{
    int key = 0; // Qt::Key
    Qt::KeyboardModifiers modifiers;
    quint32 nativeScanCode = 0;
    quint32 nativeVirtualKey = 0;
};

// The station's key: Enter, Esc, or a digit key of the main keyboard (never the keypad), read
// from the key itself, whatever the layout and the modifiers make of it; nothing for a key the
// station has no use for. `platform` is the Qt platform plugin's name.
std::optional<StationKey> stationKeyOf(const KeyStroke& stroke, const QString& platform);

// The same for a real event, on the running platform.
std::optional<StationKey> stationKeyOf(const QKeyEvent& event);
