/*
 * Draws one player's row from children that are built once and found again by tag, so that a
 * recycled cell only needs new data. setKTUserData fills the labels and then asks for the picture.
 * The default picture stands in while the download and the texture load run, and both callbacks
 * compare their tag with m_sAvatarTag, so a picture that arrives after the row went to another
 * player is dropped.
 */
#include "core/front/KTLeaderboardCell.h"

#include <cctype>

#include "core/app/KTPlay.h"
#include "core/app/KTUserC.h"
#include "core/app/Sharer.h"
#include "core/net/FileGetter.h"
#include "core/ui/ScreenText.h"
#include "core/util/MDFive.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

using engine::Color3B;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Sprite;

namespace {

constexpr const char* kBlock = "whiteBlock.png";
constexpr const char* kFont = "SourceSansPro-Bold.ttf";
constexpr float kRankSize = 40.f;
constexpr float kNameSize = 35.f;
constexpr float kScoreSize = 35.f;
constexpr float kScoreInset = 15.f;
const Color3B kWhite(255, 255, 255);
const Color3B kBlack(0, 0, 0);
const Color3B kRankSquare(40, 40, 40);
const Color3B kMarker(21, 126, 252);
const Color3B kLine(178, 178, 178);

// Adds an empty label above the row's squares. It is rendered at size times the view scale and
// scaled back, so the text keeps its size in points.
engine::LabelTTF* label(engine::Node* parent, int tag, float size, const Point& at, const Point& anchor,
                        const Color3B& colour) {
    const float s = ScreenText::viewScaleX();
    engine::LabelTTF* l = engine::LabelTTF::create("", kFont, size * s);
    if (!l) return nullptr;
    l->setScale(1.f / s);
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    l->setColor(colour);
    parent->addChild(l, 2, tag);
    return l;
}

}  // namespace

