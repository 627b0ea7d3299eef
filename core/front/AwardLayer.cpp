// The award's day rule, its version check, its card and bursts, and the flight that credits the
// notes. The day is marked before the card shows, so an award cut short by closing the program
// is not given twice that day.
#include "core/front/AwardLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/app/Analytics.h"
#include "core/app/LocalizedString.h"
#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/front/FrontHooks.h"
#include "core/front/HomeLayer.h"
#include "core/ui/DimissDelegate.h"
#include "core/ui/PopupLayer.h"
#include "core/ui/ScreenText.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Scale9Sprite.h"

using engine::Color3B;
using engine::LogLevel;
using engine::Node;
using engine::Point;
using engine::Size;
using engine::UserDefault;

namespace {

// Control runs from show, by way of the version check or straight on, to showDailyAward, which
// picks the amount, builds the card and hands it to showAnim. From there timed actions drive it:
// the entry ends in dismiss, and the flight that dismiss starts ends in addTiles, where the notes
// are credited. Whether an award is due rests on flags and a day key kept in UserDefault, so the
// answer survives a restart. The burst textures are loaded while the card is built, used by
// delayShowAnimate and dropped from the cache with the card.
constexpr const char* kPanelImage = "white_circle.png";
constexpr const char* kNoteIcon = "yin1_white.png";
constexpr const char* kFont = "Arial";
constexpr int kListenerTag = 1;                 // a scene child that listens for the credit
const Size kPanelSize(482.f, 248.f);
const Color3B kInk(19, 19, 19);
const Color3B kAmountRed(243, 81, 81);

// Loading and cache removal both get their key here, boom0.png to boom5.png for the six bursts, so
// a changed name stays the same for both.
std::string burstName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "boom%d.png", i);
    return name;
}

// The text is rasterised at the screen's scale and shrunk back, which keeps it sharp without
// changing its laid-out size. With a view scale of 2, a size of 40 is drawn at 80 and shown at
// 0.5. The result may be null, and the callers check for that.
engine::LabelTTF* textLabel(const std::string& text, float size, const Color3B& color) {
    const float s = ScreenText::viewScaleX();
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, size * s);
    if (!label) return nullptr;
    label->setColor(color);
    label->setScale(1.f / s);
    return label;
}

// The content size leaves out the node's own scale, so it is multiplied in here; a null node
// counts as zero width.
float shownWidth(const Node* node) { return node ? node->getContentSize().width * node->getScaleX() : 0.f; }

// This only shrinks, since 1 / view scale is the upper bound. With a view scale of 2 and room for
// 385.6, a label 1000 wide gets 0.3856, while one 600 wide stays at 0.5. An empty label is left
// alone, which avoids dividing by zero.
void scaleToFit(engine::LabelTTF* label, float room) {
    if (!label) return;
    const float width = label->getContentSize().width;
    if (width > 0.f) label->setScale(std::min(1.f / ScreenText::viewScaleX(), room / width));
}

}  // namespace

// ---- the rules ------------------------------------------------------------------------------

int AwardLayer::dayKey(const struct tm& local) { return local.tm_year * 10000 + local.tm_mon * 100 + local.tm_yday; }

