/*
 * Makes the game's pictures and sounds in parallel and registers them by name, followed by the
 * font. registerArt turns each picture job and sound job into a task that fills one slot of a
 * result vector, and runAll returns only when all the tasks are done. The resources are then
 * filled from the calling thread alone, so the workers never touch them.
 */
#include "app/art/Art.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "app/art/CairoCanvas.h"
#include "app/art/Draw.h"
#include "app/art/PictureJob.h"
#include "app/art/Sounds.h"
#include "engine/FileOps.h"
#include "engine/Log.h"

namespace {

art::PictureJobs allJobs() {
    art::PictureJobs jobs;
    for (auto family : {art::glassPictures, art::pitcherPictures, art::backgroundPictures, art::brandPictures,
                        art::buttonPictures, art::panelPictures, art::tutorialPictures, art::badgePictures,
                        art::promotionPictures}) {
        auto some = family();
        std::move(some.begin(), some.end(), std::back_inserter(jobs));
    }
    // Largest first, so that the threads finish together.
    std::sort(jobs.begin(), jobs.end(), [](const art::PictureJob& a, const art::PictureJob& b) {
        // Compares areas in pixels; the order affects only the timing, since results are matched
        // to jobs by index.
        return art::pixelWidth(a.spec) * art::pixelHeight(a.spec) >
               art::pixelWidth(b.spec) * art::pixelHeight(b.spec);
    });
    return jobs;
}

engine::PicturePtr drawPicture(const art::PictureJob& job) {
    art::CairoCanvas canvas(job.spec);
    job.draw(canvas.cr());
    return engine::makePicture(job.spec.name, canvas.takeImage());
}

// Loads the font once before the threads draw text, so they share a ready font.
void warmUpFont() {
    // A throwaway canvas: drawing one letter is enough to get the font loaded.
    art::CairoCanvas canvas({"font", 4, 4, 1});
    art::textPath(canvas.cr(), "T", 2, 2, 2);
    cairo_fill(canvas.cr());
}

// Runs the tasks on a few threads; each writes only its own result.
void runAll(const std::vector<std::function<void()>>& tasks) {
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // The atomic next++ gives each index to exactly one thread, and a thread that finishes
        // early simply takes the next task. Each thread stops at its first index past the end.
        for (std::size_t i = next++; i < tasks.size(); i = next++) tasks[i]();
    };
    // hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into 1,
    // and the calling thread then does all the work.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread is a worker too: with 4 threads, 3 are started here.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
}

engine::SoundClipPtr makeSound(const char* name, std::vector<std::int16_t> samples) {
    auto clip = std::make_shared<engine::SoundClip>();
    clip->name = name;
    clip->samples = std::move(samples);
    return clip;
}

// The installed font, for the renderer; a warning when it cannot be read.
void registerFont(engine::Resources& resources) {
    auto bytes = engine::fileOps().read(kSystemFontFile);
    if (!bytes) {
        engine::Log::warning(std::string("Art: cannot read the font ") + kSystemFontFile);
        // The pictures and sounds stay registered; only the font's entry is left out.
        return;
    }
    resources.addData(engine::kTextFontName,
                      std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)));
}

struct SoundJob {
    const char* name;
    std::vector<std::int16_t> (*make)();
};

}  // namespace

void registerArt(engine::Resources& resources) {
    warmUpFont();
    const art::PictureJobs jobs = allJobs();
    const SoundJob soundJobs[] = {{art::kSoundPour, art::pourLoop},
                                  {art::kSoundGood, art::goodChime},
                                  {art::kSoundBad, art::badThud},
                                  {art::kSoundButton, art::buttonClick}};
    // Both vectors get their full size before any task runs, so that the threads write to
    // separate, fixed elements and nothing is reallocated under them.
    std::vector<engine::PicturePtr> pictures(jobs.size());
    std::vector<engine::SoundClipPtr> sounds(std::size(soundJobs));
    std::vector<std::function<void()>> tasks;
    // The tasks hold references to these locals and copy only i, which is sound because runAll
    // joins its threads before registerArt returns.
    for (std::size_t i = 0; i < std::size(soundJobs); ++i)
        tasks.emplace_back([&, i] { sounds[i] = makeSound(soundJobs[i].name, soundJobs[i].make()); });
    for (std::size_t i = 0; i < jobs.size(); ++i)
        tasks.emplace_back([&, i] { pictures[i] = drawPicture(jobs[i]); });
    runAll(tasks);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // A picture that came out null is logged but still registered under its name.
        if (!pictures[i]) engine::Log::error(std::string("Art: could not draw ") + jobs[i].spec.name);
        resources.addPicture(jobs[i].spec.name, pictures[i]);
    }
    for (std::size_t i = 0; i < sounds.size(); ++i) resources.addSound(soundJobs[i].name, sounds[i]);
    registerFont(resources);
}
