#include "platform/sdl/DesktopApp.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "platform/common/CapturePng.h"
#include "platform/common/GameFont.h"
#include "platform/sdl/GpuProbe.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SoundLibraryQuiet.h"
#include "platform/sdl/WindowSize.h"
#include "render/FrameRenderer.h"
#include "render/Letterbox.h"

namespace platform::sdl {

using common::captureToPng;
using common::gameFont;

namespace {

// A frame never advances the game by more than this, so a stall (a dragged
// window, a breakpoint) does not turn into a jump.
using engine::kMaxFrameNs;

// On X11 or Wayland without a graphics device (a virtual X server, a remote
// session) the software renderer starts and draws faster than emulated
// OpenGL. SDL_RENDER_DRIVER still picks the renderer when set.
bool preferSoftware() {
    const char* driver = SDL_GetCurrentVideoDriver();
    bool linuxDesktop = driver && (std::string(driver) == "x11" || std::string(driver) == "wayland");
    return linuxDesktop && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !hasGpuDevice();
}

// Room kept above the window for the title bar a window manager adds.
constexpr int kTitleBarRoom = 40;

// Where the first window goes and how large it is.
struct Placement {
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    WindowSize size;
};

// The kept size or the wanted one, shrunk to fit the usable area of the first display (the
// desktop without its panels, less a title bar), and centred in that area.
Placement placeWindow(const DesktopOptions& o) {
    std::optional<WindowSize> kept = o.sizeFile.empty() ? std::nullopt : readWindowSize(o.sizeFile);
    Placement p;
    p.size = kept.value_or(WindowSize{o.width, o.height});
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= kTitleBarRoom) return p;
    p.size = fitWindow(p.size, {usable.w, usable.h - kTitleBarRoom});
    p.x = usable.x + (usable.w - p.size.width) / 2;
    p.y = usable.y + kTitleBarRoom + (usable.h - kTitleBarRoom - p.size.height) / 2;
    return p;
}

// The window and how our frame buffer reaches it: with a graphics device, a
// renderer and one streaming texture of the output's size; without one (a
// virtual X server, a remote session), the window's own surface, written
// directly, which saves the software renderer's extra copy of every frame.
class Window {
public:
    Window(const DesktopOptions& o, const Placement& at) {
        window_ = SDL_CreateWindow(o.title.c_str(), at.x, at.y, at.size.width, at.size.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return;
        opened_ = at.size;
        engine::Log::info("window: " + std::to_string(at.size.width) + " x " + std::to_string(at.size.height));
        if (preferSoftware()) {
            // The window surface itself, not an emulated OpenGL texture under it (unless asked for by SDL_* variables).
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            if (SDL_GetWindowSurface(window_)) {
                engine::Log::info("window: software surface");
                return;
            }
        }
        Uint32 flags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) return;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        engine::Log::info(std::string("window: renderer ") + (info.name ? info.name : "?"));
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }
    bool valid() const { return renderer_ != nullptr || (window_ && SDL_GetWindowSurface(window_)); }
    SDL_Window* window() const { return window_; }
    // The size the window opened at.
    WindowSize openedSize() const { return opened_; }
    // The window's size in screen units while it is neither maximised nor full screen: one the
    // player chose by hand.
    std::optional<WindowSize> restoredSize() const {
        if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP))
            return std::nullopt;
        WindowSize size;
        SDL_GetWindowSize(window_, &size.width, &size.height);
        return size;
    }
    // The output's size in pixels.
    void outputSize(int& width, int& height) const {
        if (renderer_) {
            SDL_GetRendererOutputSize(renderer_, &width, &height);
        } else if (SDL_Surface* s = SDL_GetWindowSurface(window_)) {
            width = s->w;
            height = s->h;
        }
    }
    // The byte order to draw frames in: the output's own, so that showing a frame is a plain copy.
    render::ChannelOrder order() const {
        Uint32 native = SDL_PIXELFORMAT_UNKNOWN;
        SDL_RendererInfo info{};
        if (!renderer_) {
            if (SDL_Surface* s = SDL_GetWindowSurface(window_)) native = s->format->format;
        } else if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0) {
            native = info.texture_formats[0];
        }
        return holdsBytes(native, render::ChannelOrder::Bgra) ? render::ChannelOrder::Bgra
                                                              : render::ChannelOrder::Rgba;
    }
    // Without a renderer, points the frames at the window's surface when it
    // holds their byte order, so that they are drawn where they are shown.
    // Called before each frame: the surface is made anew when the window changes size.
    void attach(render::FrameRenderer& frames) const {
        if (renderer_) return;
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (!s || SDL_MUSTLOCK(s) || s->pitch % 4 != 0 ||
            !holdsBytes(s->format->format, frames.frame().order) || frames.frame().drawsInto(s->pixels))
            return;
        frames.drawInto(static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4);
    }
    // Copies a frame to the window's output (it must be the output's size);
    // nothing to copy for a frame drawn in the window's surface.
    bool show(const render::FrameBuffer& frame) {
        if (!renderer_) return showOnSurface(frame);
        if (!texture_ || textureWidth_ != frame.width || textureHeight_ != frame.height ||
            textureOrder_ != frame.order) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, sdlFormat(frame.order), SDL_TEXTUREACCESS_STREAMING,
                                         frame.width, frame.height);
            textureWidth_ = frame.width;
            textureHeight_ = frame.height;
            textureOrder_ = frame.order;
        }
        if (!texture_ || SDL_UpdateTexture(texture_, nullptr, frame.row(0), frame.width * 4) != 0)
            return false;
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        return true;
    }
    // Puts the last frame shown on screen.
    void present() {
        if (renderer_)
            SDL_RenderPresent(renderer_);
        else
            SDL_UpdateWindowSurface(window_);
    }

