#include "ResourcePaths.h"

namespace ResourcePaths {

const char* const StartSound = ":/sounds/ID_START.wav";
const char* const FinishSound = ":/sounds/ID_FINISH.wav";
const char* const ProgramIcon = ":/icons/program.png";
const char* const EnterGlyph = ":/glyphs/enter.png";
const char* const EnterGlyphDisabled = ":/glyphs/enter-disabled.png";
const char* const ExitGlyph = ":/glyphs/exit.png";
const char* const ExitGlyphDisabled = ":/glyphs/exit-disabled.png";
const char* const ContinueGlyph = ":/glyphs/continue.png";
const char* const ContinueGlyphDisabled = ":/glyphs/continue-disabled.png";
const char* const CaptionFaceFile = "fonts/LiberationSansNarrow-Regular.ttf";

} // namespace ResourcePaths
