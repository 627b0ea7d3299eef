// Every element sits where a person can check it at a glance: tiles cut from the tiny white
// picture (edge clamping), a tinted circle, one label per script (font fallback), two table
// views side by side (the engine's and the toolkit's; scissor clipping, touches), snow
// (particles), a bitmap-font score counting the taps, an edit box (window text input), the
// toolkit's progress bar and slider, a toast soon after the start, a two-button popup after it,
// and a ring plus a note for each tap.
#include "desktop/TestCard.h"

#include <cmath>
#include <cstdio>

#include "core/ui/PopupLayer.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/TableViewExt.h"
#include "core/ui/ToastLayer.h"
#include "core/ui/ValueSlider.h"

#include "core/app/NativeUtils.h"
#include "engine/actions/Actions.h"
#include "engine/audio/SoundEngine.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSnow.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

namespace desktop {

using namespace engine;

namespace {

// createScene files the card under this tag and running() looks it up by it. It differs from
// kPopupTag.
constexpr int kCardTag = 0x7e57;
constexpr const char* kUiFont = "SourceSansPro-Bold.ttf";
constexpr unsigned int kRows = 8;
// Used for both the cell size and the view height: a view shows 4 rows of 48, 192 high, while the
// 8 rows need 384, so there is something to scroll.
constexpr float kRowHeight = 48.f;
constexpr float kTileRowHeight = 110.f;
constexpr float kProgressCycle = 3.f;   // seconds from empty to full

// One line per script the game's texts use; each needs a different fallback face.
const char* const kScripts[] = {
    "Latin: Tap the black tiles!",
    "中文：你好，世界",
    "日本語：こんにちは、世界",
    "한국어: 안녕하세요 세계",
    "ไทย: สวัสดีชาวโลก",
    "Кириллица: Привет, мир",
    "العربية: مرحبا بالعالم",
};

// A C major scale from middle C in the note alphabet, one note per tap.
const char kTapNotes[] = "OPQRSTUV";

// Can return null, so each caller tests the result before placing the label.
LabelTTF* makeLabel(const std::string& text, float size, const Color3B& color) {
    LabelTTF* label = LabelTTF::create(text, kUiFont, size);
    if (label) label->setColor(color);
    return label;
}

}  // namespace

// When the card cannot be built, the scene is still returned, only empty, and running() then
// answers null.
Scene* TestCard::createScene() {
    Scene* scene = Scene::create();
    if (TestCard* card = TestCard::create()) scene->addChild(card, 0, kCardTag);
    return scene;
}

// Until init succeeds the card belongs to this function, which deletes it on failure. Afterwards
// it is autoreleased, so the caller must add it to a parent to keep it.
TestCard* TestCard::create() {
    TestCard* card = new TestCard();
    if (card->init()) {
        card->autorelease();
        return card;
    }
    delete card;
    return nullptr;
}

// Null when there is no running scene, when no child has the tag, or when that child is of another
// type.
TestCard* TestCard::running() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<TestCard*>(scene->getChildByTag(kCardTag)) : nullptr;
}

bool TestCard::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    setContentSize(win);
    addChild(LayerColor::create(Color4B(28, 32, 44, 255), win.width, win.height), -10);

    if (LabelTTF* title = makeLabel("Marivel engine test card", 40.f, Color3B::WHITE)) {
        title->setPosition(win.width / 2.f, win.height - 44.f);
        addChild(title);
    }
    // One host question, so the card shows the host table at work.
    const std::string network = NativeUtils::doAction2(NativeQueryCode::kNetworkState);
    // Without a view the frame size is shown as 0 x 0.
    GLView* view = Director::getInstance()->getOpenGLView();
    char facts[160];
    // snprintf cuts the line at the buffer's size, so a long network name is shortened and cannot
    // overrun it.
    std::snprintf(facts, sizeof facts, "frame %.0f x %.0f px, design %.0f x %.0f, host network \"%s\"",
                  view ? view->getFrameSize().width : 0.f, view ? view->getFrameSize().height : 0.f, win.width,
                  win.height, network.c_str());
    if (LabelTTF* sub = makeLabel(facts, 22.f, Color3B(170, 180, 200))) {
        sub->setPosition(win.width / 2.f, win.height - 84.f);
        addChild(sub);
    }
    addTiles();
    addCircle();
    addScripts();
    addTable();
    addParticles();
    addScore();
    addEditBox();
    addProgressBar();
    addSlider();
    // Both are one-shot timers; the popup's can still find a popup opened earlier by the back key,
    // which showPopup allows for.
    scheduleOnce(schedule_selector(TestCard::showToast), kToastDelay);
    scheduleOnce(schedule_selector(TestCard::showPopup), kPopupDelay);
    // Drives update(), which moves the progress bar.
    scheduleUpdate();
    m_pStatus = makeLabel("tap anywhere, Esc = back", 24.f, Color3B(250, 220, 120));
    if (m_pStatus) {
        m_pStatus->setPosition(win.width / 2.f, 40.f);
        addChild(m_pStatus, 5);
    }
    claimTouches(0, false);
    setKeypadEnabled(true);
    return true;
}

