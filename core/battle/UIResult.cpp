// The battle's closing layer: the counting state while the board keeps sending the final score,
// then the ranking of the room from the server's ranks (or from the real scores when the upload
// was not confirmed), the wins and best score of the profile, and the ways on.
#include "core/battle/UIResult.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "core/app/Analytics.h"
#include "core/app/Helper.h"
#include "core/app/NativeUtils.h"
#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/app/UserData.h"
#include "core/battle/PkManager.h"
#include "core/battle/PkUserScore.h"
#include "core/battle/PlayerManager.h"
#include "core/battle/PromptTips.h"
#include "core/front/HomeLayer.h"
#include "core/game/BoardTables.h"
#include "core/game/GameLayer.h"
#include "core/game/ShotFlash.h"
#include "core/online/AdSetting.h"
#include "core/ui/ScreenText.h"
#include "core/ui/SpriteButton.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Scale9Sprite.h"

using engine::Color3B;
using engine::LabelTTF;
using engine::LogLevel;
using engine::Node;
using engine::Point;
using engine::Size;
using engine::Sprite;

namespace {

constexpr const char* kFont = "SourceSansPro-Bold.ttf";
constexpr const char* kPanelPicture = "score_bg.png";
constexpr const char* kCountingKey = "Scores Counting…";
constexpr const char* kLatencyKey = "Network latency, synchronizing others' scores.";
constexpr const char* kTitleKey = "Battle over";
constexpr const char* kBestKey = "Best record";
constexpr const char* kWinsKey = "Times of winning";
// The position in this list is also the button's tag and its place among the handlers in
// initBtns(), so all three must keep the same order.
constexpr const char* kButtonKeys[3] = {"Share", "Exit", "Again"};
constexpr const char* kParticles[3] = {"particle_unlock_green.plist", "particle_unlock_red.plist",
                                       "particle_unlock_yellow.plist"};
// The two numbers filled in are the game mode and then the action; report() passes them in that
// order, and the other fields are fixed.
constexpr const char* kReportFormat =
    "gamemode=%d&gamescore=0&player=0&dead_speed=0&game_time=0&rank=0&rankid=0&action=%d&user=0&&tooluse=0&"
    "tooluse2=0&themeuse=0";
constexpr int kReportAgain = 4;
constexpr int kReportExit = 3;
constexpr int kReportShare = 5;

// The panel node sits this far above the window's centre, and the heights that follow, down to the
// tiles, are measured from that node. The card itself is centred at -100 with a height of 690, so
// it reaches from 245 down to -445.
constexpr float kPanelAbove = 50.f;
constexpr float kPanelHeight = 690.f;
constexpr float kPanelY = -100.f;
constexpr float kTitleY = 240.f;
constexpr float kCrownY = 290.f;
constexpr float kLatencyY = -60.f;
constexpr float kBestY = -210.f;
constexpr float kWinsY = -280.f;
constexpr float kTileTop = 210.f;
constexpr float kTileStep = 80.f;
constexpr float kTileWidth = 480.f;
constexpr float kNameWidth = 240.f;
// Measured from the window's centre, not from the panel node, because the button row is a child of
// the layer. In the panel's terms it is at -390, still inside the card.
constexpr float kButtonsBelow = 340.f;
constexpr float kButtonGap = 40.f;

const Color3B kBlack(0, 0, 0);
const Color3B kWhite(255, 255, 255);
const Color3B kGold(237, 174, 17);
const Color3B kMyGold(251, 228, 26);

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// Made at the design size times the view's scale, drawn back at design size.
LabelTTF* makeLabel(const std::string& text, float size, const Color3B& colour) {
    const float s = ScreenText::viewScaleX();
    LabelTTF* label = LabelTTF::create(text, kFont, size * s);
    if (!label) return nullptr;
    label->setScale(1.f / s);
    label->setColor(colour);
    return label;
}

// Counts only the node's own scale; a scale on its parent is not included.
float shownWidth(const Node* node) { return node->getContentSize().width * node->getScaleX(); }

// Back to design size, or down to `room` when wider than `limit` at that size.
void fitLabel(LabelTTF* label, float limit, float room) {
    if (!label) return;
    const float s = ScreenText::viewScaleX();
    const float w = label->getContentSize().width;
    // The scale is always worked out afresh, so the call can be repeated after each change of
    // text. With a limit of 588 and a room of 544, a label 580 wide keeps its size while one of
    // 600 shrinks to 544. An empty label has no width to divide by and takes the normal scale.
    label->setScale(w > 0.f && w / s > limit ? room / w : 1.f / s);
}

// Scores are 64-bit, but the profile and the labels take an int. A score of 3000000000 is cut to
// 2147483647 instead of wrapping to a negative number.
int clampToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

int64_t myUserId() { return PlayerManager::getInstance()->getUserId(); }

}  // namespace

