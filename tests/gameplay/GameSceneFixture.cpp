/*
 * Builds a playable scene in code and lets a test step it frame by frame. The constructor only
 * registers build under scene 1; load runs it, so gm, ui, tutorial and the object pointers stay
 * null until then, and the helpers that use gm must come after load. build attaches the three
 * controller components first, and the builders that follow store the objects they create in those
 * components as well as in GameScene's own members. Time moves only when frames is called, so
 * pointer changes and store writes made between two calls take effect at a known point.
 */
#include "gameplay/GameSceneFixture.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/sound/SoundSource.h"
#include "engine/time/AnimationClip.h"
#include "engine/time/AnimationPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "gameplay/FallAnimation.h"
#include "gameplay/FillAnimation.h"
#include "gameplay/GameManager.h"
#include "gameplay/Pitcher.h"
#include "gameplay/glassColorController.h"
#include "scores/leaderBoardUIControl.h"
#include "scores/parseLoginScript.h"
#include "ui/TutorialManager.h"
#include "ui/UIController.h"

namespace testsupport {

namespace {
using engine::SceneObject;

// A null parent gives a top-level object. The position is local and defaults to zero, so a child
// shares its parent's position unless the caller passes another one.
SceneObject* make(engine::Engine& e, const std::string& name, SceneObject* parent, engine::Vec2 size,
                  engine::Vec3 pos = {}) {
    SceneObject* o = e.createObject(name, parent);
    o->size = size;
    o->localPosition = pos;
    return o;
}

engine::Text* text(engine::Engine& e, const std::string& name, SceneObject* parent) {
    return make(e, name, parent, {300, 80})->addComponent<engine::Text>();
}

// Only the name is filled in. Each call returns a separate object, so a test can tell which sprite
// is shown by comparing pointers, as with spriteTooCold.
engine::PicturePtr picture(const std::string& name) {
    auto p = std::make_shared<engine::Picture>();
    p->name = name;
    return p;
}

// An animation player carrying empty clips of the given names.
void clips(SceneObject* o, std::initializer_list<const char*> names) {
    auto* player = o->addComponent<engine::AnimationPlayer>();
    for (const char* n : names) {
        auto clip = std::make_shared<engine::AnimationClip>();
        // The name is what a test reads back through lastPlayed(), so it has to match the string
        // the game code plays.
        clip->name = n;
        player->addClip(clip);
    }
}
}  // namespace

engine::EngineConfig configFor(const std::filesystem::path& dataDir, std::uint64_t seed) {
    engine::EngineConfig c;
    c.seed = seed;
    c.dataDir = dataDir;
    return c;
}

// By the usual HSV formula this is about red 1, green 0.65 and blue 0.5. The colour tests count
// their saturation steps down from the 0.5.
engine::Color GameScene::initialLiquid() { return engine::hsvToRgb(0.05f, 0.5f, 1.0f); }

GameScene::GameScene(std::filesystem::path dataDir, std::uint64_t seed) : engine(configFor(dataDir, seed)) {
    // The callback captures this, so a GameScene has to stay at one address for as long as its
    // engine may load scene 1.
    engine.registerScene(1, "Game", [this](engine::Engine& e, engine::Scene&) { build(e); });
}

// The stored value is also the sound setting: the muted tests pass 0 and expect a pour to make no
// sound.
void GameScene::markLaunchedBefore(int soundState) { engine.store().setInt("soundState", soundState); }

void GameScene::load() {
    engine.loadScene(1);
    frames(1);
}

void GameScene::frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame(kFrameNs);
}

void GameScene::seconds(double s) { frames(static_cast<int>(std::lround(s * 100.0))); }

void GameScene::pointer(bool down) { engine.input().setPointerDown(down); }

// n is a value for the counter to reach, not a number of extra ticks: if the counter is already
// there, no frame runs. The loop gives up silently after 1000 frames, so a test should check the
// counts it relies on. The pointer is released after the last frame, so the game notices the lift
// only in a later one; callers run another 0.03 s to let one tick see it.
void GameScene::holdTicks(int n) {
    pointer(true);
    for (int i = 0; i < 1000 && gm->counter < n; ++i) frames(1);
    pointer(false);
}

void GameScene::startGameAndWait() {
    gm->StartGame();
    seconds(1.0);
}

void GameScene::build(engine::Engine& e) {
    SceneObject* controller = e.createObject("GameController");
    gm = controller->addComponent<GameManager>();
    ui = controller->addComponent<UIController>();
    tutorial = controller->addComponent<TutorialManager>();
    // The builders below do not read each other's objects, so only the components above have to
    // exist before them.
    buildGlasses(e);
    buildPitchers(e);
    buildScreens(e);
    buildTutorial(e);
}

