/*
 * Pairs the offscreen pixel reader and PNG writer with the Frame type, so a test can inspect the
 * same pixels it saves.
 */
#include "support/frame_capture.h"

#include "offscreen/framebuffer_png.h"

namespace vantreval::testing {

Frame readFrame(int width, int height) {
    return {width, height, offscreen::readRgbPixels(width, height)};
}

bool writePng(const std::filesystem::path& path, const Frame& frame) {
    return offscreen::writeRgbPng(path, frame.width, frame.height, frame.rgb);
}

Frame writeFramePng(const std::filesystem::path& path, int width, int height) {
    Frame frame = readFrame(width, height);
    // The frame is returned whether or not the write succeeded.
    writePng(path, frame);
    return frame;
}

} // namespace vantreval::testing