void TestCard::addTiles() {
    // Each tile is a 160 x 110 rectangle of the 4 x 4 picture: clamping stretches its edge.
    const Size win = Director::getInstance()->getWinSize();
    // At a width of 640, w is 160. Each tile is 2 smaller than its cell and shifted by 1, which
    // leaves a gap of 2: column 1 covers x 161 to 319 and column 2 starts at 321.
    const float w = win.width / 4.f, h = kTileRowHeight, top = win.height - 110.f;
    // The black tile's column for each row, from the top row down.
    const int blackColumn[] = {1, 3, 0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            Sprite* tile = Sprite::create("whiteBlock.png", Rect(0.f, 0.f, w - 2.f, h - 2.f));
            // All tiles use the same picture, so when one fails the rest would too.
            if (!tile) return;
            // With the anchor at the lower-left corner, a row's position is its bottom edge, hence
            // the (row + 1) * h below top.
            tile->setAnchorPoint(Point::ZERO);
            tile->setPosition(col * w + 1.f, top - (row + 1) * h + 1.f);
            tile->setColor(col == blackColumn[row] ? Color3B(16, 16, 16) : Color3B(236, 236, 236));
            addChild(tile);
        }
    }
}

void TestCard::addScore() {
    const Size win = Director::getInstance()->getWinSize();
    m_pScore = LabelBMFont::create("0", "score_font.fnt");
    // onTouchBegan tests m_pScore, so taps are still counted when the font is missing.
    if (!m_pScore) return;
    m_pScore->setColor(Color3B(235, 60, 60));
    m_pScore->setPosition(win.width / 2.f, win.height - 185.f);
    addChild(m_pScore, 4);
}

void TestCard::addEditBox() {
    const Size win = Director::getInstance()->getWinSize();
    Scale9Sprite* background = Scale9Sprite::create("whiteBlock.png");
    if (!background) return;
    background->setColor(Color3B(64, 74, 98));
    EditBox* box = EditBox::create(Size(230.f, 48.f), background);
    if (!box) return;
    box->setFont(kUiFont, 24.f);
    box->setPlaceholderFont(kUiFont, 24.f);
    box->setPlaceHolder("tap here to type");
    box->setMaxLength(20);
    // 115 is half the box's width of 230 and 24 the margin: at a width of 640 the centre is at 501
    // and the right edge at 616. A new box width needs a new half here.
    box->setPosition(win.width - 24.f - 115.f, 380.f);
    addChild(box, 2);
}

void TestCard::addCircle() {
    const Size win = Director::getInstance()->getWinSize();
    Sprite* circle = Sprite::create("white_circle.png");
    if (!circle) return;
    circle->setColor(Color3B(255, 140, 40));
    circle->setScale(3.f);
    circle->setPosition(win.width - 90.f, win.height - 640.f);
    // One round lasts 1.2 seconds and ends at scale 3, where it began, so the repeat shows no
    // jump. The nullptr ends the argument list.
    circle->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.6f, 4.f), ScaleTo::create(0.6f, 3.f), nullptr)));
    addChild(circle);
}

void TestCard::addScripts() {
    const Size win = Director::getInstance()->getWinSize();
    float y = win.height - 590.f;
    for (const char* text : kScripts) {
        LabelTTF* label = makeLabel(text, 28.f, Color3B::WHITE);
        // y moves only after a label is added, so a failed one leaves no empty line. All seven
        // reach from 590 down to 830 below the top.
        if (!label) continue;
        label->setAnchorPoint(Point(0.f, 0.5f));
        label->setPosition(24.f, y);
        addChild(label);
        y -= 40.f;
    }
}

