#pragma once
// Pixel rows of decoded images are tightly packed; GL's default unpack
// alignment of 4 would read past the end of RGB or single-channel rows whose
// byte width is not a multiple of 4. Restores the previous value on exit.
#include <GL/glew.h>

namespace vantreval {

class TightUnpackAlignment {
public:
    TightUnpackAlignment() {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &previous_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~TightUnpackAlignment() { glPixelStorei(GL_UNPACK_ALIGNMENT, previous_); }
    TightUnpackAlignment(const TightUnpackAlignment&) = delete;
    TightUnpackAlignment& operator=(const TightUnpackAlignment&) = delete;

private:
    GLint previous_ = 4;
};

} // namespace vantreval
