// Linked into the programs of sanitizer builds only. The GL driver is loaded
// and unloaded at run time; once unloaded, LeakSanitizer can no longer name
// the code that made its blocks, and no suppression can single them out.
// With unloading turned into a no-op every library stays mapped until the
// process ends, so the reports name the driver and lsan.supp matches it.
extern "C" int dlclose(void*) {
    return 0;
}
