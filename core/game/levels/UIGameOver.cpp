// The endless slide game's result screen; the level result and the level list build on it.
#include "core/game/levels/UIGameOver.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "core/app/Analytics.h"
#include "core/app/Helper.h"
#include "core/app/LocalizedString.h"
#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/app/UserData.h"
#include "core/game/BoardTables.h"
#include "core/game/GameOver.h"
#include "core/game/ShotFlash.h"
#include "core/game/Sound.h"
#include "core/game/levels/GameLayerNew.h"
#include "core/game/levels/LevelHooks.h"
#include "core/ui/SpriteButton.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Scale9Sprite.h"

using engine::Color3B;
using engine::LabelTTF;
using engine::Node;
using engine::Point;
using engine::Size;
using engine::Sprite;

namespace {

// Shows the result over a finished board and runs its row of buttons. create() makes just the
// dimming layer and claims touches; labels and buttons are built when the layer enters a scene, so
// it must join the running scene before initResult() fills them in. initResult() also stores a
// beaten best and sets m_strName, the prefix of the later analytics events. Leaving goes through
// m_bBackAllowed and setButtonsEnabled(), which keep it from starting twice. The button builders
// and handlers are virtual, so a subclass can change the row and what it does.
constexpr const char* kFont = "SourceSansPro-Bold.ttf";
constexpr const char* kPanel = "score_bg.png";
constexpr const char* kTitlePicture = "resultTitle.png";
constexpr float kScoreSize = 200.f;
constexpr float kTitleSize = 55.f;
constexpr float kBestSize = 50.f;
constexpr float kButtonSize = 50.f;
constexpr float kPanelHeight = 600.f;
constexpr float kButtonsBelow = 270.f;
constexpr float kButtonPadding = 40.f;
constexpr int kAdPosition = 13;

// Falls back to 1 without a view or for a scale of zero or less, because callers divide by the
// result.
float screenScale() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const float s = view ? view->getScaleX() : 1.f;
    return s > 0.f ? s : 1.f;
}

std::string tr(const std::string& key) { return Sharer::shareApp()->shareLocalizedString()->localizedStringForKey(key); }

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// The title fits its picture whatever the language.
void fitWidth(LabelTTF* label, float room) {
    if (!label || room <= 0.f) return;
    const float s = screenScale();
    const float w = label->getContentSize().width;
    // With s = 2 a label 1000 wide shows 500 wide; in a room of 400 it gets scale 0.4 and fills it
    // exactly, otherwise it keeps 0.5. An empty label never reaches the division by w.
    label->setScale(w > 0.f && w / s > room ? room / w : 1.f / s);
}

}  // namespace

UIGameOver* UIGameOver::create() {
    UIGameOver* screen = new UIGameOver();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    // The caller has to add the screen to a parent before the autorelease pool drains, as nothing
    // here keeps a reference.
    screen->autorelease();
    return screen;
}

// Registering here pairs with the destructor, so a screen deleted after a failed init() leaves no
// observer behind. backToHome is virtual, so the selector reaches a subclass's override.
UIGameOver::UIGameOver() {
    UniqueNotificationCenter::getInstance()->addObserver(
        this, static_cast<engine::SEL_CallFuncO>(&UIGameOver::backToHome), kNotificationPressBackKey);
}

UIGameOver::~UIGameOver() { UniqueNotificationCenter::getInstance()->removeAllObservers(this); }

bool UIGameOver::init() {
    const Size win = engine::Director::getInstance()->getWinSize();
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, kDimOpacity), win.width, win.height)) return false;
    // Nothing under the screen takes a touch while it shows; its own buttons come first.
    claimTouches(kTouchPriority);
    return true;
}

bool UIGameOver::onTouchBegan(engine::Touch*) { return true; }

void UIGameOver::onEnter() {
    engine::LayerColor::onEnter();
    // A node may enter a scene more than once; without the flag each entry would add a second set
    // of labels.
    if (m_bBuilt) return;
    m_bBuilt = true;
    buildLayout();
}

