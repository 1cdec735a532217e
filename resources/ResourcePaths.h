#pragma once

// Paths of the pictures, sounds and the font embedded in the program (library `resources`).

namespace ResourcePaths {

extern const char* const StartSound;
extern const char* const FinishSound;

extern const char* const ProgramIcon;

extern const char* const EnterGlyph;
extern const char* const EnterGlyphDisabled;
extern const char* const ExitGlyph;
extern const char* const ExitGlyphDisabled;
extern const char* const ContinueGlyph;
extern const char* const ContinueGlyphDisabled;

// Liberation Sans Narrow, the answer scale's caption face: not built in (its licence covers a
// copy beside the program), a file relative to the program's folder, where the system has none.
extern const char* const CaptionFaceFile;

} // namespace ResourcePaths
