/*
 * Clears the pixmap cache before trimming, so its freed memory counts too.
 */
#include "HeapHousekeeping.h"

#include <QPixmapCache>

void releaseFinishedRunMemory()
{
    QPixmapCache::clear();
    releaseFreeHeap();
}
