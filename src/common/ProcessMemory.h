#pragma once

// Start-up allocates and frees a few blocks of a few hundred kilobytes (the splash window's
// image, then the bar's). By default each gets a fresh mapping of its own, whose pages are
// faulted in one by one and handed back on release; from the heap, the pages of a released
// block serve the next allocations. Call before anything allocates much, at the top of main.
void KeepLargeBlocksInHeap();
