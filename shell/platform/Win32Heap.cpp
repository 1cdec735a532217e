#include "HeapHousekeeping.h"
#include "Win32Api.h"

// The C runtime allocates from the process heap, one for all threads.
void useOneHeapArena() {}

void releaseFreeHeap()
{
    // Joins the free blocks and gives whole free pages back.
    HeapCompact(GetProcessHeap(), 0);
}
