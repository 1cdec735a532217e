#pragma once

#include "FileSystem.h"

// The file system of the running system, for the lifetime of the program.
FileSystem& systemFileSystem();