private:
    // SDL's name of a frame buffer's byte order (RGBA32 and BGRA32 name bytes in memory order).
    static Uint32 sdlFormat(render::ChannelOrder order) {
        return order == render::ChannelOrder::Bgra ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32;
    }
    // True when a pixel format keeps 4 bytes a pixel in this order (the fourth unused or alpha).
    static bool holdsBytes(Uint32 format, render::ChannelOrder order) {
        const bool little = SDL_BYTEORDER == SDL_LIL_ENDIAN;
        if (order == render::ChannelOrder::Bgra)
            return format == SDL_PIXELFORMAT_BGRA32 ||
                   format == (little ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_BGRX8888);
        return format == SDL_PIXELFORMAT_RGBA32 ||
               format == (little ? SDL_PIXELFORMAT_XBGR8888 : SDL_PIXELFORMAT_RGBX8888);
    }

    bool showOnSurface(const render::FrameBuffer& frame) {
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (!s || s->w != frame.width || s->h != frame.height) return false;
        if (frame.drawsInto(s->pixels)) return true;
        if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
        const Uint32 format = s->format->format;
        const std::size_t rowBytes = static_cast<std::size_t>(frame.width) * 4;
        if (holdsBytes(format, frame.order)) {
            // Drawn in the surface's own order: rows copied as they are.
            auto* to = static_cast<std::uint8_t*>(s->pixels);
            for (int y = 0; y < frame.height; ++y)
                std::memcpy(to + static_cast<std::ptrdiff_t>(y) * s->pitch, frame.row(y), rowBytes);
        } else {
            SDL_ConvertPixels(frame.width, frame.height, sdlFormat(frame.order), frame.row(0),
                              frame.width * 4, format, s->pixels, s->pitch);
        }
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
        return true;
    }

    SDL_Window* window_ = nullptr;
    WindowSize opened_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    render::ChannelOrder textureOrder_ = render::ChannelOrder::Rgba;
};

// The letterbox in window units (pointer events) and the output's size in pixels (drawing).
struct Layout {
    render::Letterbox window;
    int outputWidth = 1, outputHeight = 1;
    float windowWidth = 1, windowHeight = 1;
};

Layout measure(const Window& w) {
    int ww = 1, wh = 1;
    Layout l;
    SDL_GetWindowSize(w.window(), &ww, &wh);
    w.outputSize(l.outputWidth, l.outputHeight);
    l.windowWidth = static_cast<float>(ww);
    l.windowHeight = static_cast<float>(wh);
    l.window = render::Letterbox::fit(l.windowWidth, l.windowHeight);
    return l;
}

