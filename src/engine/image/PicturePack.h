#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Resources.h"
#include "engine/image/Picture.h"

namespace engine {

// Pictures drawn ahead of time, with other named files (the font), as one file:
// a build that cannot draw its pictures loads them from here at start-up.
//
// Layout, little-endian: "TPAK", u32 version (2), u32 entry count, then per entry
// u8 kind, u16 name length, the name, and
//   kind 1 (picture): u32 width, u32 height, f32 pivot x, f32 pivot y, u8 coding,
//                     u32 coded size, u32 length, zlib stream of the RGBA pixels
//                     (rows top to bottom) in that coding (engine/image/PictureCoding.h);
//   kind 2 (data):    u32 size, u32 length, zlib stream of the bytes.
// Nothing follows the last entry.
struct PicturePack {
    std::vector<PicturePtr> pictures;
    std::vector<std::pair<std::string, DataPtr>> data;
};

// Marks of the format, shared by its reader and writer.
inline constexpr char kPackMagic[4] = {'T', 'P', 'A', 'K'};
inline constexpr std::uint32_t kPackVersion = 2;
inline constexpr std::uint8_t kPackPictureEntry = 1;
inline constexpr std::uint8_t kPackDataEntry = 2;
// The header's size: magic, version, entry count. A reader given only these bytes
// tells the entry count (left()) of a pack that is still being read in.
inline constexpr std::size_t kPackHeaderBytes = 12;
// The largest picture side a pack may hold, in pixels.
inline constexpr int kPackMaxSide = 4096;
// The most bytes a pack may inflate to, all entries together, so that a broken
// size cannot ask for more memory than a phone's browser gives.
inline constexpr std::size_t kPackMaxInflated = std::size_t{256} << 20;

// Reads a pack one entry at a time, so that a caller can spread the decoding over
// several calls. The bytes must outlive the reader.
class PicturePackReader {
public:
    // Reads the pack's header (a broken one leaves nothing to read).
    explicit PicturePackReader(std::span<const std::uint8_t> bytes);
    ~PicturePackReader();
    PicturePackReader(const PicturePackReader&) = delete;
    PicturePackReader& operator=(const PicturePackReader&) = delete;
    // Reads the next entry; true while more remain.
    bool step();
    // How many entries are still to read.
    std::uint32_t left() const;
    // Reads what is left; the whole pack, or none with the cause in error when any part is broken.
    std::optional<PicturePack> take(std::string& error);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Reads a whole pack; none, with the cause in error, when any part of it is broken.
std::optional<PicturePack> readPicturePack(std::span<const std::uint8_t> bytes, std::string& error);
// Registers every picture and data file of the pack under its name.
void addToResources(const PicturePack& pack, Resources& resources);
// Reads the pack file through the file operations and registers it; false, with
// an error log line and nothing registered, when it is missing or broken.
bool loadPicturePack(const std::filesystem::path& file, Resources& resources);

}  // namespace engine
