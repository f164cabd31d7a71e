#pragma once

// TALVIK_LIBRARY_INTERNAL marks a symbol that its library keeps to itself: it stays out of the
// library's dynamic symbol table, so no module loaded at run time (a page plug-in) can name it.
// Code linked into the same binary (the library itself, or a test program that links the
// library's objects) reaches it as usual.
#define TALVIK_LIBRARY_INTERNAL __attribute__((visibility("hidden")))
