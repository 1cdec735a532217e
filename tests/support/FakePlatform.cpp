#include "FakePlatform.h"

void FakePlatform::play(Sound sound)
{
    calls << (sound == Sound::ID_START ? QStringLiteral("sound ID_START")
                                       : QStringLiteral("sound ID_FINISH"));
}

void FakePlatform::activate(const QString& layoutId)
{
    calls << QStringLiteral("layout ") + layoutId;
}

void FakePlatform::MoveMouseTo(std::uint16_t x, std::uint16_t y)
{
    calls << QStringLiteral("pointer %1 %2").arg(x).arg(y);
}

void FakePlatform::appendItem(const QString& text, int command)
{
    calls << QStringLiteral("menu %1 %2").arg(text).arg(command);
}
