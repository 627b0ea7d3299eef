// The theme page keeps its choice as palette indexes and writes the board's decimal colour list
// when it leaves. The palette is a vertical table turned a quarter clockwise, so it runs across
// the bottom of the page with the automatic cell at its left end.
#include "core/front/ThemeLayer.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "core/app/AppConstants.h"
#include "core/app/LocalizedString.h"
#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/front/ColorDataSource.h"
#include "core/front/MoreLayer.h"
#include "core/game/BoardTables.h"
#include "core/ui/SpriteButton.h"
#include "core/ui/TableViewExt.h"
#include "core/util/Tools.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/widgets/TableViewCell.h"

using engine::Color3B;
using engine::LogLevel;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::UserDefault;

namespace {

// The preview tiles, the band and the strip pieces are all cut from this one picture, because
// children of a batch node must share its texture. Their sizes come from the rectangles passed at
// creation and their looks from setColor.
constexpr const char* kBlockPicture = "whiteBlock.png";
constexpr const char* kCirclePicture = "white_circle.png";
constexpr const char* kBackPicture = "back.png";
constexpr const char* kFont = "SourceSansPro-Bold.ttf";
constexpr unsigned int kBatchCapacity = 64;
constexpr float kBackCircleSide = 75.f;
constexpr float kBackCircleInset = 50.f;       // from the top-left corner to the circle's centre
constexpr float kBackTouchRadius = 60.f;
constexpr float kBandHeight = 120.f;
const Color3B kBandColor(202, 202, 202);
constexpr uint8_t kBandOpacity = 192;
constexpr float kPaletteThickness = 100.f;
constexpr float kPaletteY = 110.f;
constexpr float kPaletteEndInset = 10.f;
constexpr int kStripCount = 10;
constexpr float kStripHeight = 10.f;
constexpr float kMaxFontSize = 32.f;
const Color3B kPreviewWhite(255, 255, 255);

// Screen pixels per design unit. Without a view, or with a scale that is not positive, it gives 1,
// so callers can divide by it.
float viewScaleX() {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view && view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
}

UserDefault* store() { return UserDefault::getInstance(); }

std::string localized(const std::string& key) {
    LocalizedString* texts = Sharer::shareApp()->shareLocalizedString();
    return texts ? texts->localizedStringForKey(key) : key;
}

}  // namespace