// The eighth field starts at 70 and is replaced only when the text reaches that far. The default
// "1,0,3,1,0,3,3" has seven numbers and so gives 70, while "1,0,3,1,0,3,3,99" gives 99.
int AwardLayer::latestVersion(const std::string& netKey) {
    int fields[8] = {0, 0, 0, 0, 0, 0, 0, 70};
    int count = 0;
    size_t start = 0;
    // The count limit keeps the writes inside the eight fields; further numbers are ignored.
    while (count < 8 && start <= netKey.size()) {
        const size_t comma = netKey.find(',', start);
        const std::string piece = netKey.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // An empty piece between commas counts as 0, but an empty piece at the very end is not
        // stored. So an empty text leaves count at 0 and gives -1, and a comma after the seventh
        // number still gives 70.
        if (!piece.empty() || comma != std::string::npos) fields[count++] = std::atoi(piece.c_str());
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return count == 0 ? -1 : fields[7];
}

void AwardLayer::show(engine::Scene* scene, PopupDelegate* delegate) {
    if (!delegate) {
        showDailyAward(scene);
        return;
    }
    // The prompt needs a number above kVersionCode: 99 offers the update, while 98, or the 70 of a
    // short text, falls through to the daily award.
    const int latest = latestVersion(UserDefault::getInstance()->getStringForKey(kNetKey, kNetKeyDefault));
    // An empty configuration announces nothing: the day's award as usual.
    if (latest <= 0 || latest <= kVersionCode) {
        showDailyAward(scene);
        return;
    }
    // A prompt that is already up is left alone, so repeated calls do not stack a second one or
    // log the event again.
    if (PopupLayer::getPopupLayer(kUpdatePopupTag)) return;
    Analytics::event("newwindow");
    const std::string title = ScreenText::localized("New Version is Coming");
    const std::string message = ScreenText::localized("update to new version and win 1000 rewards");
    const std::string cancel = ScreenText::localized("Cancel");
    const std::string update = ScreenText::localized("Update");
    if (PopupLayer* popup = PopupLayer::create(title.c_str(), message.c_str(), delegate, cancel.c_str(), update.c_str())) {
        popup->show(kUpdatePopupTag);
    }
}

void AwardLayer::showDailyAward(engine::Scene* scene) {
    UserDefault* store = UserDefault::getInstance();
    // The day of the year grows with the month, so no two days of a year share a key, and the
    // largest part below the year, 1100 + 365, stays under 10000. For 15 March 2024 the key is
    // 1240000 + 200 + 74 = 1240274.
    const int today = dayKey(engine::Clock::localTime());
    const bool newUser = store->getBoolForKey(kNewUserKey, false);
    // The host is asked only for a user who is not new and has no unlock_music flag, because &&
    // stops at the first false part. A reply of 1 returns before the day is stored, so the local
    // date key stays as it was.
    if (!newUser && !store->getBoolForKey(kUnlockMusicKey, false) &&
        NativeUtils::doAction(NativeActionCode::kHostDailyAward) == 1) {
        return;     // the host gives the day's award itself
    }
    // Already given today; the sibling product's pop-up that could come instead is never asked
    // for in this program.
    if (today == store->getIntegerForKey(kDateKey, 0)) return;
    store->setIntegerForKey(kDateKey, today);
    store->flush();

    std::string title;
    int amount = 0;
    if (newUser) {
        title = ScreenText::localized("New-User Award!");
        // Clearing the flag makes the larger gift a single one: later days take the other branch,
        // and the date key stored above already blocks a second award today.
        store->setBoolForKey(kNewUserKey, false);
        store->flush();
        amount = kNewUserAmount;
    } else {
        title = ScreenText::localized("Daily Check-in Award!");
        const double draw = static_cast<double>(engine::Random::next()) / 2147483648.0;
        // For a draw from 0 up to but not including 1 the cast gives 100 to 399, and an odd result
        // is raised by one. A draw of 0.25 gives 175 and so 176; one just below 1 gives 399 and so
        // 400.
        amount = static_cast<int>(draw * 300.0 + 100.0);
        if (amount % 2 != 0) amount += 1;
    }
    AwardLayer* layer = create(title, amount);
    if (!layer) return;
    // The burst delay of 0.2 s is shorter than the 0.25 s entry, so the bursts are due while the
    // card is still growing.
    layer->scheduleOnce(schedule_selector(AwardLayer::delayShowAnimate), kBurstDelay);
    layer->showAnim(scene);
}

// ---- the card -------------------------------------------------------------------------------

AwardLayer* AwardLayer::create(const std::string& title, int amount) {
    auto* layer = new AwardLayer();
    // A card that fails to build has not been autoreleased yet, so it is deleted directly;
    // autoreleasing it before this check would release it twice.
    if (!layer->initWithAward(title, amount)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The references taken in reloadAnimateRrs are given back before the cache entries go, so the
// textures can be freed once nothing else holds them. The next card loads them again.
AwardLayer::~AwardLayer() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (engine::Texture2D* texture : m_vTextures) texture->release();
    m_vTextures.clear();
    for (int i = 0; i < kBurstCount; ++i) cache->removeTextureForKey(burstName(i));
}

bool AwardLayer::initWithAward(const std::string& title, int amount) {
    const Size win = engine::Director::getInstance()->getWinSize();
    if (!initWithColor(engine::Color4B(0, 0, 0, 0), win.width, win.height)) return false;
    m_sTitle = title;
    m_nAmount = amount;
    const Size size = getContentSize();

    // The container fades as one with everything on it; its own opacity does not take the
    // dimmed layer's (a node that cascades multiplies its parent's opacity into its own).
    m_pContainer = Node::create();
    m_pContainer->setAnchorPoint(Point(0.5f, 0.5f));
    m_pContainer->ignoreAnchorPointForPosition(false);
    // With a zero size the container's origin is its centre, so the children's positions are
    // offsets from the middle of the card: the title at y 50 stands above it, the amount row at
    // -48 below.
    m_pContainer->setContentSize(Size(0.f, 0.f));
    m_pContainer->setPosition(Point(size.width / 2.f, size.height / 2.f));
    addChild(m_pContainer);

    m_pPanel = engine::Scale9Sprite::create(kPanelImage);
    if (m_pPanel) {
        m_pPanel->setPreferredSize(Size(255.f, 20.f));
        m_pPanel->setContentSize(kPanelSize);
        m_pPanel->setAnchorPoint(Point(0.5f, 0.5f));
        m_pPanel->setPosition(Point(0.f, 0.f));
        m_pContainer->addChild(m_pPanel);
    } else {
        engine::log(LogLevel::Warning, "award: \"%s\" is missing; the card has no panel", kPanelImage);
    }

    if (engine::LabelTTF* head = textLabel(title, 40.f, kInk)) {
        scaleToFit(head, 385.6f);
        head->setPosition(Point(0.f, 50.f));
        m_pContainer->addChild(head);
    }
    char amountText[24];
    std::snprintf(amountText, sizeof amountText, " %d", amount);
    engine::LabelTTF* plus = textLabel("+", 32.f, kInk);
    engine::LabelTTF* number = textLabel(amountText, 40.f, kAmountRed);
    engine::LabelTTF* lucky = textLabel(" " + ScreenText::localized("Lucky Notes"), 32.f, kInk);
    // The text must be fitted before the row is measured, because shownWidth reads the scale set
    // here.
    scaleToFit(lucky, 241.f);
    Node* iconNode = Node::create();
    iconNode->setCascadeOpacityEnabled(true);
    iconNode->setCascadeColorEnabled(true);
    engine::Sprite* icon = engine::Sprite::create(kNoteIcon);
    float iconWidth = 0.f;
    if (icon) {
        icon->setScale(0.6f);
        icon->setAnchorPoint(Point(0.f, 0.5f));
        icon->setCascadeColorEnabled(true);
        iconNode->addChild(icon);
        iconWidth = icon->getContentSize().width;
    }
    // The row starts half its reckoned width left of the centre. With pieces 20, 60 and 140 wide
    // and an icon picture of 50, the sum is 220 + 20 + 10 = 250, so x starts at -125, the pieces
    // stand at -125, -105 and -45, and the icon at 105.
    float x = -(shownWidth(plus) + shownWidth(number) + shownWidth(lucky) + 0.4f * iconWidth + 10.f) / 2.f;
    for (engine::LabelTTF* piece : {plus, number, lucky}) {
        // A label that could not be made has already counted as zero width, so skipping it leaves
        // no gap in the row.
        if (!piece) continue;
        piece->setAnchorPoint(Point(0.f, 0.5f));
        piece->setPosition(Point(x, -48.f));
        m_pContainer->addChild(piece);
        x += shownWidth(piece);
    }
    iconNode->setPosition(Point(x + 10.f, -48.f));
    m_pContainer->addChild(iconNode);
    // This has to follow the last addChild: a child added later would not be given the flag and
    // would not fade with the container.
    for (Node* child : m_pContainer->getChildren()) child->setCascadeOpacityEnabled(true);
    // The white icon turns black through the colour cascade switched on for both the node and the
    // sprite.
    iconNode->setColor(Color3B(0, 0, 0));

    setTouchEnabled(true);
    reloadAnimateRrs();
    return true;
}

void AwardLayer::reloadAnimateRrs() {
    // Old references are released first, so a repeated call neither leaks nor doubles them.
    for (engine::Texture2D* texture : m_vTextures) texture->release();
    m_vTextures.clear();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (int i = 0; i < kBurstCount; ++i) {
        // A picture that does not load is left out of the list, which means one burst fewer rather
        // than a failed card. The retain keeps the texture alive for the card even if the cache
        // lets it go.
        if (engine::Texture2D* texture = cache->addImage(burstName(i))) {
            texture->retain();
            m_vTextures.push_back(texture);
        }
    }
}

void AwardLayer::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// While this answers true the card claims the touch from what lies behind it. dismiss turns it
// false, so the screen can be used again during the flight and the wait after it.
bool AwardLayer::onTouchBegan(engine::Touch*) { return m_bSwallowTouches; }

void AwardLayer::showAnim(engine::Scene* scene) {
    if (!scene) return;
    scene->addChild(this, kZOrder, kTag);
    runAction(engine::FadeTo::create(kEntryTime, 128));
    m_pContainer->setOpacity(64);
    m_pContainer->setScale(0.f);
    // The entry and pause take 0.25 + 2 s before dismiss runs.
    m_pContainer->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::Spawn::create(engine::ScaleTo::create(kEntryTime, 1.f),
                                                          engine::FadeIn::create(kEntryTime))),
        engine::DelayTime::create(kPauseTime), engine::CallFunc::create([this] { dismiss(); })));
}