// Draws the glyphs at s times the size and shrinks the label by 1 / s, so text stays sharp on a
// scaled view: size 50 at s = 2 is rendered at 100 and shown at 0.5. Later scale changes must
// include the same 1 / s.
LabelTTF* UIGameOver::makeLabel(const std::string& text, float size) const {
    const float s = screenScale();
    LabelTTF* label = LabelTTF::create(text, kFont, size * s);
    if (!label) return nullptr;
    label->setScale(1.f / s);
    label->setColor(Color3B(0, 0, 0));
    return label;
}

void UIGameOver::buildLayout() {
    const Size win = getContentSize();
    m_pContent = Node::create();
    // The content node sits at the centre, so its children's positions are offsets from the middle
    // of the screen.
    m_pContent->setPosition(Point(win.width / 2.f, win.height / 2.f));
    addChild(m_pContent);
    if ((m_pScoreLabel = makeLabel("0", kScoreSize))) {
        m_pScoreLabel->setPosition(Point(0.f, 60.f));
        m_pContent->addChild(m_pScoreLabel);
    }
    // Nine slices, so its corners keep their round at any size.
    if (engine::Scale9Sprite* panel = engine::Scale9Sprite::create(kPanel)) {
        panel->setAnchorPoint(Point(0.5f, 0.5f));
        panel->setPreferredSize(Size(0.92f * win.width, kPanelHeight));
        panel->setPosition(Point(0.f, -100.f));
        // z -1 puts the panel behind the score label, which was added before it at the default z.
        m_pContent->addChild(panel, -1);
    }
    if (Sprite* title = Sprite::create(kTitlePicture)) {
        title->setPosition(Point(0.f, 240.f));
        m_pContent->addChild(title);
        // Stays 0 when the picture can't be loaded; there is no title label then either, and
        // fitWidth() returns early.
        m_fTitleRoom = title->getContentSize().width * title->getScaleX() - 100.f;
        if ((m_pTitleLabel = makeLabel(tr("Game over"), kTitleSize))) {
            fitWidth(m_pTitleLabel, m_fTitleRoom);
            m_pTitleLabel->setColor(Color3B(255, 255, 255));
            m_pTitleLabel->setPosition(title->getPosition());
            m_pContent->addChild(m_pTitleLabel, 1);
        }
    }
    if ((m_pBestLabel = makeLabel("", kBestSize))) {
        m_pBestLabel->setPosition(Point(0.f, -70.f));
        m_pContent->addChild(m_pBestLabel);
    }
    popupAd();
    // Runs the subclass's override, at a time when its initResult() has not been called yet.
    initBtns();
}

void UIGameOver::fitTitle() { fitWidth(m_pTitleLabel, m_fTitleRoom); }

void UIGameOver::setBestText(const std::string& text) {
    if (!m_pBestLabel) return;
    m_pBestLabel->setString(text);
    const float width = getContentSize().width;
    const float s = screenScale();
    const float w = m_pBestLabel->getContentSize().width;
    // Text wider than 92% of the screen is brought down to 85%: on a width of 720 with s = 1 the
    // limit is 662.4, so a label 800 wide gets 612 / 800 = 0.765. Shorter text returns to the
    // plain 1 / s, which also undoes an earlier shrink.
    m_pBestLabel->setScale(w / s > 0.92f * width ? 0.85f * width / w : 1.f / s);
}

