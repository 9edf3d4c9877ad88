#pragma once
// The frame benchmarks grab every frame: two 4 MB buffers a frame (the read-back and its mirrored picture). Under
// glibc's adaptive thresholds the top of the heap then crosses the trim threshold from run to run, and every frame
// gives 8 MB back to the system and faults it in again on the next: 20-30 ms a frame that a window which only draws
// never pays, so the figure would be the grab's, not the screen's. Fixed thresholds keep the heap where it is.
// For the frame benchmarks on a real window only; never for a memory figure (freed memory stays resident).
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace bench {

inline void steadyHeapForGrabs() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

}  // namespace bench
