#pragma once

#include <filesystem>
#include <string>

#include "engine/image/ImageData.h"

namespace platformtest {

// Folder of the committed reference pictures.
std::filesystem::path goldenDir();

// Compares a rendered frame with golden/<name>.png pixel for pixel. With
// TEPORA_UPDATE_GOLDEN=1 it writes the reference instead. On a mismatch the
// frame is written beside the temp folder for a look, and the text says where.
// Empty text when they match.
std::string compareWithGolden(const std::string& name, const engine::ImageData& frame);

// A 64 x 64 test picture: orange top, blue bottom, a white diagonal, a
// half-transparent frame, clear corners.
engine::ImageData testPicture();

}  // namespace platformtest
