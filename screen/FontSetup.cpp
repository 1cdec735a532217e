#include "FontSetup.h"

#include "ResourcePaths.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QStringList>
#include <mutex>

namespace FontSetup {

void installFontSubstitutes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The captions' narrow face: the system's (Linux), else the copy beside the program.
        if (!QFontDatabase::hasFamily(QString::fromLatin1(CaptionFace))) {
            QFontDatabase::addApplicationFont(QCoreApplication::applicationDirPath() + u'/' +
                                              QString::fromLatin1(ResourcePaths::CaptionFaceFile));
        }
        // Liberation is metric-compatible with the three core families; DejaVu backs every
        // family up so that Cyrillic text never falls back to boxes.
        const QString dejaVu = QStringLiteral("DejaVu Sans");
        QFont::insertSubstitutions(QString::fromLatin1(Arial),
                                   {QStringLiteral("Liberation Sans"), dejaVu});
        QFont::insertSubstitutions(
            QString::fromLatin1(TimesNewRoman),
            {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
        QFont::insertSubstitutions(
            QString::fromLatin1(CourierNew),
            {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
        // The form's two bitmap faces: their TrueType successor on Windows (the bitmap fonts
        // themselves may not be offered), else the sans serif closest to them in width.
        for (const char* bitmapFace : {MsSansSerif, System}) {
            QFont::insertSubstitutions(QString::fromLatin1(bitmapFace),
                                       {QStringLiteral("Microsoft Sans Serif"),
                                        QStringLiteral("Liberation Sans"), dejaVu});
        }
    });
}

} // namespace FontSetup