UIResult* UIResult::create() {
    UIResult* layer = new UIResult();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

UIResult::UIResult() {
    // Registered in the constructor, so the destructor's removal matches it even when create()
    // deletes a layer whose init() failed. The back key has no effect until the ranking is shown.
    UniqueNotificationCenter::getInstance()->addObserver(
        this, static_cast<engine::SEL_CallFuncO>(&UIResult::backToHome), kNotificationPressBackKey);
}

UIResult::~UIResult() {
    UniqueNotificationCenter::getInstance()->removeAllObservers(this);
    // Null when init() stopped before making the array.
    if (m_pMembers) m_pMembers->release();
}

bool UIResult::init() {
    const Size win = engine::Director::getInstance()->getWinSize();
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, kDimOpacity), win.width, win.height)) return false;
    m_pMembers = engine::Array::create();
    m_pMembers->retain();
    // The frozen board under it takes no touch while the result shows; the buttons come first.
    claimTouches(kTouchPriority);
    return true;
}

// Touches are taken only while the layer can be seen, so once again() hides it the new board can
// receive them.
bool UIResult::onTouchBegan(engine::Touch*) { return isVisible(); }

void UIResult::onEnter() {
    engine::LayerColor::onEnter();
    build();
}

void UIResult::build() {
    // Both onEnter() and showResult() come here, and whichever is first does the work. A result
    // that arrives before the layer has entered the scene therefore still finds its panel and
    // labels.
    if (m_bBuilt) return;
    m_bBuilt = true;
    PkManager::getInstance()->synchronousTime();
    const Size win = getContentSize();
    m_pPanel = Node::create();
    m_pPanel->setPosition(Point(win.width / 2.f, win.height / 2.f + kPanelAbove));
    addChild(m_pPanel);

    if ((m_pCountingLabel = makeLabel(ScreenText::localized(kCountingKey), 55.f, kBlack))) {
        fitLabel(m_pCountingLabel, 0.92f * win.width, 0.85f * win.width);
        m_pPanel->addChild(m_pCountingLabel);
    }
    const std::string latency = ScreenText::localized(kLatencyKey);
    // An empty translation drops the line altogether, as it would otherwise show a bare pair of
    // brackets.
    if (!latency.empty() && (m_pLatencyLabel = makeLabel("(" + latency + ")", 30.f, kBlack))) {
        fitLabel(m_pLatencyLabel, 0.85f * win.width, 0.85f * win.width);
        m_pLatencyLabel->setPosition(Point(0.f, kLatencyY));
        m_pPanel->addChild(m_pLatencyLabel);
    }
    // Nine slices, so its corners keep their round at any size.
    if (engine::Scale9Sprite* panel = engine::Scale9Sprite::create(kPanelPicture)) {
        panel->setPreferredSize(Size(0.92f * win.width, kPanelHeight));
        panel->setPosition(Point(0.f, kPanelY));
        // The negative order places the card behind the labels, although they were added to the
        // node before it.
        m_pPanel->addChild(panel, -1);
    }
    if ((m_pTitle = Sprite::create(kTitlePicture))) {
        m_pTitle->setPosition(Point(0.f, kTitleY));
        m_pPanel->addChild(m_pTitle);
        if ((m_pTitleLabel = makeLabel(ScreenText::localized(kTitleKey), 55.f, kWhite))) {
            // Leaves 50 free at each side of the title picture. The label is a child of that
            // picture, so it is placed in the picture's own coordinates, where half the size is
            // the centre.
            const float room = m_pTitle->getContentSize().width - 100.f;
            fitLabel(m_pTitleLabel, room, room);
            const Size t = m_pTitle->getContentSize();
            m_pTitleLabel->setPosition(Point(t.width / 2.f, t.height / 2.f));
            m_pTitle->addChild(m_pTitleLabel);
        }
    } else {
        engine::log(LogLevel::Warning, "UIResult: %s is missing; no title", kTitlePicture);
    }
    PlayerManager* profile = PlayerManager::getInstance();
    // Made empty because setCountLine() writes the text and fits it, both here and later when the
    // number changes.
    if ((m_pBestLabel = makeLabel("", 45.f, kBlack))) {
        m_pBestLabel->setPosition(Point(0.f, kBestY));
        m_pPanel->addChild(m_pBestLabel);
        setCountLine(m_pBestLabel, kBestKey, profile->getBestScore());
    }
    if ((m_pWinsLabel = makeLabel("", 45.f, kBlack))) {
        m_pWinsLabel->setPosition(Point(0.f, kWinsY));
        m_pPanel->addChild(m_pWinsLabel);
        setCountLine(m_pWinsLabel, kWinsKey, profile->getChampionCount());
    }
    popupAd();
}