// A page whose init fails is deleted here, before autorelease, so the pool never holds a pointer
// to it.
ThemeLayer* ThemeLayer::create() {
    ThemeLayer* page = new ThemeLayer();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

// The flag is read before any tap can change it. saveChoice compares it with the stored one to
// tell whether the automatic theme was switched on during this visit.
ThemeLayer::ThemeLayer() : m_bAutoThemeAtOpen(store()->getBoolForKey(kAutoThemeKey, true)) {}

ThemeLayer::~ThemeLayer() {
    // A page that goes without hide (its scene replaced) saves here, and makes it last.
    const bool first = !m_bSaved;
    // The flag is copied before this call because saveChoice sets it. After willLeave has already
    // saved, the text is written once more here but no second flush follows.
    saveChoice();
    if (first) store()->flush();
    UniqueNotificationCenter::getInstance()->removeAllObservers(this);
    // The palette is a child, and children are released by the base destructor, after this body.
    // It has to forget the data source and this page before the source is deleted below.
    if (m_pPalette) {
        m_pPalette->setDataSource(nullptr);
        m_pPalette->setDelegate(nullptr);
    }
    delete m_pDataSource;
}

// An index past the end of the table gives the black tile colour instead of reading outside the
// array.
Color3B ThemeLayer::colorOf(unsigned int index) {
    return index < static_cast<unsigned int>(kThemeColorCount) ? kThemeColors[index] : kTileColor[kTileColorBlack];
}

std::string ThemeLayer::colorsText(const std::vector<unsigned int>& selected) {
    std::string text;
    for (unsigned int index : selected) {
        const Color3B c = colorOf(index);
        // The colour (32, 32, 32) gives 32*65536 + 32*256 + 32 = 2105376, so that choice alone is
        // stored as "2105376,". The closing comma does no harm on reading, as readChoice skips
        // empty pieces.
        text += std::to_string(Tools::convertColorToInt(c.r, c.g, c.b)) + ",";
    }
    return text;
}

// ---- building ---------------------------------------------------------------------------

bool ThemeLayer::init() {
    if (!StackPage::init()) return false;
    const Size size = getContentSize();
    // Four tiles fill the width and four the height. With six rows the preview is one and a half
    // pages tall, which leaves rows to spare outside the page while it scrolls.
    m_tileSize = Size(size.width / 4.f, size.height / 4.f);

    // The tiles, the band and the strip all use the batch's texture without testing for null, so a
    // missing picture has to end init here.
    m_pBatch = engine::SpriteBatchNode::create(kBlockPicture, kBatchCapacity);
    if (!m_pBatch) {
        engine::log(LogLevel::Warning, "themes: \"%s\" is missing; the theme page cannot be built", kBlockPicture);
        return false;
    }
    addChild(m_pBatch, 0, kBatchTag);

    const Point backAt(kBackCircleInset, size.height - kBackCircleInset);
    if (engine::Scale9Sprite* circle = engine::Scale9Sprite::create(kCirclePicture)) {
        const Size picture = circle->getOriginalSize();
        // The stretchable middle is one unit square: for a 60-unit picture it runs from 29.5 to
        // 30.5 on both axes, which leaves the round corners out of the stretching.
        circle->setCapInsets(Rect(picture.width / 2.f - 0.5f, picture.height / 2.f - 0.5f, 1.f, 1.f));
        circle->setContentSize(Size(kBackCircleSide, kBackCircleSide));
        circle->setPosition(backAt);
        circle->setColor(Color3B(0, 0, 0));
        circle->setOpacity(128);
        addChild(circle, 1);
    }
    // A sibling over the circle rather than its child: the nine-slice would tint it black.
    m_pBackButton = SpriteButton::create(kBackPicture, nullptr, nullptr);
    if (m_pBackButton) {
        m_pBackButton->setTouchRadius(kBackTouchRadius);
        m_pBackButton->setListner(this, menu_selector(ThemeLayer::back));
        m_pBackButton->setPosition(backAt);
        addChild(m_pBackButton, 2, kBackButtonTag);
    } else {
        engine::log(LogLevel::Warning, "themes: \"%s\" is missing; only the back key leaves the page", kBackPicture);
    }
    claimTouches(0);

    // The choice has to be known before the tiles and the strip are made, since both take their
    // colours from m_selected.
    readChoice();

    const float s = viewScaleX();
    // The text is rendered at screen resolution and scaled back, so it stays sharp. At a view
    // scale of 2 it is drawn at size 64 and shown at half scale, 32 units.
    m_pMaxLabel = engine::LabelTTF::create(localized("Max"), kFont, kMaxFontSize * s);
    if (m_pMaxLabel) {
        m_pMaxLabel->setScale(1.f / s);
        m_pMaxLabel->setVisible(false);
        addChild(m_pMaxLabel, 3);
    }
    initTiles();
    initColorPicker();
    initColorStrip();
    showColorStrip();
    schedule(schedule_selector(ThemeLayer::scroll));
    observeBackKey();
    return true;
}

// Fills m_selected from the store. With the automatic theme on, the stored list is not looked at
// and the choice is the eight indexes 36 to 43. Otherwise each decimal number is turned back into
// the palette index with the same colour, and whatever does not match is dropped.
void ThemeLayer::readChoice() {
    m_selected.clear();
    if (store()->getBoolForKey(kAutoThemeKey, true)) {
        for (unsigned int i = 0; i < kAutoCount; ++i) m_selected.push_back(kAutoCell + i);
        return;
    }
    const std::string stored = store()->getStringForKey(kSelectedColorsKey, "");
    for (const std::string& piece : Sharer::split(stored, ",")) {
        if (piece.empty()) continue;
        // strtol sets errno on overflow but does not clear it on success, so an old error would
        // make a good number look bad.
        errno = 0;
        char* end = nullptr;
        const long value = std::strtol(piece.c_str(), &end, 10);
        // The whole piece must be a number from 0 to 16777215. "12x", "-5" and "16777216" all
        // fail; the search below is then skipped and the piece is dropped with a log line.
        const bool number = errno == 0 && end != piece.c_str() && *end == '\0' && value >= 0 && value <= 0xFFFFFF;
        const Color3B c = Tools::convertColorFromInt(number ? static_cast<int>(value) : 0);
        // kPaletteCells is one past the last cell and stands for "not found".
        unsigned int found = kPaletteCells;
        for (unsigned int i = 0; number && i < kPaletteCells; ++i) {
            if (kThemeColors[i] == c) {
                found = i;
                break;
            }
        }
        if (found == kPaletteCells) {
            engine::log(LogLevel::Info, "themes: stored colour \"%s\" is not in the palette; dropped", piece.c_str());
            continue;
        }
        // An index may be in the list once only: a tap that takes a colour off erases a single
        // entry, so a second copy would keep it chosen. Repeats are passed over before the limit
        // is tested and do not count towards it.
        if (isColorSelected(found)) continue;
        if (m_selected.size() >= kMaxChoice) {
            engine::log(LogLevel::Warning, "themes: more than %zu stored colours; the rest are dropped", kMaxChoice);
            break;
        }
        m_selected.push_back(found);
    }
}

// Builds the rows from the bottom up, each with one randomly placed coloured tile. Pushing them in
// that order puts the lowest row at the front of m_tiles and the highest at the back, which scroll
// relies on.
void ThemeLayer::initTiles() {
    engine::Texture2D* texture = m_pBatch->getTexture();
    const float pixel = 1.f / viewScaleX();     // one screen pixel, in design units
    const float w = m_tileSize.width, h = m_tileSize.height;
    for (int i = 0; i < kPreviewRows; ++i) {
        const int coloured = static_cast<int>(engine::Random::next() % 4);
        for (int j = 0; j < 4; ++j) {
            Sprite* tile = Sprite::createWithTexture(texture, Rect(0.f, 0.f, w, h));
            if (!tile) continue;
            // Each tile is shrunk by one screen pixel around its centre, which leaves a thin gap
            // between neighbours. At a view scale of 2 a 160-unit tile is shown 159.5 units wide.
            tile->setScaleX((w - pixel) / w);
            tile->setScaleY((h - pixel) / h);
            tile->setPosition(Point((j + 0.5f) * w, (i + 0.5f) * h));
            paintPreviewTile(tile, j == coloured);
            m_pBatch->addChild(tile, 0);
            m_tiles.push_back(tile);
        }
    }
}

void ThemeLayer::initColorPicker() {
    const Size size = getContentSize();
    if (Sprite* band = Sprite::createWithTexture(m_pBatch->getTexture(), Rect(0.f, 0.f, size.width, kBandHeight))) {
        band->setAnchorPoint(Point(0.f, 0.f));
        band->setPosition(Point(0.f, 0.f));
        band->setColor(kBandColor);
        band->setOpacity(kBandOpacity);
        m_pBatch->addChild(band, 1);
    }
    m_pDataSource = new ColorDataSource(this);
    // The size is given as it is before the turn: 100 across and as tall as the page is wide.
    // Turned clockwise about its lower left corner at y = 110, the table covers the full width and
    // reaches down to y = 10, inside the 120-unit band.
    m_pPalette = TableViewExt::create(m_pDataSource, Size(kPaletteThickness, size.width));
    if (!m_pPalette) {
        engine::log(LogLevel::Warning, "themes: the palette could not be made");
        return;
    }
    m_pPalette->setDirection(engine::ScrollViewDirection::Vertical);
    m_pPalette->setRotation(90.f);
    m_pPalette->setAnchorPoint(Point(0.f, 0.f));
    m_pPalette->setPosition(Point(0.f, kPaletteY));
    m_pPalette->setDelegate(this);
    m_pPalette->setMaxInsetsOffset(Point(0.f, kPaletteEndInset));
    m_pPalette->setClippingToBounds(false);
    addChild(m_pPalette, 1);
    m_pPalette->reloadData();
    // The largest offset shows the table's lower end. The turn puts that end on the left, so the
    // page opens with the automatic cell in view.
    m_pPalette->setContentOffset(m_pPalette->maxContainerOffset(), false);
}

// Makes one hidden piece for each possible choice; kStripCount has to stay equal to kMaxChoice. On
// a 640-unit page a piece is 64 wide and piece 3 starts at x = 192. The pieces share the band's z
// order but are added after it, so they are drawn over it.
void ThemeLayer::initColorStrip() {
    const float width = getContentSize().width / kStripCount;
    for (int k = 0; k < kStripCount; ++k) {
        Sprite* piece = Sprite::createWithTexture(m_pBatch->getTexture(), Rect(0.f, 0.f, width, kStripHeight));
        if (!piece) continue;
        piece->setAnchorPoint(Point(0.f, 0.f));
        piece->setPosition(Point(k * width, 0.f));
        piece->setVisible(false);
        m_pBatch->addChild(piece, 1, kStripTag + k);
    }
}

Sprite* ThemeLayer::getStripSprite(int k) const {
    return m_pBatch ? dynamic_cast<Sprite*>(m_pBatch->getChildByTag(kStripTag + k)) : nullptr;
}

// Piece k shows the k-th chosen colour and pieces past the end of the choice are hidden. The
// automatic theme lights pieces 0 to 7 and leaves 8 and 9 dark.
void ThemeLayer::showColorStrip() {
    for (int k = 0; k < kStripCount; ++k) {
        Sprite* piece = getStripSprite(k);
        if (!piece) continue;
        const bool shown = static_cast<size_t>(k) < m_selected.size();
        piece->setVisible(shown);
        if (shown) piece->setColor(colorOf(m_selected[static_cast<size_t>(k)]));
    }
}

// ---- the preview ------------------------------------------------------------------------

void ThemeLayer::paintPreviewTile(Sprite* tile, bool coloured) {
    if (coloured) {
        // The tag is how setTapTileColor later finds the coloured tiles. Tiles are used again for
        // new rows, so tag and colour have to be set together each time.
        tile->setTag(kPreviewColouredTag);
        setTileRandomColor(tile);
    } else {
        tile->setTag(kPreviewWhiteTag);
        tile->setColor(kPreviewWhite);
    }
}

void ThemeLayer::setTileRandomColor(Sprite* tile) {
    if (!tile) return;
    if (m_selected.empty()) {
        tile->setColor(kTileColor[kTileColorBlack]);
        return;
    }
    // Dividing by 2^31 turns a draw from 0 to 2^31 - 1 into a fraction below 1. With three colours
    // chosen, a draw of 1610612736 gives 0.75, then 2.25, so index 2. The minimum keeps the index
    // inside the list.
    const double draw = static_cast<double>(engine::Random::next()) / 2147483648.0;
    const size_t k = std::min(m_selected.size() - 1, static_cast<size_t>(draw * static_cast<double>(m_selected.size())));
    tile->setColor(colorOf(m_selected[k]));
}

// Called after the choice changes, so tiles already on the page do not keep a colour that was just
// taken off. White tiles are left alone.
void ThemeLayer::setTapTileColor() {
    for (Sprite* tile : m_tiles) {
        if (tile->getTag() == kPreviewColouredTag) setTileRandomColor(tile);
    }
}

// Moves the preview up by a fixed step per call, whatever the frame time, and reuses the top row
// instead of making new tiles.
void ThemeLayer::scroll(float) {
    if (!m_bScrolling || m_tiles.empty()) return;
    for (Sprite* tile : m_tiles) tile->setPositionY(tile->getPositionY() + kScrollStep);
    if (m_tiles.back()->getPositionY() - m_tileSize.width <= getContentSize().height) return;
    // The top row has left the screen: it comes round to the bottom with a new coloured column.
    const float y = m_tiles.front()->getPositionY() - m_tileSize.height;
    const int coloured = static_cast<int>(engine::Random::next() % 4);
    // Taking from the back and pushing to the front reverses the order inside the row. That does
    // not matter, as the four tiles share one height and each gets a new column here.
    for (int j = 0; j < 4 && !m_tiles.empty(); ++j) {
        Sprite* tile = m_tiles.back();
        m_tiles.pop_back();
        tile->setPosition(Point((j + 0.5f) * m_tileSize.width, y));
        paintPreviewTile(tile, j == coloured);
        m_tiles.push_front(tile);
    }
}

// Each touch flips between running and stopped. Stopping also takes scroll off the scheduler, so a
// still preview costs nothing per frame.
bool ThemeLayer::onTouchBegan(engine::Touch*) {
    m_bScrolling = !m_bScrolling;
    if (m_bScrolling) {
        schedule(schedule_selector(ThemeLayer::scroll));
    } else {
        unschedule(schedule_selector(ThemeLayer::scroll));
    }
    return true;
}

// ---- choosing ---------------------------------------------------------------------------

bool ThemeLayer::isColorSelected(unsigned int index) const {
    return std::find(m_selected.begin(), m_selected.end(), index) != m_selected.end();
}

// The automatic theme's further colours, 37 to 43, have no cell of their own. The range test lets
// callers pass a whole old choice without sorting those out.
void ThemeLayer::refreshCell(unsigned int index) {
    if (m_pPalette && index < kPaletteCells) m_pPalette->updateCellAtIndex(index);
}

// Flushed at once, unlike the colour list, which waits until the page leaves.
void ThemeLayer::setAutoTheme(bool on) {
    store()->setBoolForKey(kAutoThemeKey, on);
    store()->flush();
}

// A tap toggles a cell. The automatic cell and single colours exclude each other: choosing one
// side clears the other. An accepted tap ends by repainting the strip and the preview.
void ThemeLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (!cell || isLeaving()) return;
    const unsigned int i = cell->getIdx();
    if (i >= kPaletteCells) return;
    engine::Node* check = cell->getChildByTag(kCheckTag);
    if (isColorSelected(i)) {
        if (check) check->setVisible(false);
        m_selected.erase(std::find(m_selected.begin(), m_selected.end(), i));
        // Index 36 stands for the whole automatic set, so taking it off also drops 37 to 43. The
        // choice is then empty and the preview's coloured tiles turn black.
        if (i == kAutoCell) {
            m_selected.clear();
            setAutoTheme(false);
        }
    } else {
        // A refused tap returns before anything changes, so the check mark, the strip and the
        // preview stay as they were.
        if (m_selected.size() >= kMaxChoice) {
            showMaxTip(cell);
            return;
        }
        if (check) check->setVisible(true);
        // The list is cleared below, and this copy is what still tells which cells must be
        // redrawn. They are refreshed after the clearing, so isColorSelected already gives the new
        // answer.
        const std::vector<unsigned int> old = m_selected;
        if (i == kAutoCell) {
            m_selected.clear();
            for (unsigned int k = 0; k < kAutoCount; ++k) m_selected.push_back(kAutoCell + k);
            for (unsigned int index : old) refreshCell(index);
            refreshCell(kAutoCell);
            setAutoTheme(true);
        } else {
            // The first single colour replaces the automatic set rather than joining it: with 36
            // to 43 chosen, a tap on cell 5 leaves just 5.
            if (isColorSelected(kAutoCell)) {
                m_selected.clear();
                for (unsigned int index : old) refreshCell(index);
                setAutoTheme(false);
            }
            m_selected.push_back(i);
        }
    }
    showColorStrip();
    setTapTileColor();
}

