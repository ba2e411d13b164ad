#include "platform/sdl/DesktopApp.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/sdl/CapturePng.h"
#include "platform/sdl/DrawContext.h"
#include "platform/sdl/GpuProbe.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"

namespace platform::sdl {

namespace {

// A frame never advances the game by more than this, so a stall (a dragged
// window, a breakpoint) does not turn into a jump.
constexpr std::int64_t kMaxFrameNs = 100'000'000;

// On X11 or Wayland without a graphics device (a virtual X server, a remote
// session) the software renderer starts and draws faster than emulated
// OpenGL. SDL_RENDER_DRIVER still picks the renderer when set.
bool preferSoftware() {
    const char* driver = SDL_GetCurrentVideoDriver();
    bool linuxDesktop = driver && (std::string(driver) == "x11" || std::string(driver) == "wayland");
    return linuxDesktop && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !hasGpuDevice();
}

// The window, its renderer and the canvas texture the scene is drawn into.
// A software renderer draws the scene into a surface of ours instead (where
// the scene renderer uses its own faster blits), uploaded to the canvas.
class Window {
public:
    explicit Window(const DesktopOptions& o) {
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return;
        if (preferSoftware()) {
            // The window surface itself, not an emulated OpenGL texture under it (unless asked for by SDL_* variables).
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) return;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        engine::Log::info(std::string("window: renderer ") + (info.name ? info.name : "?"));
        const int w = static_cast<int>(kCanvasWidth), h = static_cast<int>(kCanvasHeight);
        if (info.flags & SDL_RENDERER_SOFTWARE) {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (surface_) sceneRenderer_ = SDL_CreateSoftwareRenderer(surface_);
            if (sceneRenderer_)
                canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        } else {
            canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        }
        if (canvas_) SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeLinear);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() {
        if (canvas_) SDL_DestroyTexture(canvas_);
        if (sceneRenderer_) SDL_DestroyRenderer(sceneRenderer_);
        if (surface_) SDL_FreeSurface(surface_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }
    bool valid() const { return canvas_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    SDL_Texture* canvas() const { return canvas_; }
    // What the scene is drawn with: the window's renderer, or ours on our surface.
    SDL_Renderer* sceneRenderer() const { return sceneRenderer_ ? sceneRenderer_ : renderer_; }
    // Our surface for the scene; null when the scene draws into the canvas texture.
    SDL_Surface* surface() const { return surface_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sceneRenderer_ = nullptr;
    SDL_Texture* canvas_ = nullptr;
};

// The letterbox in window units (pointer events) and in output pixels (drawing).
struct Layout {
    Letterbox window;
    Letterbox output;
    float windowWidth = 1, windowHeight = 1;
};

Layout measure(const Window& w) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(w.window(), &ww, &wh);
    SDL_GetRendererOutputSize(w.renderer(), &ow, &oh);
    Layout l;
    l.windowWidth = static_cast<float>(ww);
    l.windowHeight = static_cast<float>(wh);
    l.window = Letterbox::fit(l.windowWidth, l.windowHeight);
    l.output = Letterbox::fit(static_cast<float>(ow), static_cast<float>(oh));
    return l;
}

// Draws the scene into the canvas texture, then the canvas letterboxed into the window.
void drawFrame(const Window& w, SceneRenderer& scene, engine::Engine& engine, const Layout& layout) {
    if (SDL_Surface* s = w.surface()) {
        scene.draw(engine);
        SDL_UpdateTexture(w.canvas(), nullptr, s->pixels, s->pitch);
    } else {
        SDL_SetRenderTarget(w.renderer(), w.canvas());
        scene.draw(engine);
        SDL_SetRenderTarget(w.renderer(), nullptr);
    }
    SDL_SetRenderDrawColor(w.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(w.renderer());
    SDL_Rect dst = layout.output.rect();
    SDL_RenderCopy(w.renderer(), w.canvas(), nullptr, &dst);
}

// Sleeps off what is left of a frame at the target rate (vsync may already have).
void pace(std::uint64_t frameStart, int targetFps) {
    if (targetFps <= 0) return;
    std::uint64_t freq = SDL_GetPerformanceFrequency();
    std::uint64_t due = frameStart + freq / static_cast<std::uint64_t>(targetFps);
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (now + freq / 1000 < due) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / freq));
}

// Runs the loop; true when the game asked to quit, false when closed from outside.
bool loop(engine::Engine& engine, const DesktopOptions& options, const Window& w) {
    SceneRenderer scene(w.sceneRenderer(), w.surface());
    SdlInput input(engine.input());
    Layout layout = measure(w);
    engine.setDrawHook([&] { drawFrame(w, scene, engine, layout); });
    std::uint64_t freq = SDL_GetPerformanceFrequency();
    std::uint64_t last = SDL_GetPerformanceCounter();
    std::int64_t frames = 0;
    bool closed = false;
    while (!closed && !engine.quitRequested()) {
        std::uint64_t start = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) closed = true;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) layout = measure(w);
            input.setLetterbox(layout.window);
            input.setWindowSize(layout.windowWidth, layout.windowHeight);
            input.handle(e);
        }
        if (closed) break;
        auto dt = static_cast<std::int64_t>(static_cast<double>(start - last) * 1e9 / static_cast<double>(freq));
        last = start;
        engine.runFrame(std::clamp<std::int64_t>(dt, 0, kMaxFrameNs));
        input.afterFrame();
        SDL_RenderPresent(w.renderer());
        if (++frames == 1) engine::Log::info("first frame presented");
        if (!options.screenshotFile.empty() && frames == std::max(1, options.screenshotAfterFrames) &&
            captureToPng(engine, options.screenshotFile))
            engine::Log::info("screenshot written: " + options.screenshotFile.string());
        pace(start, engine.device().targetFrameRate);
    }
    engine.setDrawHook({});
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
        Window w(options);
        if (!w.valid()) {
            engine::Log::error(std::string("window: cannot open: ") + SDL_GetError());
        } else {
            SdlAudio audio;
            if (audio.ready()) engine.setAudio(&audio);
            bool byItself = loop(engine, options, w);
            engine.runQuitSteps();
            engine.store().save();
            code = byItself ? engine.exitCode() : 0;
            // Sound sources outlive this function; they must not reach a closed device.
            if (engine.audio() == &audio) engine.setAudio(nullptr);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return code;
}

}  // namespace platform::sdl
