#pragma once

// The few colours that the step machine gives to texts; the view maps them to its palette.
enum class TextColour
{
    Black, // clBlack
    Red,   // clRed: the numeral of the chosen point
    Blue,  // clBlue: the thank-you text
};