void TestCard::addTable() {
    // The engine's table on the left, the toolkit's on the right, fed by the same rows.
    const Size win = Director::getInstance()->getWinSize();
    // 64 is the two outer margins of 24 and the gap of 16. At a width of 640 each view is 288
    // wide; they start at 24 and 328, and the second ends at 616.
    const Size viewSize((win.width - 64.f) / 2.f, kRowHeight * 4.f);
    TableView* engineTable = TableView::create(this, viewSize);
    TableViewExt* toolkitTable = TableViewExt::create(this, viewSize);
    TableView* tables[] = {engineTable, toolkitTable};
    for (int i = 0; i < 2; ++i) {
        TableView* table = tables[i];
        if (!table) continue;
        table->setDirection(ScrollViewDirection::Vertical);
        table->setVerticalFillOrder(TableViewFillOrder::TopDown);
        table->setPosition(24.f + i * (viewSize.width + 16.f), 76.f);
        addChild(table, 2);
        // The call goes through the TableViewExt pointer, so a reloadData declared by that class
        // is the one called, whether or not the base's is virtual.
        if (toolkitTable && i == 1) {
            toolkitTable->reloadData();
        } else {
            table->reloadData();
        }
        // Four units larger and moved by two, the frame shows as a border two wide on each side,
        // beneath the table because of its lower z.
        LayerColor* frame = LayerColor::create(Color4B(90, 100, 130, 255), viewSize.width + 4.f, viewSize.height + 4.f);
        frame->setPosition(table->getPosition() - Point(2.f, 2.f));
        addChild(frame, 1);
    }
}

void TestCard::addProgressBar() {
    const Size win = Director::getInstance()->getWinSize();
    Texture2D* texture = TextureCache::getInstance()->addImage("whiteBlock.png");
    // A missing texture makes bar null too, so one test covers both failures. m_pProgress then
    // stays null and update() leaves it alone.
    ProgressBar* bar = texture ? ProgressBar::create(texture, Rect(0.f, 0.f, win.width - 48.f, 18.f)) : nullptr;
    if (!bar) return;
    bar->setAnchorPoint(Point(0.f, 0.5f));
    bar->setPosition(24.f, win.height - 470.f);
    bar->setPercentage(0.f);
    addChild(bar, 2);
    m_pProgress = bar;
}

void TestCard::addSlider() {
    const Size win = Director::getInstance()->getWinSize();
    // No slider pictures exist: the bar is cut from the white block, the thumb is the white disc.
    Scale9Sprite* background = Scale9Sprite::create("whiteBlock.png");
    Scale9Sprite* progress = Scale9Sprite::create("whiteBlock.png");
    Sprite* thumb = Sprite::create("white_circle.png");
    if (!background || !progress || !thumb) return;
    // Background and progress share one size so that the filled part lies exactly over the bar.
    const Size size(win.width - 48.f, 14.f);
    background->setContentSize(size);
    background->setColor(Color3B(70, 80, 104));
    progress->setContentSize(size);
    progress->setColor(Color3B(90, 200, 255));
    thumb->setScale(1.5f);
    ValueSlider* slider = ValueSlider::create(thumb, progress, background);
    if (!slider) return;
    slider->setPosition(win.width / 2.f, win.height - 530.f);
    // The value is set before the delegate, so the starting 0.6 is not reported to this card as a
    // slider move.
    slider->setValue(0.6f);
    slider->setDelegate(this);
    addChild(slider, 2);
}

void TestCard::showToast(float) {
    // The toast is added to the running scene, not to the card, one z step below the popups so
    // that a popup covers it.
    Scene* scene = Director::getInstance()->getRunningScene();
    ToastLayer* toast = scene ? ToastLayer::create("500", ToastLayer::kTypeCoins) : nullptr;
    if (toast) scene->addChild(toast, PopupLayer::kPopupZOrder - 1);
}

void TestCard::showPopup(float) {
    // Both the timer and the back key come here; the tag test keeps a second popup from being
    // stacked on an open one.
    if (PopupLayer::getPopupLayer(kPopupTag)) return;
    if (PopupLayer* popup = PopupLayer::create("Toolkit popup", "Either button closes it; Esc brings it back.", this,
                                               "OK", "Cancel")) {
        popup->show(kPopupTag);
    }
}

void TestCard::update(float dt) {
    m_fElapsed += dt;
    // The remainder gives a fraction from 0 up to but not including 1: after 7.5 seconds it is 1.5
    // / 3 = 0.5. At each full cycle the bar drops back to empty.
    if (m_pProgress) m_pProgress->setPercentage(std::fmod(m_fElapsed, kProgressCycle) / kProgressCycle);
}

// showPopup hands the popup a plain pointer to this card, which must be withdrawn before the card
// goes. This also runs when create() deletes a card whose init failed.
TestCard::~TestCard() { PopupLayer::cleanDelegate(this); }

