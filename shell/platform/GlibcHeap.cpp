/*
 * Carries out the heap calls with glibc's mallopt and malloc_trim.
 */
#include "HeapHousekeeping.h"

#include <malloc.h>

void useOneHeapArena()
{
    mallopt(M_ARENA_MAX, 1);
}

void releaseFreeHeap()
{
    malloc_trim(0);
}
