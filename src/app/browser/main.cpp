// Entry points of the browser page's module: the page's loader calls these
// exports (a WASI reactor: no main). tepora_start reads the command line the
// page passes (the same options as the desktop game's), then the page drives
// frames on requestAnimationFrame and feeds input, network outcomes and the
// online state between them.
#include <wasi/api.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/AppId.h"
#include "app/GameApp.h"
#include "app/GameStateReport.h"
#include "app/art/Art.h"
#include "app/art/browser/PackedArt.h"
#include "engine/Engine.h"
#include "engine/base/AppPaths.h"
#include "engine/base/FileOps.h"
#include "engine/base/Log.h"
#include "engine/browser/BrowserBackends.h"
#include "engine/image/PicturePack.h"
#include "foundation/StoreKeys.h"
#include "gameplay/GameManager.h"
#include "platform/browser/FetchTransport.h"
#include "platform/browser/LocalStorageSettings.h"
#include "platform/browser/PageApp.h"
#include "platform/headless/SceneReport.h"
#include "ui/UIController.h"

#define TEPORA_EXPORT(name) __attribute__((export_name(#name)))

namespace {

struct Page {
    app::PreparedGame game;
    std::unique_ptr<platform::browser::PageApp> app;
    int logSink = 0;
};

std::unique_ptr<Page> gPage;

// A picture pack being read ahead of the start: its bytes a piece at a time (the
// page's pack is tens of megabytes, which brotli brought over in less than one),
// then its entries one at a time.
struct PackReading {
    std::string file;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in{nullptr, std::fclose};
    std::vector<std::uint8_t> bytes;
    std::size_t got = 0;
    std::uint32_t entries = 0;  // as its header says, for the count of steps
    std::unique_ptr<engine::PicturePackReader> reader;
};
// About a millisecond of copying a piece, also on a slow phone.
constexpr std::size_t kPackPiece = std::size_t{1} << 20;
// The packs there are, in the order they are read; made on the first step.
std::vector<std::unique_ptr<PackReading>> gPacks;
bool gPacksFound = false;
std::vector<char> gInbox;  // what the page writes for the next call
std::string gOutbox;       // what the last query answered

// The page's command line, through WASI's argument calls.
std::vector<std::string> pageArguments() {
    __wasi_size_t count = 0, size = 0;
    if (__wasi_args_sizes_get(&count, &size) != 0) return {"tepora"};
    std::vector<std::uint8_t*> argv(count + 1);
    std::vector<std::uint8_t> buffer(size + 1);
    if (__wasi_args_get(argv.data(), buffer.data()) != 0) return {"tepora"};
    std::vector<std::string> args;
    for (__wasi_size_t i = 0; i < count; ++i) args.emplace_back(reinterpret_cast<const char*>(argv[i]));
    return args;
}

void choosePageBackends() {
    engine::chooseBrowserBackends({
        [](const std::filesystem::path&) {
            return std::make_unique<platform::browser::LocalStorageSettings>(
                [](const std::string& key) { return StoreKeys::isRecord(key); });
        },
        [](const engine::HttpConfig& config) { return std::make_unique<platform::browser::FetchTransport>(config); },
    });
}

platform::browser::PageApp* page() { return gPage ? gPage->app.get() : nullptr; }

// Opens each pack file there is (a missing or unreadable one is for registerArt to tell).
void findPacks() {
    gPacksFound = true;
    for (const char* file : {kPicturePackFile, kDemoPicturePackFile}) {
        const auto path = engine::installedAssetsDir(app::kAppId) / file;
        auto reading = std::make_unique<PackReading>();
        reading->in.reset(std::fopen(path.c_str(), "rb"));
        if (!reading->in || std::fseek(reading->in.get(), 0, SEEK_END) != 0) continue;
        const long size = std::ftell(reading->in.get());
        if (size < 0 || static_cast<std::size_t>(size) > engine::kPackMaxInflated ||
            std::fseek(reading->in.get(), 0, SEEK_SET) != 0)
            continue;
        reading->file = file;
        reading->bytes.resize(static_cast<std::size_t>(size));
        auto& bytes = reading->bytes;
        reading->got =
            std::fread(bytes.data(), 1, std::min(engine::kPackHeaderBytes, bytes.size()), reading->in.get());
        reading->entries = engine::PicturePackReader(std::span(bytes.data(), reading->got)).left();
        gPacks.push_back(std::move(reading));
    }
}

// Reads the next piece of the pack's bytes; true once they are all there (or the
// file ended early: the reader then finds the pack cut short).
bool readPiece(PackReading& reading) {
    const std::size_t want = std::min(kPackPiece, reading.bytes.size() - reading.got);
    const std::size_t got = std::fread(reading.bytes.data() + reading.got, 1, want, reading.in.get());
    reading.got += got;
    if (got == want && reading.got < reading.bytes.size()) return false;
    reading.bytes.resize(reading.got);
    reading.in.reset();
    reading.reader = std::make_unique<engine::PicturePackReader>(reading.bytes);
    return true;
}

// Reads the packs a piece, an entry or a few rows at a time until the deadline: whether all are read.
bool readPacksUntil(std::chrono::steady_clock::time_point until) {
    if (!gPacksFound) findPacks();
    while (!gPacks.empty()) {
        PackReading& reading = *gPacks.front();
        while (!reading.reader)
            if (readPiece(reading) || std::chrono::steady_clock::now() >= until) break;
        if (!reading.reader) return false;
        while (reading.reader->step())
            if (std::chrono::steady_clock::now() >= until) return false;
        std::string error;
        auto pack = reading.reader->take(error);
        art::useReadAheadPack(reading.file, std::move(pack), std::move(error));
        gPacks.erase(gPacks.begin());
        if (std::chrono::steady_clock::now() >= until) return gPacks.empty();
    }
    return true;
}

// The steps of reading the packs still to do: pieces of their bytes, then entries.
int packStepsLeft() {
    if (!gPacksFound) return 1;
    int left = 0;
    for (const auto& reading : gPacks)
        left += reading->reader ? static_cast<int>(reading->reader->left())
                                : static_cast<int>((reading->bytes.size() - reading->got) / kPackPiece + 1 +
                                                   std::min<std::uint32_t>(reading->entries, 1u << 16));
    return left;
}

}  // namespace

