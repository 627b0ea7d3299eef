// Star and crown marks of an Arcade score, their pop animation and the rating sounds.
#include "core/game/StarsNode.h"

#include <string>

#include "core/game/Sound.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using engine::LogLevel;
using engine::Node;
using engine::Point;
using engine::Sprite;

namespace {

// Draws a score as three marks, each a sprite for the empty picture with a sprite for the reached
// picture on top, found again by tag. A score becomes a level through one threshold table, and the
// level decides between stars and crowns and how many top marks show. A whole score can be shown
// at once, or a round can promote the display one level at a time when its score lands on a
// threshold. Both ways leave the level in m_nLevel, which the delayed rating sound reads when it
// starts.
constexpr const char* kStarOff = "ic_star_disable.png";
constexpr const char* kStarOn = "ic_star_active.png";
constexpr const char* kCrownOff = "ic_crown_disable.png";
constexpr const char* kCrownOn = "ic_crown_active.png";
constexpr const char* kStarOffSmall = "ic_star_disable_s.png";
constexpr const char* kStarOnSmall = "ic_star_active_s.png";
constexpr const char* kCrownOffSmall = "ic_crown_disable_s.png";
constexpr const char* kCrownOnSmall = "ic_crown_active_s.png";
// The destructor drops these from the texture cache by name, so a picture added above has to be
// listed here too.
const char* const kAllPictures[] = {kStarOff, kStarOn, kCrownOff, kCrownOn,
                                    kStarOffSmall, kStarOnSmall, kCrownOffSmall, kCrownOnSmall};
// Levels 4, 5 and 6 show one, two and three crowns, hence the "- 3" where marks are counted.
constexpr int kFirstCrownLevel = 4;

}  // namespace

// The index is the level. The values must stay in ascending order, because levelForScore keeps the
// last one that the score reaches.
const int StarsNode::kThresholds[StarsNode::kLevelCount] = {0, 50, 200, 500, 900, 1500, 2500};

// 899 gives 3, 900 gives 4, and anything from 2500 up gives 6. A negative score stays at 0.
int StarsNode::levelForScore(int score) {
    int level = 0;
    for (int i = 1; i < kLevelCount; ++i) {
        if (score >= kThresholds[i]) level = i;
    }
    return level;
}

StarsNode* StarsNode::create(int kind) {
    StarsNode* node = new StarsNode();
    // Set before init, which sizes the node by its kind.
    node->m_nKind = kind;
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

StarsNode::~StarsNode() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const char* name : kAllPictures) cache->removeTextureForKey(name);
}

// Puts a picture on a mark and keeps the mark's width at the share of the node it was given.
static void setPicture(Sprite* mark, const char* name, float width) {
    // getBase and getActive answer null when the child is not there, so callers may pass their
    // result straight in.
    if (!mark) return;
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(name);
    if (!texture) {
        engine::log(LogLevel::Warning, "StarsNode: picture %s is missing; the mark stays as it was", name);
        return;
    }
    mark->setTexture(texture);
    const engine::Size size = texture->getContentSize();
    // The large and small pictures may differ in size, so the rect is renewed with the texture.
    mark->setTextureRect(engine::Rect(0.f, 0.f, size.width, size.height));
    // Overwrites any scale a pop left behind. A picture 50 wide on a mark of width 75 gets scale
    // 1.5.
    if (size.width > 0.f) mark->setScale(width / size.width);
}

// On a visible width of 640 the node is 192 wide, or 115.2 for the small kind, 288 for the round
// kind and 384 for the result kind. The round kind starts hidden and is shown by showAction.
bool StarsNode::init() {
    if (!Node::init()) return false;
    float w = 0.3f * engine::Director::getInstance()->getVisibleSize().width;
    if (m_nKind == kKindSmall) {
        w *= 0.6f;
    } else if (m_nKind == kKindRound) {
        w *= 1.5f;
        setVisible(false);
    } else if (m_nKind == kKindResult) {
        w *= 2.f;
    }
    setContentSize(engine::Size(w, 0.4f * w));
    for (int i = 0; i < 3; ++i) {
        // Centres lie at 0.1, 0.43 and 0.77 of the width. With marks 0.3 wide, the first one
        // reaches 0.05 of the width past the left edge.
        const Point at(i * w / 3.f + 0.1f * w, 0.2f * w);
        Sprite* base = Sprite::create(kStarOff);
        if (!base) {
            engine::log(LogLevel::Warning, "StarsNode: picture %s is missing; drawn empty", kStarOff);
            // An empty sprite still takes the tag, so a later setPicture has a mark to fill.
            base = Sprite::create();
        }
        Sprite* active = Sprite::create();
        setPicture(active, kStarOn, 0.3f * w);
        active->setVisible(false);
        for (Sprite* mark : {base, active}) {
            mark->setAnchorPoint(Point(0.5f, 0.5f));
            const float pw = mark->getContentSize().width;
            // An empty sprite has width 0 and keeps its scale, which avoids a division by zero.
            if (pw > 0.f) mark->setScale(0.3f * w / pw);
            mark->setPosition(at);
        }
        addChild(base, 0, kBaseTag + i);
        addChild(active, 1, kActiveTag + i);
    }
    return true;
}

Sprite* StarsNode::getBase(int i) const { return dynamic_cast<Sprite*>(getChildByTag(kBaseTag + i)); }
Sprite* StarsNode::getActive(int i) const { return dynamic_cast<Sprite*>(getChildByTag(kActiveTag + i)); }