void UIResult::setCountLine(LabelTTF* label, const char* key, int value) {
    if (!label) return;
    char line[256];
    // Gives a line such as "Best record:120". Text beyond the buffer is cut, and the label is
    // fitted again below because a longer number can make the line too wide.
    std::snprintf(line, sizeof line, "%s:%d", ScreenText::localized(key).c_str(), value);
    label->setString(line);
    const float width = getContentSize().width;
    fitLabel(label, 0.92f * width, 0.85f * width);
}

// ---- the ranking ----------------------------------------------------------------------------

void UIResult::setSynResultFail() { m_bSynFail = true; }

void UIResult::showResult() {
    build();
    // The ranking may run only once, since it adds a win to the profile and a second run would
    // count the same battle twice.
    if (m_bShown) return;
    if (m_pCountingLabel) m_pCountingLabel->removeFromParent();
    if (m_pLatencyLabel) m_pLatencyLabel->removeFromParent();
    m_pCountingLabel = nullptr;
    m_pLatencyLabel = nullptr;
    initResult();
    m_bShown = true;
}

// Expects scores in ascending order and walks them from the end, where the best one is. Equal
// scores share a place and the places after them are skipped: 10, 20, 20, 30 gives 4, 2, 2, 1. An
// empty list gives an empty result.
std::vector<int> UIResult::ranksFromTop(const std::vector<int64_t>& ascendingScores) {
    const size_t n = ascendingScores.size();
    std::vector<int> ranks(n, 0);
    for (size_t k = 0; k < n; ++k) {
        const size_t i = n - 1 - k;
        const bool tie = k > 0 && ascendingScores[i] == ascendingScores[i + 1];
        ranks[i] = tie ? ranks[i + 1] : static_cast<int>(k) + 1;
    }
    return ranks;
}

// Checks the range only, so shared places are accepted: 1, 1, 3 passes in a room of three, while
// 0, 1, 2 fails because 0 is no place.
bool UIResult::serverRanksUsable(const std::vector<int>& ranks) {
    const int n = static_cast<int>(ranks.size());
    return std::all_of(ranks.begin(), ranks.end(), [n](int r) { return r >= 1 && r <= n; });
}

// Both comparisons put the best player last: this one by rising score, the next by falling place.
// They compare strictly, as the sort requires, so equals count as equivalent and the stable sort
// keeps them in their earlier order.
bool UIResult::sortUsersBySocre(PkUserScore* a, PkUserScore* b) { return a->getRealScore() < b->getRealScore(); }

bool UIResult::sortUsersByRank(PkUserScore* a, PkUserScore* b) { return a->getIndex() > b->getIndex(); }

