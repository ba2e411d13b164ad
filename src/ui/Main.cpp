/*
 * Draws both buttons anew on each GUI pass and turns a press into one IOSBridgeHelper call; no
 * answer from either dialog is read here.
 */
#include "ui/Main.h"

#include "engine/Engine.h"
#include "services/IOSBridgeHelper.h"

namespace {

// Texts of the sample dialog (settings of the test overlay).
constexpr const char* kDialogTitle = "Sample dialog";
constexpr const char* kDialogMessage = "A native dialog with two buttons.";

void askForRating() {
    IOSBridgeHelper::showRateUsPopUP("Like this game?", "Please rate to support future updates!", "Rate app",
                                     "Later", "No, thanks");
}

}  // namespace

// The fallback text labels the button when the picture is not set or has an empty name.
std::string Main::face(const engine::PicturePtr& picture, const char* fallback) {
    return picture && !picture->name.empty() ? picture->name : fallback;
}

void Main::onGui() {
    engine::Gui& gui = engine().gui();
    if (gui.button(engine::Rect{0, 44, 120, 120}, face(Button0, "Rate"))) askForRating();
    if (gui.button(engine::Rect{200, 44, 120, 120}, face(Button1, "Dialog")))
        IOSBridgeHelper::showDialog(kDialogTitle, kDialogMessage, "Yes", "No");
}