void GameScene::buildGlasses(engine::Engine& e) {
    SceneObject* root = make(e, "Glasses", nullptr, {800, 800}, {0, -250, 0});
    // This order is repeated in glasses and in the four gm assignments below, so the three places
    // have to change together.
    const char* names[] = {"RectangleGlass", "TrapeziumGlass", "TriangleGlass", "CylinderGlass"};
    for (int i = 0; i < 4; ++i) {
        // The order in which children are added is part of the layout, because tests fetch them by
        // index: Fill is 0, Outline 1, HighSpill 2, LowSpill 3 and Overflow 4.
        SceneObject* glass = make(e, names[i], root, {300, 400});
        SceneObject* fill = make(e, "Fill", glass, {300, 400});
        auto* liquid = fill->addComponent<engine::Image>();
        liquid->fillMethod = engine::FillMethod::Vertical;
        liquid->color = initialLiquid();
        // Sits on the same object as the liquid's Image, whose colour it changes step by step.
        fill->addComponent<glassColorController>();
        make(e, "Outline", glass, {300, 400})->addComponent<engine::Image>();
        for (const char* spill : {"HighSpill", "LowSpill"}) {
            SceneObject* s = make(e, spill, glass, {300, 200});
            s->addComponent<engine::Image>()->fillMethod = engine::FillMethod::Vertical;
            s->addComponent<FillAnimation>();
            // Both spills start hidden, so an active one after a level shows which kind of
            // overfilling was judged.
            s->setActive(false);
        }
        // Accompanies either spill: the outcome tests expect it to be active whenever the high or
        // the low one is.
        SceneObject* overflow = make(e, "Overflow", glass, {320, 60});
        overflow->addComponent<engine::Image>();
        overflow->setActive(false);
        glasses[static_cast<std::size_t>(i)] = glass;
    }
    gm->rectangleGlass = glasses[0];
    gm->trapeziumGlass = glasses[1];
    gm->triangleGlass = glasses[2];
    gm->cylinderGlass = glasses[3];
}

void GameScene::buildPitchers(engine::Engine& e) {
    // Builds one side and returns its holder. frameList and pitcherObj are outputs, passed by
    // reference so that the same code fills the hot members and then the cold ones.
    auto holder = [&](const char* name, bool hot, float x, std::vector<SceneObject*>& frameList,
                      SceneObject*& pitcherObj) {
        SceneObject* h = make(e, name, nullptr, {200, 200}, {x, 350, 0});
        auto* stream = h->addComponent<FallAnimation>();
        for (int i = 0; i < 3; ++i) {
            SceneObject* f = make(e, "Stream" + std::to_string(i), h, {20, 200}, {0, -50, 0});
            f->pivot = {0.5f, 1.0f};
            f->addComponent<engine::Image>();
            f->setActive(false);
            frameList.push_back(f);
        }
        // Handed over after the loop, when the list holds all three frames.
        stream->animImages = frameList;
        // As a child of the holder, the pitcher disappears with it while its own activeSelf()
        // stays true. The tests check the two flags separately after a won level.
        pitcherObj = make(e, hot ? "HotPitcher" : "ColdPitcher", h, {100, 100});
        pitcherObj->addComponent<Pitcher>()->isHot = hot;
        make(e, "Water", pitcherObj, {100, 100})->addComponent<engine::Image>()->fillMethod =
            engine::FillMethod::Vertical;
        return h;
    };
    hotHolder = holder("HotHolder", true, -150, hotFrames, hotPitcher);
    coldHolder = holder("ColdHolder", false, 150, coldFrames, coldPitcher);
    // A level begins with the hot phase, so only the hot side is visible at first; lifting the
    // pointer after a hot pour swaps the two holders.
    coldHolder->setActive(false);
    gm->hotPitcher = hotPitcher;
    gm->coldPitcher = coldPitcher;
}

