#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "services/ServicesFixture.h"
#include "ui/UIController.h"

class PromoteBlock;
class PromoteHelper;

namespace testsupport {

// A PNG file's bytes: w x h pixels of one colour.
std::string pngBytes(int w, int h, std::uint8_t red = 200);
// A JPEG file's bytes: w x h pixels of seeded noise, the kind of picture that PNG cannot shrink.
std::string noisyJpegBytes(int w, int h, int quality = 40);

// One run of the app (a new process as far as the promotion knows) on the
// headless services, with the real promotion scene content on a bare home
// screen, URL_Prefix pointing at prefix and the host reporting installed as installed.
class PromoteRun {
public:
    PromoteRun(const std::filesystem::path& dataDir, const std::string& prefix,
               std::vector<std::string> installed = {}, bool online = true);
    ~PromoteRun();

    engine::Engine& engine() { return world_.engine; }
    // Runs n frames of 1/60 s.
    void frames(int n) { world_.frames(n); }
    // Runs frames until done() (letting the local server work between them); false when it never came.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 1200);
    // Runs frames until a log line containing fragment has been written.
    bool runUntilLogged(const std::string& fragment, int maxFrames = 1200);

    PromoteHelper* popUp();
    PromoteBlock* block();
    // An object by its path under the home screen, e.g. "promoteDialog/appImageContainer".
    engine::SceneObject* at(const std::string& path);
    // Whether that object is shown (active in the hierarchy).
    bool shown(const std::string& path);
    // The sprite name of the image on that object ("" for none).
    std::string sprite(const std::string& path);
    // Host lines of one method.
    std::vector<nlohmann::json> hostCalls(const std::string& method) const;

    LogCapture log;

private:
    ServicesWorld world_;
    UIController ui_;
};

}  // namespace testsupport
