#pragma once

// Where the sign-in panel's controls stand, in design pixels, as SurveyLayout.h has the survey
// panel's.

#include <QRect>
#include <QSize>

namespace SignInLayout {

inline constexpr QRect UserBox{303, 208, 338, 73};
inline constexpr QRect PasswordBox{303, 296, 338, 73};
// A field inside its box.
inline constexpr QRect Field{16, 28, 305, 28};
// Between the fields and the buttons, across both.
inline constexpr QRect Notice{200, 374, 544, 24};
inline constexpr QRect EnterButton{272, 408, 145, 33};
inline constexpr QRect ExitButton{528, 408, 145, 33};
inline constexpr QSize ButtonGlyph{18, 18};

} // namespace SignInLayout
