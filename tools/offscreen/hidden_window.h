#pragma once
// A hidden GLFW window with a current OpenGL 4.3 core context and GLEW's entry
// points loaded, for programs that draw without showing anything (the preview
// tools, the GL tests). Needs a display. Ends GLFW when it goes.
#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace offscreen {

struct WindowOptions {
    int width = 64;
    int height = 64;
    const char* title = "Vantreval";
    int samples = 0; // multisampling of the window (0 = none)
    bool debugContext = false;
};

class HiddenWindow {
public:
    explicit HiddenWindow(const WindowOptions& options);
    ~HiddenWindow();
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    bool ok() const { return window_ != nullptr; }
    GLFWwindow* window() const { return window_; }
    // Which step failed, in a few words; empty when the window is ok.
    const char* whyNot() const { return whyNot_; }

private:
    GLFWwindow* window_ = nullptr;
    const char* whyNot_ = "";
};

} // namespace offscreen
