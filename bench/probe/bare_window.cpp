// A bare SDL window: the baseline the window benchmark compares the game
// against. It opens a 450 x 720 window and a renderer (software with
// "--software", else accelerated), clears and presents at 60 frames a second,
// logs "first frame presented" after its first present and stops on SDL_QUIT
// (SIGTERM or the window closing).
#include <SDL.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    bool software = argc > 1 && std::strcmp(argv[1], "--software") == 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("probe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) return 1;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    long frames = 0;
    for (bool closed = false; !closed;) {
        Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) closed = true;
        SDL_SetRenderDrawColor(renderer, 250, 200, 160, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (++frames == 1) std::fprintf(stderr, "first frame presented\n");
        Uint64 due = start + freq / 60, now = SDL_GetPerformanceCounter();
        if (now + freq / 1000 < due) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / freq));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