void UIResult::initResult() {
    PkManager* room = PkManager::getInstance();
    // With the room closed, the failure mark no longer counts and the server's places are used,
    // provided they pass the check below.
    if (room->getRoomState() == kRoomClosed) m_bSynFail = false;

    std::vector<PkUserScore*> members;
    for (const auto& entry : room->getScoresInRoom(-1)) {
        if (entry.second) members.push_back(entry.second.get());
    }
    m_pMembers->removeAllObjects();
    // The array receives the members in the room's order, before any sorting.
    for (PkUserScore* member : members) m_pMembers->addObject(member);
    // Even with nobody to rank the buttons are made, or the player would have no way out of this
    // layer.
    if (members.empty()) {
        initBtns();
        return;
    }

    std::vector<int> serverRanks;
    for (PkUserScore* member : members) serverRanks.push_back(member->getIndex());
    bool local = m_bSynFail;
    if (!local && !serverRanksUsable(serverRanks)) {
        engine::log(LogLevel::Warning, "UIResult: the server's ranks are not places in a room of %zu; ranked by score",
                    members.size());
        local = true;
    }
    if (local) {
        std::stable_sort(members.begin(), members.end(), sortUsersBySocre);
        std::vector<int64_t> scores;
        for (PkUserScore* member : members) scores.push_back(member->getRealScore());
        const std::vector<int> ranks = ranksFromTop(scores);
        // The places are written back into the members, so the tiles, the win check and the log
        // read getIndex() alike, whether the server or this code did the ranking.
        for (size_t i = 0; i < members.size(); ++i) members[i]->setIndex(ranks[i]);
    } else {
        std::stable_sort(members.begin(), members.end(), sortUsersByRank);
    }

    // Bottom-up, so rank 1 stands on top; only the top places fit the panel.
    const size_t first = members.size() > kMaxRankTiles ? members.size() - kMaxRankTiles : 0;
    const int n = static_cast<int>(members.size() - first);
    const int64_t me = myUserId();
    PkUserScore* mine = nullptr;
    m_vRankTiles.clear();
    for (size_t i = 0; i < members.size(); ++i) {
        PkUserScore* member = members[i];
        const bool isMe = member->getUserId() == me;
        // Noted before tiles are skipped: the player must be found even when their place is too
        // low to be shown, as the win and the best score depend on it.
        if (isMe) mine = member;
        if (i < first) continue;
        Node* tile = createRankTile(member->getIndex(), member->getRealScore(), member->getUserName(), isMe);
        if (!tile) continue;
        // Tiles are stacked upwards. Four of them stand at -110, -30, 50 and 130, and a room of
        // two uses 50 and 130, so the top tile is at 130 for any number shown.
        tile->setPosition(Point(0.f, kTileTop - kTileStep * n + kTileStep * static_cast<float>(i - first)));
        m_pPanel->addChild(tile);
        m_vRankTiles.push_back(tile);
    }

    // Without the player among the members the ranking stays visible, but the profile is left
    // untouched.
    if (!mine) {
        engine::log(LogLevel::Warning, "UIResult: the player is not among the %zu members; no win and no best counted",
                    members.size());
        initBtns();
        return;
    }
    PlayerManager* profile = PlayerManager::getInstance();
    // A shared first place counts as a win, since tied players hold the same place.
    m_bWon = mine->getIndex() == 1;
    // Has to come before crown(), which reads the count back from the profile to refresh the line.
    if (m_bWon) profile->addChampionCount();
    engine::log(LogLevel::Info, "index : %d, score : %lld, name : %s, userid : %lld", mine->getIndex(),
                static_cast<long long>(mine->getRealScore()), mine->getUserName().c_str(),
                static_cast<long long>(mine->getUserId()));
    const int score = clampToInt(mine->getRealScore());
    // Only a higher score is stored, so an equal one causes no write and leaves the line as
    // build() wrote it.
    if (score > profile->getBestScore()) {
        profile->updateBestScore(score);
        setCountLine(m_pBestLabel, kBestKey, score);
    }
    if (m_bWon) crown();
    initBtns();
}