void AwardLayer::delayShowAnimate(float) {
    const Size size = getContentSize();
    for (engine::Texture2D* texture : m_vTextures) {
        engine::ParticleSystemQuad* burst = engine::ParticleSystemQuad::create(kBurstList);
        if (!burst) {
            engine::log(LogLevel::Warning, "award: \"%s\" does not load; no bursts", kBurstList);
            // One list serves all the bursts, so if it fails once there is no point in trying the
            // remaining textures.
            return;
        }
        burst->setTexture(texture);
        const engine::Color4F white(1.f, 1.f, 1.f, 1.f);
        const engine::Color4F none(0.f, 0.f, 0.f, 0.f);
        // White at both ends with zero variance leaves the particles in the texture's own colours,
        // whatever the list says.
        burst->setStartColor(white);
        burst->setEndColor(white);
        burst->setStartColorVar(none);
        burst->setEndColorVar(none);
        burst->setStartSize(20.f);
        burst->setEndSize(20.f);
        burst->setAngle(90.f);
        burst->setAngleVar(360.f);
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(Point(size.width / 2.f, size.height / 2.f));
        addChild(burst, 1);
    }
}

// Each call starts a flight that ends in a credit, so a card needs exactly one. The layer stays
// for 0.5 + 2 s while the flight takes 0.5 s, so it is still there when the callback uses this;
// removing it sooner would lose the credit.
void AwardLayer::dismiss() {
    m_bSwallowTouches = false;
    runAction(engine::Sequence::create(engine::FadeTo::create(kFlightTime, 0), engine::DelayTime::create(2.f),
                                       engine::RemoveSelf::create(true)));
    // Half the visible size carries the container from the centre towards the upper right corner:
    // on a 960 by 640 view it moves by (480, 320).
    const Size visible = engine::Director::getInstance()->getVisibleSize();
    m_pContainer->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::Spawn::create(
            engine::MoveBy::create(kFlightTime, Point(visible.width / 2.f, visible.height / 2.f)),
            engine::ScaleTo::create(kFlightTime, 0.f), engine::FadeOut::create(kFlightTime))),
        engine::CallFunc::create([this] {
            addTiles();
            showEnteringAd(engine::Director::getInstance()->getRunningScene());
        })));
}

void AwardLayer::addTiles() {
    // The credit comes before the scene is looked up, so the notes are kept even when no scene is
    // running.
    Sharer::shareApp()->shareUserData()->addTilesCollected(m_nAmount, true);
    // The listener is looked up now rather than kept from the start: the home screen the card
    // was shown over may have gone (a round started) in the 2.75 s since.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // The casts check the type as well as the tag: a child with this tag that is no DimissDelegate
    // gives null, and the home layer is tried next. Finding neither is allowed.
    DimissDelegate* listener = dynamic_cast<DimissDelegate*>(scene->getChildByTag(kListenerTag));
    if (!listener) listener = dynamic_cast<HomeLayer*>(scene->getChildByTag(HomeLayer::kTag));
    if (listener) listener->awardLayerDismissed();
    Node* welcome = scene->getChildByTag(HomeLayer::kWelcomeTag);
    if (welcome && welcome->isVisible()) FrontHooks::hooks().revealWelcome(welcome);
}
