/*
 * Limits glibc to one malloc arena; drops cached pixmaps before malloc_trim() returns freed
 * memory.
 */
#include "HeapHousekeeping.h"

#include <QPixmapCache>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void useOneHeapArena()
{
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
}

void releaseFinishedRunMemory()
{
    QPixmapCache::clear();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
