#pragma once
// Records what a frame draws while it still draws it: installed over the harness's surface, every
// call goes on to the pixels and the screen's calls (not those into render targets) are kept as
// DrawCalls, from the frame's start. The texts' boxes are measured from the recorded labels.
//
//   DrawRecording rec;      // after the harness exists
//   h.frame();
//   for (const auto& t : rec.texts()) ...;
#include <memory>
#include <string>
#include <vector>

#include "host/Surface.h"
#include "host/testing/RecordingSurface.h"

namespace test {

// A drawn text and its box on the screen in device px: each line measured and aligned in its
// label rectangle. A text that its clip groups hide wholly is left out; one they cut keeps its
// whole box.
struct DrawnText {
    std::string text;
    host::RectF box;
    // Its place among the frame's calls (DrawRecording::calls).
    size_t order = 0;
};

class DrawRecording {
public:
    DrawRecording();
    ~DrawRecording();
    DrawRecording(const DrawRecording&) = delete;
    DrawRecording& operator=(const DrawRecording&) = delete;

    const std::vector<host::testing::DrawCall>& calls() const;
    // The non-blank texts drawn to the screen so far in this frame.
    std::vector<DrawnText> texts() const;

private:
    class Tee;
    std::shared_ptr<Tee> tee_;
    std::shared_ptr<host::Surface> previous_;
};

}  // namespace test
