#pragma once

// Where the About box's controls stand, in pixels of its design; the box shows them at its main
// window's scale.

#include <QRect>
#include <QSize>

namespace AboutLayout {

inline constexpr QSize Box{298, 225};
inline constexpr QRect Panel{8, 8, 281, 185};
inline constexpr QRect OkButton{111, 196, 75, 25};
// Inside the panel.
inline constexpr QRect Icon{12, 8, 32, 32};
inline constexpr QRect Title{72, 10, 169, 15};
inline constexpr QRect Study{69, 26, 187, 39};
inline constexpr QRect Author{16, 70, 250, 40};
inline constexpr QRect Separator{5, 120, 271, 2};
inline constexpr QRect Contact{16, 128, 250, 16};
inline constexpr QRect Web{16, 147, 250, 16};
inline constexpr QRect Mail{8, 164, 250, 16};

} // namespace AboutLayout