// The name serves as translation key, storage key and analytics prefix at once, so changing it for
// a mode detaches the best already stored.
void UIGameOver::initResult(const std::string& name, int score) {
    if (m_pScoreLabel) m_pScoreLabel->setString(std::to_string(score));
    if (m_pTitleLabel) {
        m_pTitleLabel->setString(tr(name) + " - \u221E");
        fitTitle();
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const int best = store->getIntegerForKey(name, 0);
    // Only a strictly higher score counts: with 40 stored, 41 is written and shown as the new
    // best, while another 40 shows the stored line. A name never stored reads as 0, so a first
    // score of 0 is no new best.
    if (best < score) {
        setBestText(tr("NEW BEST"));
        store->setIntegerForKey(name, score);
        store->flush();
    } else {
        char line[128];
        std::snprintf(line, sizeof line, "%s  %d", tr("BEST").c_str(), best);
        setBestText(line);
    }
    m_strName = name;
    Analytics::event(name + "_playtimes");
}

SpriteButton* UIGameOver::makeLabelButton(const std::string& text, int tag) {
    const float s = screenScale();
    LabelTTF* label = LabelTTF::create(text, kFont, kButtonSize * s);
    SpriteButton* button = SpriteButton::create();
    if (!label || !button) return nullptr;
    const Size ls = label->getContentSize();
    label->setAnchorPoint(Point(0.f, 0.f));
    label->setColor(Color3B(0, 0, 0));
    button->setContentSize(ls);
    button->setAnchorPoint(Point(0.5f, 0.5f));
    button->addChild(label);
    button->setCascadeOpacityEnabled(true);
    // Reaches a quarter of the text height beyond the label at top and bottom: for a height of 40
    // it runs from -10 to 50, which makes a thin line of text easier to hit.
    button->setTouchRect(engine::Rect(0.f, -0.25f * ls.height, ls.width, 1.5f * ls.height));
    // The scale sits on the button, not on the label, so the content size and touch rect above are
    // in unscaled label units.
    button->setScale(1.f / s);
    button->setDelegate(this);
    button->setTag(tag);
    return button;
}

void UIGameOver::makeButtons(const char* third) {
    const Size win = getContentSize();
    // The row can be built again, as when a result changes the third button's text; the old one
    // goes first so that the tag finds one row.
    if (getChildByTag(kButtonsTag)) removeChildByTag(kButtonsTag);
    Node* row = Node::create();
    row->setPosition(Point(win.width / 2.f, win.height / 2.f - kButtonsBelow));
    const std::string texts[3] = {tr("Share"), tr("Exit"), third};
    // Same order as the texts; the index also becomes the tag that getButton() looks up. The
    // selectors call virtual methods, so overrides are reached.
    const engine::SEL_MenuHandler handlers[3] = {menu_selector(UIGameOver::share), menu_selector(UIGameOver::exit),
                                                 menu_selector(UIGameOver::again)};
    std::vector<SpriteButton*> buttons;
    float total = 0.f;
    for (int i = 0; i < 3; ++i) {
        SpriteButton* button = makeLabelButton(texts[i], i);
        if (!button) continue;
        button->setListner(this, handlers[i]);
        row->addChild(button);
        buttons.push_back(button);
        total += button->getContentSize().width * button->getScaleX();
    }
    // The empty case is split off because size() - 1 is unsigned and would wrap to a huge number.
    total += kButtonPadding * static_cast<float>(buttons.empty() ? 0 : buttons.size() - 1);
    // Lays the buttons out around x = 0. Widths 100, 80 and 120 with two gaps of 40 total 380, so
    // x starts at -190 and the centres land at -140, -10 and 130. A button that failed to build
    // leaves no hole.
    float x = -total / 2.f;
    for (SpriteButton* b : buttons) {
        const float w = b->getContentSize().width * b->getScaleX();
        b->setPosition(Point(x + w / 2.f, 0.f));
        x += w + kButtonPadding;
    }
    const float room = win.width - 100.f;
    // Long translations shrink the whole row: on a width of 640 the room is 540, so a total of 600
    // gives scale 0.9.
    if (total > room && total > 0.f) row->setScale(room / total);
    addChild(row, 3, kButtonsTag);
}

void UIGameOver::initBtns() { makeButtons(tr("Again").c_str()); }

SpriteButton* UIGameOver::getButton(int tag) const {
    Node* row = getChildByTag(kButtonsTag);
    return row ? dynamic_cast<SpriteButton*>(row->getChildByTag(tag)) : nullptr;
}

void UIGameOver::setButtonsEnabled(bool enabled) {
    if (Node* row = getChildByTag(kButtonsTag)) {
        for (Node* child : row->getChildren()) {
            if (auto* button = dynamic_cast<SpriteButton*>(child)) button->setEnabled(enabled);
        }
    }
}

Node* UIGameOver::levelBoard() const {
    engine::Scene* scene = runningScene();
    return scene ? scene->getChildByTag(kTagLevelBoard) : nullptr;
}

// Restarts the board found in the running scene; the row is switched off first so a second tap
// can't restart it again.
void UIGameOver::again(engine::Ref*) {
    setButtonsEnabled(false);
    Analytics::event(m_strName + "_again");
    if (auto* board = dynamic_cast<GameLayerNew*>(levelBoard())) board->reload();
}

void UIGameOver::exit(engine::Ref*) {
    setButtonsEnabled(false);
    // Blocks the back key during the delay below, when the screen is still in the scene and still
    // observing.
    m_bBackAllowed = false;
    Analytics::event(m_strName + "_back");
    LevelHooks::hooks().showHome(runningScene());
    // The screen stays for kLeaveDelay after the home screen is asked for, then removes itself,
    // and its destructor drops the observer.
    runAction(engine::Sequence::create(engine::DelayTime::create(kLeaveDelay), engine::RemoveSelf::create(true)));
}

void UIGameOver::backToHome(engine::Ref*) {
    if (m_bBackAllowed) exit(nullptr);
}

void UIGameOver::share(engine::Ref*) {
    Analytics::event(m_strName + "_share");
    // The picture has to be written before its path is handed to the helper. The buttons stay
    // enabled, so sharing can be repeated.
    screenShoot();
    if (Helper* helper = Sharer::shareApp()->shareHelper()) {
        helper->socialShareActivity("", engine::FileUtils::getInstance()->getWritablePath() + kShotName);
    }
}

void UIGameOver::screenShoot() {
    // The flag keeps what save() returned, so a failed save is tried again on the next share,
    // while a successful one is reused. Saving comes before the flash to keep the white out of the
    // picture.
    if (!m_bShot) m_bShot = ShotFlash::save("levels");
    ShotFlash::flash(getContentSize());
}

void UIGameOver::popupAd() {
    UserData* data = Sharer::shareApp()->shareUserData();
    if (!data || !data->isPopAdQuickly() || !data->getEnableAd()) return;
    const auto& due = GameOver::hooks().fullScreenAdDue;
    // The hook may be unset, which counts as no ad due; it is asked only after the user data has
    // allowed an ad.
    if (!due || !due(kAdPosition)) return;
    if (Helper* helper = Sharer::shareApp()->shareHelper()) helper->showAd(true, true, kAdPosition);
}

// Only the space character separates, and runs of spaces give no empty words: "a  b " becomes "a"
// and "b".
std::vector<std::string> UIGameOver::splitWord(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// The label's scale must be set beforehand, since it enters the measured width. Words are joined
// again with single spaces, and empty text clears the label.
void UIGameOver::limitTextWidth(LabelTTF* label, const std::string& text, int width, const char* tail) {
    if (!label) return;
    std::string shown;
    for (const std::string& word : splitWord(text)) {
        const std::string next = shown.empty() ? word : shown + " " + word;
        label->setString(next);
        // Measured without the tail, for which the 30 points leave some space. With width 300 the
        // limit is 270: if "one two" takes 200 and "one two three" 290, the label ends as "one
        // two" plus the tail. When the first word is already too wide, only the tail remains.
        if (label->getContentSize().width * label->getScaleX() > static_cast<float>(width) - 30.f) {
            label->setString(shown + (tail ? tail : ""));
            return;
        }
        shown = next;
    }
    label->setString(shown);
}
