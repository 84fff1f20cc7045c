#include "app/renderer_probe.h"

#include "app/startup_settings.h"
#include "framework/settings_file.h"
#include "framework/user_directories.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <filesystem>
#include <ostream>

namespace vantreval {

namespace {

// The file the player can change: their own copy, which overrides the shipped
// one key by key (the shipped one is read-only once installed). Without a
// home for the player's files only the shipped one is left to name.
std::string playersRendererFile() {
    const std::filesystem::path own = userSettingsPath(rendererSettingsPath, configDirectory());
    return own.empty() ? std::string(rendererSettingsPath) : own.string();
}

} // namespace

std::string probeRendererName() {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* probe = glfwCreateWindow(1, 1, "probe", nullptr, nullptr);
    glfwDefaultWindowHints();
    if (!probe) return {};
    GLFWwindow* previous = glfwGetCurrentContext();
    glfwMakeContextCurrent(probe);
    // GLEW is not initialised yet; this one entry point is enough.
    using GetString = const GLubyte* (*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(glfwGetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    std::string renderer = name ? reinterpret_cast<const char*>(name) : "";
    glfwMakeContextCurrent(previous);
    glfwDestroyWindow(probe);
    return renderer;
}

RenderQuality qualityBeforeWindow(const SettingsFile& rendererFile,
                                  const std::string& profileOverride, std::ostream& messages) {
    const std::string key = !profileOverride.empty()
                                ? profileOverride
                                : rendererFile.getString(qualitySection, "profile", "");
    const std::string renderer = profileNeedsRenderer(key) ? probeRendererName() : "";
    const ProfileChoice choice = chooseRenderProfile(key, renderer, messages);
    if (choice.lowForSoftware)
        messages << lowProfileNotice(renderer, playersRendererFile()) << std::endl;
    RenderQuality quality = profileQuality(choice.profile);
    quality.samples = readSamples(rendererFile, quality.samples, messages);
    return quality;
}

} // namespace vantreval
