#pragma once

#include <filesystem>

namespace engine {

// Renders the current frame and writes it as a PNG file, replacing any file
// there. Called at the end of a frame, after drawing.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // False when nothing could be written.
    virtual bool captureToFile(const std::filesystem::path& file) = 0;
};

}  // namespace engine