void UIResult::crown() {
    const Size win = getContentSize();
    if (m_pTitle) {
        if (m_pTitleLabel) m_pTitleLabel->removeFromParent();
        m_pTitleLabel = nullptr;
        if (engine::Texture2D* picture = engine::TextureCache::getInstance()->addImage(kCrownPicture)) {
            m_pTitle->setTexture(picture);
            // The visible rectangle still belongs to the title picture and must be set to the size
            // of the new one, or the crown could be cropped.
            m_pTitle->setTextureRect(engine::Rect(Point(0.f, 0.f), picture->getContentSize()));
        } else {
            engine::log(LogLevel::Warning, "UIResult: %s is missing; the title stays", kCrownPicture);
        }
        m_pTitle->setPosition(Point(0.f, kCrownY));
    }
    for (const char* list : kParticles) {
        engine::ParticleSystemQuad* burst = engine::ParticleSystemQuad::create(list);
        if (!burst) {
            engine::log(LogLevel::Warning, "UIResult: %s cannot be loaded; no confetti of it", list);
            continue;
        }
        // A finished burst takes itself out of the layer, so no pointer to it is kept.
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(Point(win.width / 2.f, win.height));
        addChild(burst, kParticleZOrder);
    }
    // The line was written in build(), before this win was added, so it is drawn again with the
    // new count.
    setCountLine(m_pWinsLabel, kWinsKey, PlayerManager::getInstance()->getChampionCount());
}

Node* UIResult::createRankTile(int rank, int64_t score, const std::string& name, bool isMe) {
    Node* tile = Node::create();
    // Each tile gets a backing, but it is visible only on the player's own; on the others it is
    // present and hidden. The separate picture is used only when the player came first.
    Sprite* back = Sprite::create(rank == 1 && isMe ? kMyFirstPicture : kMyTilePicture);
    if (back) {
        const float w = back->getContentSize().width;
        back->setAnchorPoint(Point(0.f, 0.5f));
        back->setPosition(Point(-kTileWidth / 2.f, 0.f));
        // Stretched in width only, to 480. With the left edge anchored at -240 the backing reaches
        // to 240; a picture without width is not scaled, which avoids a division by zero.
        if (w > 0.f) back->setScaleX(kTileWidth / w);
        back->setVisible(isMe);
        tile->addChild(back);
    }
    // The colour shows both place and owner: gold or black for others, and a lighter gold or white
    // for the player, whose text stands on the visible backing.
    Color3B colour = rank == 1 ? kGold : kBlack;
    if (isMe) colour = rank == 1 ? kMyGold : kWhite;
    if (LabelTTF* place = makeLabel(std::to_string(rank), 40.f, colour)) {
        place->setPosition(Point(-205.f, 0.f));
        tile->addChild(place);
    }
    if (LabelTTF* who = makeLabel("", 40.f, colour)) {
        who->setAnchorPoint(Point(0.f, 0.5f));
        who->setPosition(Point(-150.f, 0.f));
        // The name starts at -150 and has 240 to fill, so it is meant to end near 90, leaving the
        // rest up to 220 to the right-aligned score.
        limitTextWidth(who, name, static_cast<int>(kNameWidth), "...");
        tile->addChild(who);
    }
    if (LabelTTF* points = makeLabel(std::to_string(clampToInt(score)), 40.f, colour)) {
        points->setAnchorPoint(Point(1.f, 0.5f));
        points->setPosition(Point(220.f, 0.f));
        tile->addChild(points);
    }
    return tile;
}