KTLeaderboardCell* KTLeaderboardCell::create(const Size& size) {
    auto* cell = new KTLeaderboardCell();
    if (!cell->initWithSize(size)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

KTLeaderboardCell::~KTLeaderboardCell() = default;

bool KTLeaderboardCell::initWithSize(const Size& size) {
    if (!engine::TableViewCell::init()) return false;
    // Set before any child is built, because showAvatar places the picture by this size.
    m_tSize = size;
    const float h = size.height;
    if (Sprite* back = Sprite::create(kBlock, Rect(0.f, 0.f, size.width, h))) {
        back->setAnchorPoint(Point(0.f, 0.f));
        back->setColor(kWhite);
        addChild(back, 0, kBackgroundTag);
    }
    if (Sprite* square = Sprite::create(kBlock, Rect(0.f, 0.f, h, h))) {
        square->setAnchorPoint(Point(0.f, 0.f));
        square->setColor(kRankSquare);
        addChild(square, 1, kRankSquareTag);
    }
    // A hairline between rows, across the rank squares too.
    if (Sprite* line = Sprite::create(kBlock, Rect(0.f, 0.f, size.width, 1.f))) {
        line->setAnchorPoint(Point(0.f, 0.f));
        line->setColor(kLine);
        addChild(line, 3);
    }
    label(this, kRankTag, kRankSize, Point(h / 2.f, h / 2.f), Point(0.5f, 0.5f), kWhite);
    showAvatar(kDefaultAvatar);
    label(this, kNameTag, kNameSize, Point(2.f * h, h / 2.f), Point(0.f, 0.5f), kBlack);
    if (Sprite* marker = Sprite::create(kBlock, Rect(0.f, 0.f, 40.f, 3.f))) {
        marker->setAnchorPoint(Point(0.f, 1.f));
        marker->setColor(kMarker);
        // The bar hangs from 22 points below the middle, starting where the name starts: in a row
        // 100 high it covers y 25 to 28 from x 200.
        marker->setPosition(Point(2.f * h, h / 2.f - 22.f));
        marker->setVisible(false);
        addChild(marker, 1, kMarkerTag);
    }
    label(this, kScoreTag, kScoreSize, Point(size.width - kScoreInset, h / 2.f), Point(1.f, 0.5f), kBlack);
    return true;
}

std::string KTLeaderboardCell::avatarFileName(const std::string& userId) {
    // An empty id is digested as well, so the name is never just the extension. "user42" gives
    // "user42.jpg", while "a/b" fails on the slash and becomes a digest.
    bool plain = !userId.empty() && userId.size() <= kMaxUserIdLength;
    for (unsigned char c : userId) plain = plain && std::isalnum(c);
    return (plain ? userId : MDFive::md5(userId)) + ".jpg";
}

// Replaces the picture. A file that gives no sprite falls back to the default one, and if that
// fails too the row stays without a picture.
void KTLeaderboardCell::showAvatar(const std::string& file) {
    removeChildByTag(kAvatarTag, true);
    Sprite* avatar = Sprite::create(file.c_str());
    if (!avatar && file != kDefaultAvatar) avatar = Sprite::create(kDefaultAvatar);
    if (!avatar) return;
    const float width = avatar->getContentSize().width;
    // Scaled by width alone, so the proportions hold: a picture 160 wide gets 0.5 to fill 80.
    if (width > 0.f) avatar->setScale(m_fAvatarWidth / width);
    avatar->setPosition(Point(1.5f * m_tSize.height, m_tSize.height / 2.f));
    addChild(avatar, 1, kAvatarTag);
}

void KTLeaderboardCell::setKTUserData(const KTUserC* user) {
    if (!user) return;
    // Stored before the picture is asked for, since displayAvatarAsync derives the file name from
    // it. A null record has left the row untouched by now.
    m_sUserId = user->userId;
    if (auto* rank = dynamic_cast<engine::LabelTTF*>(getChildByTag(kRankTag))) rank->setString(std::to_string(user->rank));
    if (auto* name = dynamic_cast<engine::LabelTTF*>(getChildByTag(kNameTag))) {
        name->setString(user->nickname);
        // The name keeps clear of the score.
        const float room = m_tSize.width - 2.f * m_tSize.height - 180.f;
        const float w = name->getContentSize().width;
        const float s = ScreenText::viewScaleX();
        // With a 640 by 100 row, room is 640 - 200 - 180 = 260. At s 2 a label 600 wide would show
        // at 300, so it gets 260 / 600, about 0.43; one 400 wide shows at 200 and keeps 0.5.
        name->setScale(w > 0.f && w / s > room ? room / w : 1.f / s);
    }
    if (auto* score = dynamic_cast<engine::LabelTTF*>(getChildByTag(kScoreTag))) score->setString(user->score);
    // The marker picks out the player's own row.
    if (engine::Node* marker = getChildByTag(kMarkerTag)) {
        // Two empty ids would compare equal, so a record without an id is ruled out first.
        marker->setVisible(!user->userId.empty() && user->userId == KTPlay::currentUserId());
    }
    displayAvatarAsync(user->headerUrl);
}

void KTLeaderboardCell::displayAvatarAsync(const std::string& url) {
    if (url.empty()) {
        // Clearing the tag makes a download still under way for the former player miss its
        // comparison, as a file name is never empty.
        m_sAvatarTag.clear();
        showAvatar(kDefaultAvatar);
        return;
    }
    m_sAvatarTag = avatarFileName(m_sUserId);
    // Shown at once so that a recycled row doesn't keep the former player's face while the new one
    // loads.
    showAvatar(kDefaultAvatar);
    if (FileGetter* getter = Sharer::shareApp()->shareFileGetter()) {
        getter->downloadImage(url, m_sAvatarTag, this,
                              static_cast<SEL_HttpFileHandler>(&KTLeaderboardCell::onAvatarDownloaded), false);
    }
}

void KTLeaderboardCell::onAvatarDownloaded(const std::string& tag, const std::string& path) {
    if (tag != m_sAvatarTag || path.empty()) return;
    // The lambda holds a reference, so the cell outlives the load even if the table lets it go.
    // The tag is compared once more because the row may have changed players in the meantime.
    engine::TextureCache::getInstance()->addImageAsync(path, [held = engine::RefPtr<KTLeaderboardCell>(this), tag, path](engine::Texture2D* texture) {
        if (texture && tag == held->m_sAvatarTag) held->showAvatar(path);
    });
}