void ThemeLayer::showMaxTip(engine::TableViewCell* cell) {
    if (!m_pMaxLabel || !cell) return;
    // Ends the fade of an earlier tip, which would otherwise go on changing the opacity of this
    // one.
    m_pMaxLabel->stopAllActions();
    m_pMaxLabel->setVisible(true);
    m_pMaxLabel->setOpacity(0);
    const Color3B c = colorOf(cell->getIdx());
    // The opposite colour stands out against the cell: over (202, 30, 0) the text becomes (53,
    // 225, 255).
    m_pMaxLabel->setColor(Color3B(255 - c.r, 255 - c.g, 255 - c.b));
    const float half = ColorDataSource::kCircleSide / 2.f;
    // The cell sits in a turned and scrolled table while the label belongs to the page, so the
    // circle's centre goes through world space to reach the page's coordinates.
    m_pMaxLabel->setPosition(convertToNodeSpace(cell->convertToWorldSpace(Point(half, half))));
    m_pMaxLabel->runAction(engine::FadeOut::create(kMaxTipFade));
}

// The tip is placed on the page and does not move with the cells, so it is hidden as soon as the
// palette moves from under it.
void ThemeLayer::scrollViewDidScroll(engine::ScrollView*) {
    if (m_pMaxLabel) m_pMaxLabel->setVisible(false);
}

