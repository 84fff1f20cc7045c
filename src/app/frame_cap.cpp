#include "app/frame_cap.h"

namespace vantreval {

double FrameCap::waitAfterFrame(double now) {
    if (period_ <= 0.0) return 0.0;
    if (nextStart_ < 0.0 || now >= nextStart_) {
        // The first frame, or one that took the whole period: no wait, and
        // the beat starts again from now.
        nextStart_ = now + period_;
        return 0.0;
    }
    const double wait = nextStart_ - now;
    nextStart_ += period_;
    return wait;
}

} // namespace vantreval
