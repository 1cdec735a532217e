#pragma once

#include <string>

// The terminal a program runs in, where systems differ.
namespace Console {

// Standard output takes bytes as they are and shows UTF-8, in which the programs write; a program
// with no console of its own (the station on Windows) writes to the one it was started from. A
// Windows console gets its own code page back when the program ends.
void useUtf8();

// Standard input is a terminal (on Windows a console, not any character device: NUL is one too).
bool inputIsTerminal();

// One line of standard input, without its line end (LF or CR LF); false at the end of the input.
bool readLine(std::string& line);

// One line typed at the terminal, not echoed, as UTF-8 without its line end; false at the end of
// the input.
bool readUnechoedLine(std::string& line);

} // namespace Console
