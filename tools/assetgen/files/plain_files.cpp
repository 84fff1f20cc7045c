/*
 * Produces the assets that need no modelling or painting: a font copied byte for byte with its
 * licence, and three settings files held as string literals. Each generating function reports
 * success as a bool and chains its writes, so the first failure ends the work and reaches the
 * caller. The font's sources are both read before the first write, so an unreadable input produces
 * no output. The settings texts depend on nothing but the literals, which gives the same contents
 * on every run.
 */
#include "assetgen/files/plain_files.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace assetgen {
namespace {

// Replaces `out` with the file's bytes. An empty file counts as success and gives an empty string;
// if the file cannot be opened, `out` keeps its old contents.
bool readWhole(const std::string& path, std::string& out) {
    // Binary mode stops platforms with other line endings from translating bytes, which would
    // corrupt a font.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // The path is reported here, so callers only pass the failure on.
        std::cerr << "assetgen: cannot read " << path << std::endl;
        return false;
    }
    // Stream-buffer iterators deliver raw characters; formatted istream iterators would skip
    // whitespace bytes. The default-constructed one marks the end.
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

// The target names are fixed, whatever the source files are called, because the game looks for the
// font under that name.
bool generateFont(const GeneratorContext& context, const std::string& fontFile,
                  const std::string& licenceFile) {
    std::string font, licence;
    // The second read is not tried when the first fails, so one missing font gives one message.
    if (!readWhole(fontFile, font) || !readWhole(licenceFile, licence)) return false;
    // This text names one particular font regardless of `fontFile`, so a change of source font
    // needs a change here too. It goes in front of the licence copy and leaves the font's own
    // bytes alone. The blank line at its end separates it from the licence that follows.
    const std::string note =
        "Rockers_Garage.ttf is the font Leckerli One by Gesine Todt, copied unchanged\n"
        "from Debian's package fonts-leckerli-one. The game loads it under this file\n"
        "name. It is licensed under the SIL Open Font License 1.1; Debian's copyright\n"
        "file for the package follows.\n\n";
    // The licence is written only after the font's write has succeeded, and true means that both
    // were written.
    return writeAssetFile(context, "fonts/Rockers_Garage.ttf", font) &&
           writeAssetFile(context, "fonts/Rockers_Garage.LICENSE.txt", note + licence);
}

// Both macros come from the build and must expand to something a std::string can be made from;
// without them this does not compile.
bool generateFont(const GeneratorContext& context) {
    return generateFont(context, ASSETGEN_FONT_FILE, ASSETGEN_FONT_LICENCE);
}

// A key belongs to the nearest section header above it, so a new setting has to go under the right
// one. In [controls] and [audio] the text promises that an unusable value is replaced by the
// default given here, so these numbers and the game's own defaults must change together. In
// [window] the two may differ: the file asks for 1280 x 720, while leaving the keys out gives 1920
// x 1080.
std::string windowSettingsText() {
    // The compiler joins these literals into one string, so each line needs its own newline.
    // Without the one that ends a comment, the key after it would become part of that comment and
    // vanish from the settings. A key behind a semicolon, such as vsync, is absent, which here
    // means that the driver decides; that is not the same as false.
    return "; Window of Vantreval. Read at start-up. The game's options panel (F10,\n"
           "; or Options in the pause panel) writes the keys the player changes\n"
           "; into the player's copy of this file in ~/.config/vantreval/.\n"
           "[window]\n"
           "; Window size in pixels; the render targets use the same size.\n"
           "; Without these keys the window is 1920 x 1080; 1280 x 720 fits\n"
           "; most screens and stays smooth on a software rasteriser.\n"
           "width = 1280\n"
           "height = 720\n"
           "; Refresh rate asked of the monitor, in Hz. The frame-rate figure\n"
           "; averages over the last 3 x this many frames.\n"
           "refresh_rate = 60\n"
           "; true: full screen on the primary monitor; false: a window.\n"
           "fullscreen = false\n"
           "; true: wait for the monitor's refresh before showing a frame;\n"
           "; false: show it at once. Left out, the graphics driver decides.\n"
           "; vsync = true\n"
           "; Most frames drawn per second; 0 = no cap.\n"
           "max_fps = 0\n"
           "\n"
           "; How the camera turns. A value that cannot be used is reported and\n"
           "; replaced by the default given here.\n"
           "[controls]\n"
           "; Mouse: times the camera's 0.005 radians per pixel of motion (above 0).\n"
           "mouse_sensitivity = 1\n"
           "; true: pushing the mouse away looks down instead of up.\n"
           "invert_mouse_y = false\n"
           "; Gamepad right stick: radians per second when fully pushed (above 0).\n"
           "stick_sensitivity = 3\n"
           "; true: pushing the stick up looks down instead of up.\n"
           "invert_stick_y = false\n"
           "; Gamepad sticks: pushed less than this (0 to 0.6) a stick counts\n"
           "; as centred, which hides a worn stick's drift.\n"
           "stick_dead_zone = 0.18\n"
           "; true: the camera stops short of a wall between it and the player\n"
           "; and glides back out when the way is clear; false: it orbits\n"
           "; freely and may pass through walls.\n"
           "camera_collision = false\n"
           "\n"
           "; Sound. Volumes go from 0 (silent) to 1 (full) on a curve that\n"
           "; sounds even: 0.5 is about 18 dB down. A value that cannot be used\n"
           "; is reported and replaced by the default given here.\n"
           "[audio]\n"
           "; Everything together.\n"
           "master = 1\n"
           "; Footsteps, keys, the bridge, the fanfare, the pause panel.\n"
           "effects = 1\n"
           "; The lava around the goal and the torch's crackle.\n"
           "ambience = 0.8\n"
           "; The music, under the effects.\n"
           "music = 0.6\n"
           "; true: start silent (M mutes and unmutes while playing).\n"
           "mute = false\n"
           "; The master volume is multiplied by this curve's value while\n"
           "; another window has the focus.\n"
           "volume_unfocused = 0.6\n"
           "; The output device by OpenAL's name for it; empty: the system's default.\n"
           "device =\n";
}

// In [quality] only `profile` is active. The other keys stay commented out because a set key
// overrides whichever profile is chosen: an active shadow_map_width = 16384 would also replace the
// low profile's 1024. The commented shadow map size, blur passes and samples repeat the figures of
// the full profile described above them, so the two places have to be kept in step.
std::string rendererSettingsText() {
    // Worked out for the 1280 x 720 window of window.ini: medium draws the scene at 960 x 540,
    // while low starts at 512 x 288 and keeps its bloom at 160 x 90.
    return "; Renderer switches at start-up. The first four can also be toggled\n"
           "; while playing: F1 wireframe, F2 culling, N normals, T texcoords.\n"
           "[renderer]\n"
           "; Draw triangle edges only.\n"
           "wireframe = false\n"
           "; Skip the back faces of triangles.\n"
           "backface_culling = false\n"
           "; Show surface normals as colours.\n"
           "normals = false\n"
           "; Show texture coordinates as colours.\n"
           "texcoords = false\n"
           "; Depth test; turn off only to inspect draw order.\n"
           "depthtest = true\n"
           "\n"
           "; Sizes of the render targets and the window's multisampling.\n"
           "; profile = full: shadow map 16384 x 8192, 19 blur passes, bloom and\n"
           ";   scene at the window's size, 4 samples.\n"
           "; profile = medium: for integrated graphics (Intel UHD, Iris, AMD\n"
           ";   Radeon Graphics in a processor): shadow map 4096 x 2048, 5 blur\n"
           ";   passes at half size, scene at 0.75 of the window's size, no\n"
           ";   multisampling.\n"
           "; profile = low: every pass at sizes a software rasteriser keeps\n"
           ";   playable: shadow map 1024 x 512, 3 blur passes, bloom at an\n"
           ";   eighth, scene starting at 0.4 of the window's size and moving\n"
           ";   with the frame time, no multisampling.\n"
           "; profile = auto (or left out): low when the driver is a software\n"
           ";   rasteriser (llvmpipe, softpipe, ...), full otherwise.\n"
           "; Each key below, when set, overrides the profile's value; a value out\n"
           "; of range is reported and replaced by the profile's.\n"
           "[quality]\n"
           "profile = auto\n"
           "; Shadow map in texels (1 to the driver's largest texture).\n"
           "; shadow_map_width = 16384\n"
           "; shadow_map_height = 8192\n"
           "; Blur passes of the bloom; odd, so the last one runs along x.\n"
           "; bloom_passes = 19\n"
           "; Bloom targets at window / this (1 = full size).\n"
           "; bloom_downscale = 1\n"
           "; Scene target as a fraction of the window (above 0, at most 1);\n"
           "; the final picture is scaled up to the window. Setting it fixes\n"
           "; the scale: it no longer moves with the frame time.\n"
           "; render_scale = 1\n"
           "; Let the scene's scale follow the frame time, between\n"
           "; min_render_scale and 1 (low: true, full: false).\n"
           "; dynamic_render_scale = false\n"
           "; The lowest scale it may reach (above 0, at most 1; low: 0.25).\n"
           "; min_render_scale = 0.5\n"
           "; Frames per second it holds; 0 = automatic: 45 on a software\n"
           "; rasteriser, the display's refresh rate on a graphics card.\n"
           "; target_fps = 0\n"
           "; Samples per pixel of the window (0 to 16; 0 = no multisampling).\n"
           "; samples = 4\n";
}

// These values describe the camera without steering it, as the text itself tells the player. A
// change to the game's camera therefore has to be copied here by hand. Angles are in degrees and
// distances in metres.
std::string cameraSettingsText() {
    return "; Camera set-up for the view from behind the player. The game loads\n"
           "; this file (or the one named by --init_camera) but keeps its camera's\n"
           "; values fixed; they are listed here for reference and future use.\n"
           "[camera]\n"
           "; Vertical field of view in degrees.\n"
           "fov = 60\n"
           "; Near and far clipping distances in metres.\n"
           "near = 0.1\n"
           "far = 100\n"
           "; Start angles in degrees and distance behind the player in metres.\n"
           "yaw = 0\n"
           "pitch = 0\n"
           "distance = 3\n";
}

// The texts are built and written from left to right; if window.ini fails, the other two are not
// even built.
bool generateSettings(const GeneratorContext& context) {
    // Paths are relative to the asset tree, so the first one ends up as
    // assets/settings/window.ini.
    return writeAssetFile(context, "settings/window.ini", windowSettingsText()) &&
           writeAssetFile(context, "settings/renderer_standard.ini", rendererSettingsText()) &&
           writeAssetFile(context, "settings/camera_front.ini", cameraSettingsText());
}

} // namespace assetgen