// Redraws all three marks from the score, whatever was shown before. 1500 is level 5: crown
// pictures, with the first two marks reached.
void StarsNode::showScore(int score, bool small) {
    m_nLevel = levelForScore(score);
    const bool crowns = m_nLevel >= kFirstCrownLevel;
    const int reached = crowns ? m_nLevel - 3 : m_nLevel;
    const float width = 0.3f * getContentSize().width;
    const char* off = crowns ? (small ? kCrownOffSmall : kCrownOff) : (small ? kStarOffSmall : kStarOff);
    const char* on = crowns ? (small ? kCrownOnSmall : kCrownOn) : (small ? kStarOnSmall : kStarOn);
    for (int i = 0; i < 3; ++i) {
        setPicture(getBase(i), off, width);
        Sprite* active = getActive(i);
        if (!active) continue;
        // A pop still waiting in its delay would otherwise show a mark that is hidden here.
        active->stopAllActions();
        active->setVisible(i < reached);
        if (i < reached) setPicture(active, on, width);
    }
}

void StarsNode::initLevel(int score) {
    showScore(score, false);
    if (m_nKind != kKindResult) return;
    const int reached = m_nLevel >= kFirstCrownLevel ? m_nLevel - 3 : m_nLevel;
    // Runs after showScore, so runStars finds each mark at its resting scale.
    for (int i = 0; i < reached; ++i) runStars(getActive(i), i);
    setVisible(false);
    setOpacity(0);
    // The 0.8 s wait matches the extra delay runStars adds for this kind, so the first mark pops
    // as the node appears.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.8f), engine::Show::create(),
                                       engine::FadeIn::create(0.2f), nullptr));
}

void StarsNode::initSelect(int score) { showScore(score, true); }

// Returns to three empty stars at level 0, which also keeps playStart silent. The visibility of
// the node itself is left alone.
void StarsNode::resetStars() {
    const float width = 0.3f * getContentSize().width;
    for (int i = 0; i < 3; ++i) {
        setPicture(getBase(i), kStarOff, width);
        if (Sprite* active = getActive(i)) {
            active->stopAllActions();
            active->setVisible(false);
            setPicture(active, kStarOn, width);
        }
    }
    m_nLevel = 0;
}

// The scale at the call is taken as the resting size s. The mark appears at 0.6 s, grows threefold
// to 1.8 s, then settles at s. Marks follow each other by 0.3 s, so on the result screen they
// start at 0.8, 1.1 and 1.4 seconds.
void StarsNode::runStars(Node* mark, int index) {
    if (!mark) return;
    const float s = mark->getScale();
    mark->stopAllActions();
    mark->setVisible(false);
    mark->setScale(0.6f * s);
    float delay = 0.3f * index;
    if (m_nKind == kKindResult) delay += 0.8f;
    mark->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create(),
                                             engine::ScaleBy::create(0.25f, 3.f), engine::ScaleTo::create(0.1f, s),
                                             nullptr));
}

// Changes just what differs from the level before, so levels are expected in rising order: 5 and 6
// rely on 4 having turned the empty marks into crowns. A level outside 1 to 6 leaves m_nLevel as
// it was.
void StarsNode::changeLevel(int level) {
    const float width = 0.3f * getContentSize().width;
    if (level >= 1 && level <= 3) {
        runStars(getActive(level - 1), 0);
    } else if (level == kFirstCrownLevel) {
        for (int i = 0; i < 3; ++i) setPicture(getBase(i), kCrownOff, width);
        setPicture(getActive(0), kCrownOn, width);
        runStars(getActive(0), 0);
        for (int i = 1; i < 3; ++i) {
            if (Sprite* active = getActive(i)) {
                setPicture(active, kCrownOn, width);
                // Hides the second and third stars left from level 3, as crowns start over from
                // one.
                active->setVisible(false);
            }
        }
    } else if (level == 5 || level == 6) {
        // 5 % 4 is 1 and 6 % 4 is 2, the second and third marks.
        Sprite* active = getActive(level % 4);
        setPicture(active, kCrownOn, width);
        runStars(active, 0);
    } else {
        return;
    }
    m_nLevel = level;
}

bool StarsNode::checkStar(int score) {
    engine::log(LogLevel::Debug, "----%d--", score);
    // Starts at 1, so a score of 0 promotes nothing. A score that jumps from 49 to 51 does not
    // match 50 either.
    for (int level = 1; level < kLevelCount; ++level) {
        if (score == kThresholds[level]) {
            changeLevel(level);
            return true;
        }
    }
    return false;
}

void StarsNode::showAction(int flag, Node* a, Node* b, int score) {
    // With another flag checkStar is not reached, so the level does not change.
    if (flag != 1 || !checkStar(score)) return;
    // Ends an earlier showing, whose Hide would cut this one short. It also drops a playSound
    // still waiting on this node.
    stopAllActions();
    runAction(engine::Sequence::create(engine::Show::create(), engine::DelayTime::create(kShowTime),
                                       engine::Hide::create(), nullptr));
    for (Node* node : {a, b}) {
        if (!node) continue;
        node->stopAllActions();
        // The score nodes are back after 1.4 s in all, starting to fade in 0.1 s after the marks
        // are hidden.
        node->runAction(engine::Sequence::create(engine::FadeOut::create(0.1f), engine::DelayTime::create(kShowTime),
                                                 engine::FadeIn::create(0.1f), nullptr));
    }
}

// The level is read when the delay ends, not at the call.
void StarsNode::playSound() {
    runAction(engine::Sequence::create(engine::DelayTime::create(kSoundDelay),
                                       engine::CallFunc::create([this] { playStart(); }), nullptr));
}

void StarsNode::playStart() {
    if (m_nLevel > 0) Sound::playStars(m_nLevel);
}
