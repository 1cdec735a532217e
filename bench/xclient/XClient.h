#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

using BenchClock = std::chrono::steady_clock;

// The bench's own connection to the X server, apart from the program it measures. It sees
// top-level windows appear, learns through XDamage when something is drawn into a window, and
// types through XTest as a keyboard would.
class XClient final
{
public:
    struct Rect
    {
        int x = 0, y = 0, width = 0, height = 0;
        bool intersects(const Rect& other) const;
    };

    struct Event
    {
        enum class Kind
        {
            Created,
            Mapped,
            Damaged,
            Other,
        };
        Kind kind = Kind::Other;
        unsigned long window = 0;
        Rect area; // what was drawn (Damaged), or the window's geometry (Created)
        int windowWidth = 0, windowHeight = 0;
        BenchClock::time_point at;
    };

    // Null, with the reason on stderr, when the display or an extension is missing.
    static std::unique_ptr<XClient> open(const char* displayName = nullptr);
    ~XClient();

    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    // Reports windows created and mapped on the root window from now on, and watches the
    // damage of each one created.
    void watchTopLevels();
    // Reports every rectangle drawn into the window from now on.
    void watchDamage(unsigned long window);
    void forgetDamage(unsigned long window);

    // The next event, or none once the deadline has passed.
    std::optional<Event> next(BenchClock::time_point deadline);
    // Waits until the window has had no damage for `quiet`; false if it never calms by the
    // deadline.
    bool waitQuiet(std::chrono::milliseconds quiet, BenchClock::time_point deadline);
    // Drops whatever has arrived so far.
    void drain();

    // Presses and releases the key of the keysym name ("1", "Return", "Tab", "space"), with
    // the modifier's key ("Alt_L") held if one is given.
    bool tap(const std::string& key, const std::string& modifier = {});
    void focus(unsigned long window);

private:
    struct Private;
    explicit XClient(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};
