#include "app/startup_settings.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vantreval {

WindowSettings readWindowSettings(const SettingsFile& file) {
    WindowSettings settings;
    settings.width = file.getInteger("window", "width", settings.width);
    settings.height = file.getInteger("window", "height", settings.height);
    settings.refreshRate = file.getInteger("window", "refresh_rate", settings.refreshRate);
    settings.fullscreen = file.getBoolean("window", "fullscreen", settings.fullscreen);
    return settings;
}

RendererSettings readRendererSettings(const SettingsFile& file) {
    RendererSettings settings;
    settings.wireframe = file.getBoolean("renderer", "wireframe", settings.wireframe);
    settings.backfaceCulling =
        file.getBoolean("renderer", "backface_culling", settings.backfaceCulling);
    settings.normals = file.getBoolean("renderer", "normals", settings.normals);
    settings.texcoords = file.getBoolean("renderer", "texcoords", settings.texcoords);
    settings.depthTest = file.getBoolean("renderer", "depthtest", settings.depthTest);
    return settings;
}

std::string cameraSettingsPath(const CommandLineOptions& options) {
    return options.initCamera ? options.cameraSettingsPath : kDefaultCameraSettingsPath;
}

glm::mat4 makeCameraProjection(float aspect) {
    return glm::perspective(1.0471976f, aspect, 0.1f, 100.0f);
}

} // namespace vantreval
