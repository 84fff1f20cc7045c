// Any bytes as a settings file, read the way start-up reads the window and
// renderer files.
#include "app/startup_settings.h"
#include "framework/settings_file.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace vantreval;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SettingsFile settings = SettingsFile::fromText(text);
    FUZZ_REQUIRE(settings.parseError() >= 0);

    const WindowSettings window = readWindowSettings(settings);
    const RendererSettings renderer = readRendererSettings(settings);
    // A key read twice answers the same, whatever the default.
    FUZZ_REQUIRE(settings.getInteger("window", "width", 1) ==
                 settings.getInteger("WINDOW", "Width", 1));
    FUZZ_REQUIRE(settings.getString("window", "width", "") ==
                 settings.getString("Window", "WIDTH", ""));
    fuzzSink = long{window.width} + window.height + window.refreshRate + window.fullscreen +
               renderer.wireframe + renderer.depthTest;
    return 0;
}
