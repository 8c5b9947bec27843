#pragma once

// Sets up the heap for start-up; call it at the top of main, before anything allocates much.
// - Start-up allocates and frees a few blocks of a few hundred kilobytes (the splash window's
//   image, then the bar's). By default each would get a mapping of its own, faulted in page by
//   page and handed back on release; from the heap, a released block's pages serve the next
//   allocations.
// - Start-up then grows the heap by about a megabyte in small steps, and every page's first
//   touch is a fault of its own, which costs a virtual machine over ten microseconds. The heap
//   therefore grows from the start of a huge page, which the kernel maps in one fault where it
//   offers transparent huge pages.
void PrepareHeapForStartUp();
