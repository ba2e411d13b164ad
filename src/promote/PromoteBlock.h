#pragma once

#include <optional>
#include <string>

#include "engine/image/Picture.h"
#include "engine/scene/Component.h"
#include "engine/time/Sequence.h"
#include "promote/PromoteConfigs.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

// The promotion block: a small icon of another app of the maker (an entry of
// "pconfigIcon.json" whose "andStatus" is 1); a tap on the icon opens a large
// picture, a tap on the picture opens the app's store page. Every block object
// created online loads and shows; the icon appears once both the icon and the
// picture are in place. The document is shared by every block of the process
// and, after one good download, reused without a new request.
class PromoteBlock : public engine::Component {
public:
    // Path of the document on the server and name of its cache file.
    static inline const std::string fileSeverName = "pconfigIcon.json";

    // The block document and whether one download succeeded, for the whole process.
    static inline std::optional<PromoteIcons> promoteConfig;
    static inline bool isDownloadSuccess = false;

    // Set once the object passes its network check: "andStatus" is the entry's status flag.
    bool isAndroidPlatform = false;
    // The chosen entry.
    std::optional<PromoteSingleIcon> promoteApp;
    // The icon's container, shown once icon and picture are in place (scene content).
    engine::SceneObject* appIconContainer = nullptr;
    // The icon.
    engine::Image* appIcon = nullptr;
    // The picture's container, opened by a tap on the icon (scene content).
    engine::SceneObject* appImageContainer = nullptr;
    // The picture.
    engine::Image* appImage = nullptr;
    // The icon is in place.
    bool isIconDownloadSuccess = false;
    // The picture is in place and sized.
    bool isImageDownloadSuccess = false;
    // When set, its rectangle is the area the picture is fitted into.
    engine::SceneObject* canvasObject = nullptr;

    // Chooses an entry anew and fetches its icon and picture (forceShow changes nothing).
    void ShowPromote(bool forceShow);
    // Puts the icon in place; shows it when the picture is already there.
    void SetIconSprite(engine::PicturePtr sprite);
    // Puts the picture in place and sizes it, still hidden; shows the icon when it is already there.
    void SetImageSprite(engine::PicturePtr sprite);
    // Shows or hides the icon container at once.
    void ShowPromoteIcon(bool visible);
    // Shows or hides the picture container, at once or with the grow / shrink animation.
    void ShowPromoteImage(bool visible, bool animation);
    // A tap on the icon: opens the picture.
    void ClickIcon();
    // A tap on the picture: the store page, then icon and picture hide.
    void ClickImage();
    // The picture's close control: icon and picture hide.
    void ClickCloseImage();
    // Asks the host to open the Android store's web page of package (appid is not used).
    static void GotoMarket(const std::optional<std::string>& appid, const std::optional<std::string>& package);

    // The document mapped from text, or none (the mapper's error is logged).
    static std::optional<PromoteIcons> TryParseConfig(const std::string& result);
    // Forgets the document and the download flag, as a new app process starts (in-process tests).
    static void ResetProcessState();

    std::string typeName() const override { return "PromoteBlock"; }

protected:
    // Hides icon and picture and, online, starts loading.
    void awake() override;

private:
    // The cached document, or none; the block has no built-in copy.
    static std::optional<PromoteIcons> LoadFromLocal();
    // Cache, then the server unless a download already succeeded, then ShowPromote(false).
    engine::Sequence DownloadPromoteConfig();
    // The chosen entry's "appid" and "package" for the log lines.
    std::string entryText() const;
};