extern "C" {

// Does the start's heavy work ahead of tepora_start for about budgetMs, so that the
// page can spread it over several tasks: reads the picture packs and synthesises the
// sounds. The steps still to do (0 once all is done).
TEPORA_EXPORT(tepora_prepare) int tepora_prepare(double budgetMs) {
    if (gPage) return 0;
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double, std::milli>(budgetMs));
    const auto stepsLeft = [] { return packStepsLeft() + art::soundsToSynthesiseAhead(); };
    if (!readPacksUntil(until)) return stepsLeft();
    while (art::soundsToSynthesiseAhead() > 0 && std::chrono::steady_clock::now() < until) art::synthesiseNextSoundAhead();
    return stepsLeft();
}

// Starts the game: 0 when it runs, else the exit code of a refused command line.
TEPORA_EXPORT(tepora_start) int tepora_start() {
    if (gPage) return 0;
    const auto args = pageArguments();
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    auto parsed = app::parseCommandLine(static_cast<int>(argv.size()), argv.data(), std::cout, std::cerr);
    if (!parsed.options) return parsed.exitCode == 0 ? 2 : parsed.exitCode;
    choosePageBackends();
    auto page = std::make_unique<Page>();
    page->logSink = engine::Log::addSink(engine::stderrSink);
    page->game = app::prepareGame(*parsed.options);
    if (!page->game.engine) {
        engine::Log::removeSink(page->logSink);
        return 2;
    }
    page->app = std::make_unique<platform::browser::PageApp>(*page->game.engine, page->game.configs);
    gPage = std::move(page);
    return 0;
}

// Runs one frame of that many milliseconds: bit 1 while the game goes on (0 once it
// has quit), bit 2 when the frame buffer holds new pixels to show.
TEPORA_EXPORT(tepora_frame) int tepora_frame(double ms) {
    if (!page()) return 0;
    const bool running = page()->frame(ms);
    return (running ? 1 : 0) | (page()->redrawn() ? 2 : 0);
}

// Makes the frame buffer width x height pixels.
TEPORA_EXPORT(tepora_resize) void tepora_resize(int width, int height) {
    if (page()) page()->resize(width, height);
}

// The frame buffer's RGBA pixels (valid until the next frame); null before the first.
TEPORA_EXPORT(tepora_pixels) const std::uint32_t* tepora_pixels() {
    return page() ? page()->picture().pixels() : nullptr;
}

// A pointer event (0 move, 1 down, 2 up) at a point of the frame buffer.
TEPORA_EXPORT(tepora_pointer) void tepora_pointer(int kind, float x, float y) {
    if (!page() || kind < 0 || kind > 2) return;
    page()->input().pointer(static_cast<platform::browser::PageInput::Pointer>(kind), x, y);
}

// A game key (0 Escape, 1 Backspace, 2 Space, 3 Return, 4 Up, 5 Down): 1 down, 0 up,
// 2 a repeat of the held key.
TEPORA_EXPORT(tepora_key) void tepora_key(int key, int state) {
    if (!page() || key < 0 || key >= static_cast<int>(engine::Key::Count)) return;
    const auto k = static_cast<engine::Key>(key);
    if (state == 2) page()->input().repeat(k);
    else page()->input().key(k, state != 0);
}

