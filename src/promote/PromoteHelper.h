#pragma once

#include <optional>
#include <string>

#include "engine/image/Picture.h"
#include "engine/scene/Component.h"
#include "engine/time/Sequence.h"
#include "promote/PromoteConfigs.h"
#include "promote/PromoteSettings.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

// The promotion pop-up: at most once per app run, never on the app's first
// run nor when offline at creation, shows one large picture of another app of
// the maker, chosen at random among the entries of "pconfig.json" that fit this
// device. A tap on the picture opens its store page; the close control hides it.
//
// Creation decides and starts the download; the document comes from the
// server, else the cached file, else the built-in "pconfig" resource; after 3 s
// of game time without a reply the cache is used at once while the download goes on.
class PromoteHelper : public engine::Component {
public:
    static inline const std::string TAG = promote::TAG;
    // Path of the document on the server and name of its cache file.
    static inline const std::string fileSeverName = "pconfig.json";
    // Name of the built-in copy among the app's text resources.
    static inline const std::string fileLocalName = "pconfig";
    // Seconds of game time the download has before the cache is used.
    static constexpr double kLoadTimeout = 3.0;

    // 1 when the process starts; 2 once a pop-up object passed the first checks.
    static inline int showedTimes = 1;
    // True once a pop-up object has had its turn in this run.
    static inline bool isShow = false;

    // The platform an entry's "platform" must name (or leave empty).
    std::string platform = "android";
    // The pop-up document, once loaded.
    std::optional<PromoteConfigs> promoteConfig;
    // The chosen entry.
    std::optional<PromoteSingleConfig> promoteApp;
    // True when loading is over or was never started.
    bool isLoad = true;
    // Game time when loading started.
    double startLoad = 0;
    // The container, shown and hidden as a whole (scene content).
    engine::SceneObject* appImageContainer = nullptr;
    // The picture; when unset, the image on the pop-up's own object.
    engine::Image* appImage = nullptr;
    // When set, its rectangle is the area the picture is fitted into.
    engine::SceneObject* canvasObject = nullptr;
    // True once an entry has been chosen.
    bool isImageShowed = false;

    // Chooses an entry of the document and starts fetching its picture; with
    // forceShow false only while no entry has been chosen.
    void ShowPromote(bool forceShow);
    // Puts the picture in place, fits it, shows the container with a grow and stores "LastShow".
    void SetImageSprite(engine::PicturePtr sprite);
    // Shows or hides the container at once.
    void ShowPromoteImage(bool visible);
    // The close control: shrinks the picture over 0.4 s, then hides the container.
    void HidePromoteImage();
    // A tap on the picture: opens the chosen app's store page and hides the pop-up at once.
    void ClickImage();

    // The document mapped from text, or none (the mapper's error is logged).
    static std::optional<PromoteConfigs> TryParseConfig(const std::string& result);
    // Forgets the once-per-run state, as a new app process starts (in-process tests run many games).
    static void ResetProcessState();

    std::string typeName() const override { return "PromoteHelper"; }

protected:
    // Decides whether this run shows a pop-up and starts loading.
    void awake() override;
    // The loading time-out.
    void update() override;

private:
    // Cached document, else the built-in copy; marks loading as over.
    std::optional<PromoteConfigs> LoadFromLocal();
    // Downloads the document, falls back to LoadFromLocal, then ShowPromote(false).
    engine::Sequence DownloadPromoteConfig();
    // Stops loading for this run and hides the pop-up's own object.
    void skipThisRun();
};
