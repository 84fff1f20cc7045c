// The picture decoder compiled into the fuzz targets themselves, so libFuzzer
// sees its branches and AddressSanitizer its buffers (the game links Debian's
// prebuilt copy of the same source).
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
