#pragma once

// orin-results: the researcher's window over orin-collect's library. --help and --version need
// no display; without one it says so in one line, status 2.
int resultsMain(int argc, char** argv);
