#include "HeapHousekeeping.h"

// A C library without glibc's tuning calls keeps its own rules.
void useOneHeapArena() {}

void releaseFreeHeap() {}
