#include "app/art/Art.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

#include "app/art/PictureJob.h"
#include "app/art/Sounds.h"
#include "app/art/desktop/CairoCanvas.h"
#include "app/art/desktop/Draw.h"
#include "engine/base/FileOps.h"
#include "engine/base/Log.h"

namespace {

// Every picture, the ones named in first at the front, then the largest first
// so that the threads finish together.
art::PictureJobs allJobs(const std::vector<std::string>& first) {
    art::PictureJobs jobs;
    for (auto family : {art::glassPictures, art::pitcherPictures, art::backgroundPictures, art::brandPictures,
                        art::buttonPictures, art::panelPictures, art::tutorialPictures, art::badgePictures,
                        art::promotionPictures}) {
        auto some = family();
        std::move(some.begin(), some.end(), std::back_inserter(jobs));
    }
    auto named = [&](const art::PictureJob& j) {
        return std::find(first.begin(), first.end(), j.spec.name) != first.end();
    };
    auto pixels = [](const art::PictureJob& j) { return art::pixelWidth(j.spec) * art::pixelHeight(j.spec); };
    std::sort(jobs.begin(), jobs.end(), [&](const art::PictureJob& a, const art::PictureJob& b) {
        if (named(a) != named(b)) return named(a);
        return pixels(a) > pixels(b);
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
    art::CairoCanvas canvas({"font", 4, 4, 1});
    art::textPath(canvas.cr(), "T", 2, 2, 2);
    cairo_fill(canvas.cr());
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

struct ArtBuild::Work {
    static constexpr SoundJob kSounds[] = {{art::kSoundPour, art::pourLoop},
                                           {art::kSoundGood, art::goodChime},
                                           {art::kSoundBad, art::badThud},
                                           {art::kSoundButton, art::buttonClick}};

    explicit Work(const std::vector<std::string>& first)
        : jobs(allJobs(first)),
          firstCount(static_cast<std::size_t>(std::count_if(jobs.begin(), jobs.end(),
                                                            [&](const art::PictureJob& j) {
                                                                return std::find(first.begin(), first.end(),
                                                                                 j.spec.name) != first.end();
                                                            }))),
          pictures(jobs.size()),
          sounds(std::size(kSounds)),
          doneFlags(jobs.size(), false) {}

    // Task i: the first pictures, then the sounds, then the other pictures.
    std::size_t taskCount() const { return jobs.size() + sounds.size(); }
    void runTask(std::size_t i) {
        if (i >= firstCount && i < firstCount + sounds.size()) {
            const SoundJob& s = kSounds[i - firstCount];
            sounds[i - firstCount] = makeSound(s.name, s.make());
            return;
        }
        const std::size_t picture = i < firstCount ? i : i - sounds.size();
        pictures[picture] = drawPicture(jobs[picture]);
        std::lock_guard lock(mutex);
        doneFlags[picture] = true;
        pictureDone.notify_all();
    }
    // The launcher's work: the first pictures alone, so that they are ready soon
    // and hardly slow what runs beside them; then, once allowed, the rest on a
    // few threads. Each task writes only its own result.
    void runAll() {
        std::size_t next = 0;
        for (; next < firstCount && !stop; ++next) runTask(next);
        if (waitForRest()) {
            warmUpFont();
            runPool(next);
        }
        // A stopped build wakes a waiter too; it only stops while nobody waits.
        std::lock_guard lock(mutex);
        std::fill(doneFlags.begin(), doneFlags.end(), true);
        pictureDone.notify_all();
    }
    // Many threads drawing (and mapping fresh memory) slow the window's start a
    // lot, even at a low priority, so the rest waits for the word; false when stopped.
    bool waitForRest() {
        std::unique_lock lock(mutex);
        restAllowed.wait(lock, [&] { return goAhead; });
        return !stop;
    }
    void runPool(std::size_t from) {
        std::atomic<std::size_t> next{from};
        auto worker = [&] {
            for (std::size_t i = next++; i < taskCount() && !stop; i = next++) runTask(i);
        };
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        std::vector<std::thread> pool;
        for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
        worker();
        for (auto& t : pool) t.join();
    }
    void allowRest() {
        std::lock_guard lock(mutex);
        goAhead = true;
        restAllowed.notify_all();
    }
    void finish() {
        allowRest();
        if (launcher.joinable()) launcher.join();
    }

    const art::PictureJobs jobs;
    const std::size_t firstCount;
    std::vector<engine::PicturePtr> pictures;
    std::vector<engine::SoundClipPtr> sounds;
    std::mutex mutex;
    std::condition_variable pictureDone;
    std::vector<bool> doneFlags;  // under mutex
    std::condition_variable restAllowed;
    bool goAhead = false;  // under mutex
    std::atomic<bool> stop{false};
    std::thread launcher;
};

ArtBuild::ArtBuild(std::vector<std::string> first) : work_(std::make_unique<Work>(first)) {
    work_->launcher = std::thread([w = work_.get()] { w->runAll(); });
}

ArtBuild::~ArtBuild() {
    work_->stop = true;
    work_->finish();
}

void ArtBuild::drawRest() { work_->allowRest(); }

void ArtBuild::registerFirst(engine::Resources& resources) {
    Work& w = *work_;
    {
        std::unique_lock lock(w.mutex);
        w.pictureDone.wait(lock, [&] {
            return std::all_of(w.doneFlags.begin(),
                               w.doneFlags.begin() + static_cast<std::ptrdiff_t>(w.firstCount),
                               [](bool done) { return done; });
        });
    }
    for (std::size_t i = 0; i < w.firstCount; ++i)
        if (w.pictures[i]) resources.addPicture(w.jobs[i].spec.name, w.pictures[i]);
}

void ArtBuild::registerAll(engine::Resources& resources) {
    Work& w = *work_;
    w.finish();
    for (std::size_t i = 0; i < w.jobs.size(); ++i) {
        if (!w.pictures[i]) engine::Log::error(std::string("Art: could not draw ") + w.jobs[i].spec.name);
        resources.addPicture(w.jobs[i].spec.name, w.pictures[i]);
    }
    for (std::size_t i = 0; i < w.sounds.size(); ++i) resources.addSound(Work::kSounds[i].name, w.sounds[i]);
    registerFont(resources);
}

void registerArt(engine::Resources& resources) { ArtBuild().registerAll(resources); }
