#pragma once

class FileSystem;

// The station's program from its command line to its end. The station takes no arguments of its
// own but --help and --version, which are answered before anything is shown or hidden. `files`
// are the file operations its reports and journals are saved with: the system's, or in the
// end-to-end tests the system's with a fault.
int stationMain(int argc, char** argv, FileSystem& files);