// Sleeps off what is left of a frame at the target rate (vsync may already
// have), waking at once when the window closes or SIGTERM arrives.
void pace(std::uint64_t frameStart, int targetFps) {
    if (targetFps <= 0) return;
    std::uint64_t freq = SDL_GetPerformanceFrequency();
    std::uint64_t due = frameStart + freq / static_cast<std::uint64_t>(targetFps);
    for (std::uint64_t now = SDL_GetPerformanceCounter(); now + freq / 1000 < due; now = SDL_GetPerformanceCounter()) {
        auto ms = static_cast<int>((due - now) * 1000 / freq);
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) return;
        // Other events wait for the next frame; only a quit cuts the wait short.
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
            SDL_Delay(static_cast<Uint32>(ms));
            return;
        }
        SDL_WaitEventTimeout(nullptr, ms);
    }
}

// Runs the loop; true when the game asked to quit, false when closed from outside.
// afterFirstPresent runs once the first frame is on screen.
bool loop(engine::Engine& engine, const DesktopOptions& options, Window& w,
          const std::function<void()>& afterFirstPresent) {
    render::FrameRenderer frames(gameFont());
    frames.setOrder(w.order());
    SdlInput input(engine.input(), [&engine] { return engine.typingInField(); });
    Layout layout = measure(w);
    // A frame that looks like the last one is neither drawn nor presented again.
    bool changed = false;
    engine.setDrawHook([&] {
        w.attach(frames);
        changed = frames.render(engine, layout.outputWidth, layout.outputHeight) && w.show(frames.frame());
    });
    std::uint64_t freq = SDL_GetPerformanceFrequency();
    std::uint64_t last = SDL_GetPerformanceCounter();
    std::int64_t presented = 0, frameCount = 0;
    bool closed = false;
    std::optional<WindowSize> chosen;
    while (!closed && !engine.quitRequested()) {
        std::uint64_t start = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) closed = true;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                layout = measure(w);
                if (auto size = w.restoredSize()) chosen = size;
            }
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) frames.invalidate();
            input.setLetterbox(layout.window);
            input.setWindowSize(layout.windowWidth, layout.windowHeight);
            input.handle(e);
        }
        if (closed) break;
        auto dt = static_cast<std::int64_t>(static_cast<double>(start - last) * 1e9 / static_cast<double>(freq));
        last = start;
        engine.runFrame(std::clamp<std::int64_t>(dt, 0, kMaxFrameNs));
        input.afterFrame();
        if (changed) {
            w.present();
            if (++presented == 1) {
                engine::Log::info("first frame presented");
                afterFirstPresent();
            }
        }
        if (!options.screenshotFile.empty() && ++frameCount == std::max(1, options.screenshotAfterFrames) &&
            captureToPng(engine, options.screenshotFile))
            engine::Log::info("screenshot written: " + options.screenshotFile.string());
        pace(start, engine.device().targetFrameRate);
    }
    engine.setDrawHook({});
    // Kept only when the player changed it: an unchanged window fits the next display afresh.
    if (chosen && *chosen != w.openedSize() && !options.sizeFile.empty()) writeWindowSize(options.sizeFile, *chosen);
    return !closed;
}

}  // namespace

int runDesktop(engine::Engine& engine, const DesktopOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::error(std::string("window: cannot start video: ") + SDL_GetError());
        return 1;
    }
    int code = 1;
    {
        Window w(options, placeWindow(options));
        if (!w.valid()) {
            engine::Log::error(std::string("window: cannot open: ") + SDL_GetError());
        } else {
            // The sound device opens once the first frame is up: opening it can take
            // longer than drawing that frame, and the logo scene plays no sound.
            std::optional<SdlAudio> audio;
            auto afterFirstPresent = [&] {
                if (!options.soundLibraryMessages) quietSoundLibrary();
                audio.emplace();
                if (audio->ready()) engine.setAudio(&*audio);
                if (options.afterFirstFrame) options.afterFirstFrame();
            };
            bool byItself = loop(engine, options, w, afterFirstPresent);
            engine.runQuitSteps();
            engine.store().save();
            code = byItself ? engine.exitCode() : 0;
            // Sound sources outlive this function; they must not reach a closed device.
            if (audio && engine.audio() == &*audio) engine.setAudio(nullptr);
            if (audio && options.processEndsAfter) audio->leaveOpenAtExit();
        }
    }
    if (!options.processEndsAfter) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return code;
}

}  // namespace platform::sdl