void GameScene::buildScreens(engine::Engine& e) {
    SceneObject* home = make(e, "HomePanel", nullptr, {800, 1280});
    clips(home, {"homePanelAnimationHomeToGame", "homePanelAnimationGameToHome", "restartGame"});
    // Created before the other children, so it takes index 0 in the panel.
    make(e, "HomeFirst", home, {10, 10});
    ui->homePanel = home;
    ui->title = make(e, "Title", home, {600, 200});
    ui->title->addComponent<engine::Image>();
    ui->highScore = text(e, "HighScore", home);
    ui->highScoreTitle = text(e, "HighScoreTitle", home);
    auto button = [&](const char* name) {
        SceneObject* b = make(e, name, home, {120, 120});
        b->addComponent<engine::Image>();
        b->addComponent<engine::Button>();
        return b;
    };
    ui->buttonSound = button("ButtonSound");
    ui->soundOff = make(e, "SoundIcon", ui->buttonSound, {80, 80});
    ui->soundOff->addComponent<engine::Image>();
    ui->buttonHelp = button("ButtonHelp");
    ui->buttonShare = button("ButtonShare");
    ui->buttonLeaderboard = button("ButtonLeaderboard");
    ui->buttonMoreGames = button("ButtonMoreGames");
    ui->promoteDialog = make(e, "PromoteDialog", home, {600, 600});

    SceneObject* game = make(e, "GameElements", nullptr, {800, 1280});
    clips(game, {"gamesPanelAnimationHomeToGame", "gamesPanelAnimationGameToHome", "gamesPanelAnimationGameToHome1"});
    ui->gameElements = game;
    ui->buttonBack = make(e, "ButtonBack", game, {100, 100});
    ui->buttonBack->setActive(false);
    // With centred pivots, a panel 300 wide at x = 1008 starts at 858, beyond the half width of
    // 400 of GameElements. Both side panels therefore begin outside it.
    ui->deetsLeft = make(e, "DeetsLeft", game, {300, 200}, {-1008, 500, 0});
    ui->deetsRight = make(e, "DeetsRight", game, {300, 200}, {1008, 500, 0});
    ui->deetsPanel = make(e, "DeetsPanel", game, {300, 200});
    clips(ui->deetsPanel, {"scoreIncrease"});
    // Displays the score, not the level number: the tests expect "3" after a three-point win on
    // level 1 and "0" after StartGame.
    ui->levelText = text(e, "LevelText", ui->deetsRight);
    ui->compositionValText = text(e, "CompositionText", ui->deetsLeft);
    ui->madResult = text(e, "MadResult", game);
    ui->gameOverTitle = text(e, "GameOverTitle", game);
    ui->gameOverMessage = text(e, "GameOverMessage", game);
    ui->gameOverText = text(e, "GameOverText", game);
    ui->gameOverRestart = make(e, "GameOverRestart", game, {200, 100})->addComponent<engine::Image>();
    ui->gameOverTextBg = make(e, "GameOverTextBg", game, {300, 150})->addComponent<engine::Image>();
    ui->spriteTooHot = picture("tooHot");
    ui->spriteTooCold = picture("tooCold");
    ui->spriteSoundOn = picture("soundOn");
    ui->spriteSoundOff = picture("soundOff");

    SceneObject* box = make(e, "MessageBox", nullptr, {500, 200});
    clips(box, {"popUp", "popDown"});
    ui->messageWindow = text(e, "MessageWindow", box);
    // Hidden until there is a message; a won level is expected to activate it.
    box->setActive(false);
    ui->messageBox = box;

    ui->soundSystem = make(e, "SoundSystem", nullptr, {1, 1})->addComponent<engine::SoundSource>();
    ui->effectSystem = make(e, "EffectSystem", nullptr, {1, 1})->addComponent<engine::SoundSource>();
    // Looping lets the sound last as long as a pour does. The tests tell pouring from silence by
    // this source's volume.
    ui->effectSystem->loop = true;

    SceneObject* first = make(e, "FirstPanel", nullptr, {600, 400});
    auto* login = first->addComponent<parseLoginScript>();
    login->nameInput = make(e, "NameInput", first, {400, 80})->addComponent<engine::InputField>();
    first->setActive(false);
    ui->firstPanel = first;
    SceneObject* leader = make(e, "LeaderPanal", nullptr, {600, 900});
    ui->leaderContent = make(e, "LeaderContent", leader, {600, 0});
    ui->leaderContent->addComponent<leaderBoardUIControl>();
    leader->setActive(false);
    ui->leaderPanal = leader;
}

void GameScene::buildTutorial(engine::Engine& e) {
    SceneObject* panel = make(e, "TutorialPanel", nullptr, {800, 1280});
    tutorial->tutorialPanel = panel;
    tutorial->baseText = make(e, "PageCounter", panel, {200, 60});
    tutorial->baseText->addComponent<engine::Text>();
    for (int i = 0; i < TutorialManager::NO_OF_PANELS; ++i) {
        SceneObject* page = make(e, "Page" + std::to_string(i), panel, {700, 1000});
        // One picture is added for each page in the same pass, so tutorialImages[i] belongs to
        // panelList[i].
        tutorial->tutorialImages.push_back(make(e, "Picture" + std::to_string(i), page, {100, 100}));
        page->setActive(false);
        pages.push_back(page);
    }
    tutorial->panelList = pages;
    panel->setActive(false);
}

}  // namespace testsupport