// The wheel turned by that many notches (positive = away from the player); the pointer's
// last position says what it is over.
TEPORA_EXPORT(tepora_wheel) void tepora_wheel(float notches) {
    if (page() && std::isfinite(notches)) page()->input().wheel(notches);
}

// 1 while the home screen is up (0 during a game: the browser's back button then acts as
// the back key).
TEPORA_EXPORT(tepora_home_shown) int tepora_home_shown() {
    const UIController* ui = UIController::Instance();
    return !ui || ui->homeScreenShown() ? 1 : 0;
}

// A buffer of at least size bytes for the page to write the next call's data into.
TEPORA_EXPORT(tepora_inbox) char* tepora_inbox(int size) {
    if (size < 0) return nullptr;
    if (gInbox.size() < static_cast<std::size_t>(size) + 1) gInbox.resize(static_cast<std::size_t>(size) + 1);
    return gInbox.data();
}

// Text typed into the page's text entry: the first length bytes of the inbox (UTF-8).
TEPORA_EXPORT(tepora_type) void tepora_type(int length) {
    if (!page() || length <= 0 || static_cast<std::size_t>(length) > gInbox.size()) return;
    page()->input().typed(std::string(gInbox.data(), static_cast<std::size_t>(length)));
}

// The browser's online state.
TEPORA_EXPORT(tepora_online) void tepora_online(int online) {
    if (page()) page()->setOnline(online != 0);
}

// 1 when a point of the frame buffer lies on an input field.
TEPORA_EXPORT(tepora_field_at) int tepora_field_at(float x, float y) { return page() && page()->fieldAt(x, y) ? 1 : 0; }

// 1 while an input field has the focus.
TEPORA_EXPORT(tepora_text_wanted) int tepora_text_wanted() { return page() && page()->textWanted() ? 1 : 0; }

// The outcome of request id: status (0 when nothing answered), whether the reply went
// past its cap, then in the inbox textLength bytes of status text or failure cause and
// bodyLength bytes of body.
TEPORA_EXPORT(tepora_fetch_done) void tepora_fetch_done(int id, int status, int tooLarge, int textLength,
                                                        int bodyLength) {
    auto* transport = platform::browser::FetchTransport::live();
    if (!transport || textLength < 0 || bodyLength < 0 ||
        static_cast<std::size_t>(textLength) + static_cast<std::size_t>(bodyLength) > gInbox.size())
        return;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(gInbox.data());
    transport->arrived(id, status, tooLarge != 0, std::string(gInbox.data(), static_cast<std::size_t>(textLength)),
                       std::span(bytes + textLength, static_cast<std::size_t>(bodyLength)));
}

// Answers a question as JSON into the outbox (0 the game's state as the driver's
// `state` reply, 1 the scene tree, 2 the settings store); its length.
TEPORA_EXPORT(tepora_query) int tepora_query(int what) {
    nlohmann::json answer;
    if (page()) {
        engine::Engine& e = page()->engine();
        if (what == 0) answer = app::gameStateReport();
        if (what == 1) answer = headless::describeTree(e);
        if (what == 2) answer = headless::describeStore(e);
    }
    gOutbox = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return static_cast<int>(gOutbox.size());
}

// The text of the last answer.
TEPORA_EXPORT(tepora_outbox) const char* tepora_outbox() { return gOutbox.data(); }

// Another tab stored a setting: the inbox holds keyLength bytes of key, then jsonLength
// bytes of its value as JSON. Records only ever go up; the level controller takes them.
TEPORA_EXPORT(tepora_setting_changed) void tepora_setting_changed(int keyLength, int jsonLength) {
    if (!page() || keyLength <= 0 || jsonLength <= 0 ||
        static_cast<std::size_t>(keyLength) + static_cast<std::size_t>(jsonLength) > gInbox.size())
        return;
    const std::string key(gInbox.data(), static_cast<std::size_t>(keyLength));
    auto value = platform::browser::LocalStorageSettings::parseValue(
        key, std::string(gInbox.data() + keyLength, static_cast<std::size_t>(jsonLength)));
    if (!value) return;
    page()->engine().store().takeOutsideValue(key, std::move(*value), StoreKeys::isRecord(key));
    if (GameManager* game = GameManager::Instance(); game && StoreKeys::isRecord(key)) game->TakeStoredRecords();
}

// The page is going away (closed, reloaded or put in the background): writes the store now.
TEPORA_EXPORT(tepora_pagehide) void tepora_pagehide() {
    if (page()) page()->engine().store().save();
}

}  // extern "C"
