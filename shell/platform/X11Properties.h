#pragma once

#include "X11Connection.h"

#include <QByteArray>
#include <vector>

// Reading window properties: a list of 32-bit items (atoms, windows) or a byte string.
// A property that is missing or of another type reads as empty.
namespace X11Properties {

// The atom of this name, or 0 when the server has never heard of it.
unsigned long existingAtom(Display* display, const char* name);

std::vector<unsigned long> longs(Display* display, unsigned long window, const char* property,
                                 unsigned long type);
QByteArray bytes(Display* display, unsigned long window, const char* property);

} // namespace X11Properties
