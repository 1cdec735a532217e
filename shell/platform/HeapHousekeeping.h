#pragma once

// The C library's heap, tuned for a station that mostly waits for a key. The per-system parts
// are GlibcHeap.cpp, Win32Heap.cpp and NoOpHeap.cpp (any other C library).

// One malloc arena for all threads (glibc; the others have one heap or their own rules). Each
// thread that allocates (the X event reader, Qt's drawing pool, the sound loader) otherwise gets an
// arena of its own that keeps its pages; the station's threads allocate little and seldom at once.
// Call it first thing in main.
void useOneHeapArena();

// Gives back what a finished run no longer needs: the style's cached button pictures (none is
// drawn on the thank-you screen) and the free heap pages the C library would otherwise keep.
void releaseFinishedRunMemory();

// The free heap pages that the C library keeps, given back to the system.
void releaseFreeHeap();