// ---- coming and going -------------------------------------------------------------------

void ThemeLayer::willLeave() {
    // The palette stops taking touches first, so the choice cannot change after it has been saved.
    if (m_pPalette) m_pPalette->setTouchEnabled(false);
    // The choice is written before the flush, so it is kept even if the process dies right after.
    saveChoice();
    if (getUserObject()) store()->flush();
}

void ThemeLayer::back(engine::Ref* sender) {
    // A back request while a slide runs is ignored, as on every stacked page.
    if (!canGoBack()) return;
    // The back key does not send the button as its sender; the page's own button is then disabled
    // instead, so that a second press during the slide has no effect.
    SpriteButton* button = dynamic_cast<SpriteButton*>(sender);
    if (!button) button = m_pBackButton;
    if (button) button->setEnabled(false);
    StackPage::back(sender);
}

// The first call compares the choice with the stored one, sends at most one report and writes the
// text. Later calls just write, so leaving and then being destroyed does not report twice.
void ThemeLayer::saveChoice() {
    const std::string text = colorsText(m_selected);
    if (m_bSaved) {
        store()->setStringForKey(kSelectedColorsKey, text);
        return;
    }
    m_bSaved = true;
    // The old text has to be read before the write at the end, or there would be no difference
    // left to find.
    const std::string old = store()->getStringForKey(kSelectedColorsKey, "");
    const bool autoNow = store()->getBoolForKey(kAutoThemeKey, true);
    if (autoNow && !m_bAutoThemeAtOpen) {
        MoreLayer::reportRedDot(0, 0, 0, 2);
    } else if (text != old) {
        // An empty choice or the single colour (32, 32, 32), stored as "2105376,", reports 1; any
        // other changed text reports 3.
        MoreLayer::reportRedDot(0, 0, 0, text != "" && text != "2105376," ? 3 : 1);
    }
    store()->setStringForKey(kSelectedColorsKey, text);
}
