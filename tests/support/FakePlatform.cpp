#include "FakePlatform.h"

void FakePlatform::play(Sound sound)
{
    // There is no default case: a value outside these three would leave no line.
    switch (sound) {
    case Sound::ID_START:
        calls << QStringLiteral("sound ID_START");
        break;
    case Sound::ID_FINISH:
        calls << QStringLiteral("sound ID_FINISH");
        break;
    case Sound::Beep:
        calls << QStringLiteral("sound Beep");
        break;
    }
}

void FakePlatform::activate(KeyboardLayout layout)
{
    calls << (layout == KeyboardLayout::English ? QStringLiteral("layout English")
                                                : QStringLiteral("layout Russian"));
}

void FakePlatform::moveMouseTo(std::uint16_t x, std::uint16_t y)
{
    calls << QStringLiteral("pointer %1 %2").arg(x).arg(y);
}

void FakePlatform::appendItem(const QString& text, int command)
{
    calls << QStringLiteral("menu %1 %2").arg(text).arg(command);
}