void TestCard::popupLayerClickedButtonAtIndex(PopupLayer*, int index) {
    // The index follows the order of the button texts in showPopup: 0 is "OK", and any other value
    // is reported as Cancel.
    setStatus(index == 0 ? "popup: OK" : "popup: Cancel");
}

void TestCard::sliderValueUpdated(ValueSlider*, float value) {
    char text[48];
    std::snprintf(text, sizeof text, "slider %.2f", value);
    setStatus(text);
}

void TestCard::addParticles() {
    ParticleSnow* snow = ParticleSnow::createWithTotalParticles(120);
    if (!snow) return;
    // At 20 a second it takes six seconds to emit as many flakes as the total of 120.
    snow->setEmissionRate(20.f);
    addChild(snow, 3);
}

// The width comes from the table that asks, so one data source serves both.
Size TestCard::cellSizeForTable(TableView* table) { return Size(table->getViewSize().width, kRowHeight); }

TableViewCell* TestCard::tableCellAtIndex(TableView* table, unsigned int idx) {
    auto* toolkit = dynamic_cast<TableViewExt*>(table);
    // As with reloadData, the toolkit's table is asked through its own type, so a dequeueCell it
    // declares is used.
    TableViewCell* cell = toolkit ? toolkit->dequeueCell() : table->dequeueCell();
    if (!cell) cell = TableViewCell::create();
    // A reused cell still holds the background and label of its former row; without this they
    // would pile up with each reuse.
    cell->removeAllChildren();
    const Size size = cellSizeForTable(table);
    // Alternate rows differ in shade: even ones get (44, 50, 64), odd ones (60, 66, 80).
    const uint8_t shade = idx % 2 ? 60 : 44;
    cell->addChild(LayerColor::create(Color4B(shade, shade + 6, shade + 20, 255), size.width, size.height));
    char text[64];
    // idx counts from 0 and the text from 1, so idx 7 reads "row 8 of 8".
    std::snprintf(text, sizeof text, "%s row %u of %u", toolkit ? "toolkit" : "engine", idx + 1, kRows);
    if (LabelTTF* label = makeLabel(text, 24.f, Color3B(200, 230, 255))) {
        label->setPosition(size.width / 2.f, size.height / 2.f);
        cell->addChild(label);
    }
    return cell;
}

unsigned int TestCard::numberOfCellsInTableView(TableView*) { return kRows; }

bool TestCard::onTouchBegan(Touch* touch) {
    const Point at = touch->getLocation();
    if (Sprite* ring = Sprite::create("white_circle.png")) {
        ring->setColor(Color3B(90, 200, 255));
        ring->setPosition(at);
        ring->setScale(2.f);
        // Growing and fading run together for half a second, then the ring removes itself;
        // otherwise each tap would leave an invisible child on the card.
        ring->runAction(Sequence::create(
            Spawn::create(ScaleTo::create(0.5f, 5.f), FadeOut::create(0.5f), nullptr), RemoveSelf::create(), nullptr));
        addChild(ring, 10);
    }
    // sizeof counts the string's terminator, so 1 is taken off to leave 8 notes. The count is read
    // before it is raised: the first tap plays "soundO.m4a", the eighth "soundV.m4a", and the
    // ninth starts again at O.
    std::string note = std::string("sound") + kTapNotes[m_uTaps % (sizeof kTapNotes - 1)] + ".m4a";
    SoundEngine::getInstance()->playEffect(note);
    ++m_uTaps;
    if (m_pScore) m_pScore->setString(std::to_string(m_uTaps));
    char text[96];
    const Point view = touch->getLocationInView();
    // Shows both coordinate systems: view holds the pixels, at the design points that also place
    // the ring. The count is already raised, so the first tap reads "tap 1".
    std::snprintf(text, sizeof text, "tap %u at %.0f,%.0f px (%.0f,%.0f pt)", m_uTaps, view.x, view.y, at.x, at.y);
    setStatus(text);
    return true;
}

void TestCard::onTouchEnded(Touch*) {}

void TestCard::keyBackClicked() {
    setStatus("back key");
    // Called directly and not through the timer; the argument is ignored, so 0 will do.
    showPopup(0.f);
}

void TestCard::keyMenuClicked() { setStatus("menu key"); }

void TestCard::setStatus(const std::string& text) {
    // The label is made near the end of init and may be null, so a status set without one is
    // dropped.
    if (m_pStatus) m_pStatus->setString(text);
}

}  // namespace desktop
