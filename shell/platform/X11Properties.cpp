#include "X11Properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <memory>

namespace X11Properties {

namespace {

struct XFreeDeleter
{
    void operator()(unsigned char* data) const { XFree(data); }
};
using PropertyData = std::unique_ptr<unsigned char, XFreeDeleter>;

// The whole property if it has the wanted type and format; null otherwise.
PropertyData read(Display* display, Window window, const char* property, Atom type, int format,
                  unsigned long& items)
{
    items = 0;
    const Atom name = existingAtom(display, property);
    if (name == None)
        return nullptr;
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long after = 0;
    unsigned char* raw = nullptr;
    // The length is counted in 32-bit units: this much covers any property met in practice.
    const int status = XGetWindowProperty(display, window, name, 0, 1L << 16, False, type,
                                          &actualType, &actualFormat, &items, &after, &raw);
    PropertyData data(raw);
    if (status != Success || actualType != type || actualFormat != format || !data) {
        items = 0;
        return nullptr;
    }
    return data;
}

} // namespace

unsigned long existingAtom(Display* display, const char* name)
{
    return XInternAtom(display, name, True);
}

std::vector<unsigned long> longs(Display* display, unsigned long window, const char* property,
                                 unsigned long type)
{
    unsigned long items = 0;
    const PropertyData data = read(display, window, property, type, 32, items);
    if (!data)
        return {};
    // Xlib hands 32-bit items as an array of longs.
    const auto* values = reinterpret_cast<const unsigned long*>(data.get());
    return std::vector<unsigned long>(values, values + items);
}

QByteArray bytes(Display* display, unsigned long window, const char* property)
{
    unsigned long items = 0;
    const PropertyData data = read(display, window, property, XA_STRING, 8, items);
    if (!data)
        return {};
    return QByteArray(reinterpret_cast<const char*>(data.get()), static_cast<qsizetype>(items));
}

} // namespace X11Properties