// Splits UTF-8 text into whole characters, reading each length from the lead byte: "aé" becomes
// one piece of one byte and one of two. A byte that cannot start a character stands alone, so the
// loop moves forward on any input.
std::vector<std::string> UIResult::splitWord(const std::string& text) {
    std::vector<std::string> characters;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A character cut off at the end of the text yields just the bytes that are left.
        length = std::min(length, text.size() - i);
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

// Adds one character at a time and measures the label after each, so a name is never cut inside a
// character. The label must already have its final scale, because the measured width includes it.
void UIResult::limitTextWidth(LabelTTF* label, const std::string& text, int width, const std::string& suffix) {
    if (!label) return;
    std::string shown;
    for (const std::string& character : splitWord(text)) {
        shown += character;
        label->setString(shown);
        // The 30 held back make room for the suffix. With a width of 240, the character that takes
        // the text past 210 is still shown and the suffix follows it; a name that stays within 210
        // is shown whole.
        if (shownWidth(label) > static_cast<float>(width) - 30.f) {
            label->setString(shown + suffix);
            return;
        }
    }
    label->setString(shown);
}

// ---- buttons --------------------------------------------------------------------------------

void UIResult::initBtns() {
    const Size win = getContentSize();
    // Removes a row from an earlier call, so there is one set of buttons and getButton() finds the
    // current one.
    if (getChildByTag(kButtonsTag)) removeChildByTag(kButtonsTag);
    Node* row = Node::create();
    row->setAnchorPoint(Point(0.5f, 0.5f));
    row->setPosition(Point(win.width / 2.f, win.height / 2.f - kButtonsBelow));
    const engine::SEL_MenuHandler handlers[3] = {menu_selector(UIResult::share), menu_selector(UIResult::exit),
                                                 menu_selector(UIResult::again)};
    const float s = ScreenText::viewScaleX();
    std::vector<SpriteButton*> buttons;
    float total = 0.f;
    for (int i = 0; i < 3; ++i) {
        LabelTTF* label = LabelTTF::create(ScreenText::localized(kButtonKeys[i]), kFont, 50.f * s);
        SpriteButton* button = SpriteButton::create();
        // A button that cannot be made is left out, and since the width is summed from those that
        // were made, the rest close up and stay centred.
        if (!label || !button) continue;
        const Size ls = label->getContentSize();
        label->setAnchorPoint(Point(0.f, 0.f));
        label->setColor(kBlack);
        button->setContentSize(ls);
        button->setAnchorPoint(Point(0.5f, 0.5f));
        button->addChild(label);
        button->setCascadeOpacityEnabled(true);
        // A quarter of its height below the label and half above.
        button->setTouchRect(engine::Rect(0.f, -0.25f * ls.height, ls.width, 1.75f * ls.height));
        // The content size and touch area above are in the label's enlarged units; this one scale
        // brings the label, its box and its touch area back to design size together.
        button->setScale(1.f / s);
        button->setTag(i);
        button->setDelegate(this);
        button->setListner(this, handlers[i]);
        row->addChild(button);
        buttons.push_back(button);
        total += shownWidth(button);
    }
    // There is one gap fewer than there are buttons. The empty case is handled apart because
    // subtracting 1 from an unsigned 0 would wrap to a huge number.
    total += kButtonGap * static_cast<float>(buttons.empty() ? 0 : buttons.size() - 1);
    float x = -total / 2.f;
    for (SpriteButton* button : buttons) {
        const float w = shownWidth(button);
        // The walk runs from the left edge and places each button by its centre. Widths of 100, 80
        // and 120 with gaps of 40 total 380, so it starts at -190 and the centres fall at -140,
        // -10 and 130.
        button->setPosition(Point(x + w / 2.f, 0.f));
        x += w + kButtonGap;
    }
    const float room = win.width - 100.f;
    // Shrinks the row as a whole, so buttons and gaps keep their proportions and 50 stays free at
    // each side of the window.
    if (total > room) row->setScale(room / total);
    addChild(row, 3, kButtonsTag);
}

Node* UIResult::getButton(int tag) const {
    Node* row = getChildByTag(kButtonsTag);
    return row ? row->getChildByTag(tag) : nullptr;
}

void UIResult::setButtonsEnabled(bool enabled) {
    Node* row = getChildByTag(kButtonsTag);
    if (!row) return;
    for (Node* child : row->getChildren()) {
        // Children that are not buttons are passed over.
        if (auto* button = dynamic_cast<SpriteButton*>(child)) button->setEnabled(enabled);
    }
}

void UIResult::report(int action) const {
    char text[256];
    std::snprintf(text, sizeof text, kReportFormat, kBattleMode, action);
    NativeUtils::reportOrShowEnd(NativeReportChannel::kRoundEnd, text);
}

void UIResult::share(engine::Ref*) {
    // Blocks sharing once exit() or again() has begun to leave. Sharing itself does not set the
    // mark, so it can be repeated.
    if (m_bLeaving) return;
    report(kReportShare);
    Analytics::event("duizhan_share");
    // The picture has to be saved before its path goes to the share helper below.
    screenShoot();
    if (Helper* helper = Sharer::shareApp()->shareHelper()) {
        helper->socialShareActivity("", engine::FileUtils::getInstance()->getWritablePath() + ShotFlash::kShotName);
    }
}

void UIResult::screenShoot() {
    // The file is written once and later shares reuse it; a failed save leaves the mark unset, so
    // the next press tries again. The flash plays on each press.
    if (!m_bShotTaken) m_bShotTaken = ShotFlash::save("UIResult");
    ShotFlash::flash(getContentSize());
}

void UIResult::exit(engine::Ref*) {
    if (m_bLeaving) return;
    // Once: a second press within the 0.8 s would put a second home screen over the first.
    m_bLeaving = true;
    setButtonsEnabled(false);
    report(kReportExit);
    Analytics::event("duizhan_back");
    if (engine::Scene* scene = runningScene()) {
        // The home screen joins the scene first and this layer follows it out after the delay, so
        // the scene is not left bare while the home screen makes its entrance.
        if (HomeLayer* home = HomeLayer::create()) {
            scene->addChild(home, HomeLayer::kZOrder, HomeLayer::kTag);
            home->show(kHomeEntrance);
        }
    }
    // Cancels the picks still waiting from popupAd(), which could otherwise appear during the
    // delay, over the home screen.
    stopActionByTag(kAdActionTag);
    runAction(engine::Sequence::create(engine::DelayTime::create(kLeaveDelay), engine::RemoveSelf::create(true)));
    NativeUtils::showQVPicksAd(false);
}

void UIResult::again(engine::Ref*) {
    if (m_bLeaving) return;
    // Reported before the checks, so a press refused for lack of a network is reported too; the
    // analytics event below is sent only after the network check.
    report(kReportAgain);
    const std::string network = NativeUtils::doAction2(NativeQueryCode::kNetworkState);
    // Either answer is treated as having no network. The layer stays as it is, and the player can
    // press again.
    if (network == "0" || network == "4") {
        PromptTips::show(kTipsNoNetwork, "");
        return;
    }
    Analytics::event("duizhan_again");
    engine::Scene* scene = runningScene();
    // The board is looked up by tag in the running scene, and the cast turns away any other kind
    // of node carrying that tag. The leaving mark is not yet set, so if the lookup fails the
    // buttons still work.
    auto* board = scene ? dynamic_cast<GameLayer*>(scene->getChildByTag(kTagBoard)) : nullptr;
    if (!board) {
        engine::log(LogLevel::Warning, "UIResult: no battle board to start again");
        return;
    }
    // The new battle's first hit removes this layer; until then it is out of sight and out of
    // the way of the new board's touches and back key.
    m_bLeaving = true;
    stopActionByTag(kAdActionTag);
    setButtonsEnabled(false);
    setVisible(false);
    setTouchEnabled(false);
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    // Comes last, when this layer is hidden, takes no touches and no longer hears the back key.
    board->reload();
}

// The back key acts as the Exit button, but only after the ranking is shown; while scores are
// still being counted it is ignored. Repeated presses are stopped by the leaving mark in exit().
void UIResult::backToHome(engine::Ref*) {
    if (m_bShown) exit(nullptr);
}

// ---- ads ------------------------------------------------------------------------------------

void UIResult::popupAd() {
    UserData* data = Sharer::shareApp()->shareUserData();
    if (!data || !data->isPopAdQuickly() || !data->getEnableAd()) return;
    Helper* helper = Sharer::shareApp()->shareHelper();
    AdSetting* ads = Sharer::shareApp()->shareAdSetting();
    // The immediate ad needs the play count to have reached the mode's threshold and the mode's
    // flag to be set. Without ad settings the delayed path below is taken.
    if (ads && ads->getMutablePlays() >= ads->getConstPlays(kBattleMode) && ads->getConstAdAndOr(kBattleMode)) {
        if (helper) helper->showAd(true, true, kBattleMode);
        return;
    }
    if (helper) helper->prepareAd(true, kBattleMode);
    // The callback uses this layer, and the action runs on the layer itself. The tag set below
    // lets exit() and again() stop it early.
    engine::Action* picks = runAction(engine::Sequence::create(engine::DelayTime::create(kPicksDelay),
                                                               engine::CallFunc::create([this] { showPicks(); })));
    if (picks) picks->setTag(kAdActionTag);
}

void UIResult::showPicks() {
    // Checked when the delay has passed, not when it was set, because picks or a video offer may
    // have been added to the layer in the meantime.
    if (!getChildByTag(kPicksTag) && !getChildByTag(kVideoOfferTag)) NativeUtils::showQVPicksAd(true);
}
