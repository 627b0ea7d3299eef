// The songs page's layout, its song rules (play or leave out, buy for notes, the coins dialog when
// short), the rewarded video and the play order; the order is rebuilt when the page goes.
#include "core/front/SongsPicker.h"

#include <algorithm>
#include <cstdio>

#include "core/app/Analytics.h"
#include "core/app/Helper.h"
#include "core/app/LocalizedString.h"
#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/front/GiftDialog.h"
#include "core/front/SongsHandler.h"
#include "core/front/SongsTable.h"
#include "core/game/SongTable.h"
#include "core/game/Sound.h"
#include "core/ui/SpriteButton.h"
#include "core/util/ReportUtil.h"
#include "core/ui/ScreenText.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/widgets/TableViewCell.h"

using engine::Color3B;
using engine::LogLevel;
using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::UserDefault;

// Builds the songs page and applies the rules for a touched song, reading and writing the songs'
// states through Sound and the notes through UserData. init makes the list first, since the page
// fails without it, then lays the header and the video bar over it and starts a half-second watch
// on the notes. touchSong changes the stored state and the touched cell together. It keeps a
// purchase in the static buyIndex, which willLeave and the destructor read after the last touch.
const Color3B SongsPicker::kBlue(21, 126, 252);
const Color3B SongsPicker::kGrey(166, 166, 166);
const Color3B SongsPicker::kDownloadedBlue(0, 0, 255);
int SongsPicker::buyIndex = -1;

namespace {

constexpr const char* kBlock = "whiteBlock.png";
constexpr const char* kBackPicture = "back.png";
constexpr const char* kShufflePicture = "shuffle.png";
constexpr const char* kRepeatPicture = "repeat.png";
constexpr const char* kCheckPicture = "check.png";
constexpr const char* kUnlockPicture = "unlock_song.png";
constexpr const char* kTagPicture = "song_picks_bg.png";
constexpr const char* kNotePicture = "white_note.png";
constexpr const char* kAdPicture = "ADicon.png";
constexpr const char* kFont = "SourceSansPro-Bold.ttf";
constexpr float kButtonTouchRadius = 60.f;
constexpr int kShuffle = 1;
constexpr int kInOrder = 0;
constexpr int kVideoReward = 500;
const Color3B kBlack(0, 0, 0);
const Color3B kWhite(255, 255, 255);
const Color3B kBackground(229, 229, 229);
const Color3B kLine(178, 178, 178);
const Color3B kAffordable(81, 164, 1);
const Color3B kAffordableText(176, 255, 145);
const Color3B kShort(146, 146, 146);
const Color3B kVideoTag(40, 93, 166);

UserDefault* store() { return UserDefault::getInstance(); }
UserData* user() { return Sharer::shareApp()->shareUserData(); }

// Wraps a whole picture in a frame so that an existing sprite or button can swap to it. A picture
// that cannot be loaded gives null, and the callers then keep the one they show.
engine::SpriteFrame* wholeFrame(const char* file) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    const Size size = texture->getContentSize();
    return engine::SpriteFrame::createWithTexture(texture, Rect(0.f, 0.f, size.width, size.height));
}

bool videoReady() { return NativeUtils::doAction(NativeActionCode::kIsVideoReady) == 1; }

// Songs 0..33 that are not for sale.
int ownedCount() {
    int n = 0;
    // The comparison adds 1 or 0. A bought song that was left out of play still counts, as its
    // state is not kSongForSale: with 30 of the 34 for sale the result is 4.
    for (int i = 0; i < SongsPicker::kForSaleCount; ++i) n += Sound::getBuildInSongType(i) != Sound::kSongForSale;
    return n;
}

bool someSongAffordable() {
    const int notes = user()->getTilesCollected();
    for (int i = 0; i < SongsPicker::kForSaleCount; ++i) {
        // A price equal to the notes is affordable, as in paintPriceTag and touchSong; the three
        // must agree so that red point, tag and touch follow one limit.
        if (Sound::getBuildInSongType(i) == Sound::kSongForSale && kSongPrices[i] <= notes) return true;
    }
    return false;
}

}  // namespace

SongsPicker* SongsPicker::create() {
    auto* page = new SongsPicker();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

SongsPicker::~SongsPicker() {
    // willLeave and the toggles in touchSong do not flush, so what they stored is written here at
    // the latest.
    store()->flush();
    // A fresh order of the songs in play, the bought song first: the piano never plays a song
    // that is not in play, nor an entry left over from an older order.
    if (buyIndex >= 0) {
        Sound::productSequenceStartingWith(buyIndex);
    } else {
        Sound::productSequence(-1);
    }
}

bool SongsPicker::init() {
    if (!StackPage::init()) return false;
    if (Sound::songNames.empty()) Sound::initNewVersion();
    const Size size = getContentSize();
    NativeUtils::doAction(NativeActionCode::kSongsPickerShown);
    const bool ready = videoReady();
    ReportUtil::reportVidioAD(2, 1, 1);

    // The list's area is what remains under the header and the video bar, each kHeaderHeight high:
    // a page 960 high leaves 760.
    if (Sprite* back = Sprite::create(kBlock, Rect(0.f, 0.f, size.width, size.height - 2.f * kHeaderHeight))) {
        back->setColor(kBackground);
        back->setAnchorPoint(Point(0.f, 0.f));
        addChild(back, -1);
    }
    m_pTable = SongsTable::create(this, Size(size.width, size.height - 2.f * kHeaderHeight));
    if (!m_pTable) {
        engine::log(LogLevel::Warning, "songs: the list could not be made");
        return false;
    }
    // The list does not clip its cells, so it stays at 0, under the bars at 1, which cover the
    // songs scrolled past its top edge.
    addChild(m_pTable, 0);
    buildHeader();
    observeBackKey();
    // Forgets a purchase of an earlier visit, which the destructor would otherwise put first
    // again.
    buyIndex = -1;
    reportAciton(1, "");
    buildVideoBar();
    setVideoBarReady(ready);
    m_nShownNotes = user()->getTilesCollected();
    schedule(schedule_selector(SongsPicker::watchNotes), 0.5f);
    return true;
}

void SongsPicker::buildHeader() {
    const Size size = getContentSize();
    const float s = ScreenText::viewScaleX();
    if (Sprite* bar = Sprite::create(kBlock, Rect(0.f, 0.f, size.width, kHeaderHeight))) {
        bar->setAnchorPoint(Point(0.f, 1.f));
        bar->setPosition(Point(0.f, size.height));
        addChild(bar, 1);
        if (Sprite* line = Sprite::create(kBlock, Rect(0.f, 0.f, size.width, 1.f))) {
            line->setColor(kLine);
            line->setAnchorPoint(Point(0.f, 0.f));
            bar->addChild(line);
        }
    }
    const float titleY = size.height - kHeaderHeight / 2.f;
    // The font is made at the view's scale and the label shrunk by the same factor, so the text
    // has enough pixels for the screen: at a scale of 2 it is built at 84 and shown at 42.
    if (engine::LabelTTF* title = engine::LabelTTF::create(ScreenText::localized("Songs"), kFont, 42.f * s)) {
        title->setScale(1.f / s);
        title->setColor(kBlack);
        title->setPosition(Point(size.width / 2.f, titleY));
        addChild(title, 2);
    }
    m_pBackButton = SpriteButton::create(kBackPicture, nullptr, nullptr);
    if (m_pBackButton) {
        m_pBackButton->setColor(kBlue);
        m_pBackButton->setTouchRadius(kButtonTouchRadius);
        m_pBackButton->setListner(this, menu_selector(SongsPicker::back));
        m_pBackButton->setPosition(Point(40.f, titleY));
        addChild(m_pBackButton, 2, kBackButtonTag);
    }
    const bool shuffle = Sound::getSongSeqenceType() == kShuffle;
    // The picture shows the order in force, not the one a tap would choose.
    m_pOrderButton = SpriteButton::create(shuffle ? kShufflePicture : kRepeatPicture, nullptr, nullptr);
    if (m_pOrderButton) {
        m_pOrderButton->setColor(kBlack);
        m_pOrderButton->setTouchRadius(kButtonTouchRadius);
        m_pOrderButton->setListner(this, menu_selector(SongsPicker::rand));
        m_pOrderButton->setPosition(Point(size.width - 50.f, titleY - 5.f));
        addChild(m_pOrderButton, 2, kOrderButtonTag);
    }
}

void SongsPicker::buildVideoBar() {
    const Size size = getContentSize();
    const float s = ScreenText::viewScaleX();
    engine::Texture2D* block = engine::TextureCache::getInstance()->addImage(kBlock);
    engine::SpriteFrame* frame = block ? engine::SpriteFrame::createWithTexture(block, Rect(0.f, 0.f, size.width, kHeaderHeight)) : nullptr;
    m_pVideoBar = frame ? SpriteButton::createWithSpriteFrames(frame, nullptr, nullptr) : nullptr;
    if (!m_pVideoBar) return;
    m_pVideoBar->setTouchRect(Rect(0.f, 0.f, size.width, kHeaderHeight));
    m_pVideoBar->setAnchorPoint(Point(0.5f, 1.f));
    m_pVideoBar->setPosition(Point(size.width / 2.f, size.height - kHeaderHeight));
    m_pVideoBar->setListner(this, menu_selector(SongsPicker::playVideo));
    addChild(m_pVideoBar, 1, kVideoBarTag);

    const float tagWidth = 0.2f * size.width;
    m_pVideoLabel = engine::LabelTTF::create(ScreenText::localized("Watch videos to earn coins"), kFont, 36.f * s);
    if (m_pVideoLabel) {
        m_pVideoLabel->setColor(kBlack);
        m_pVideoLabel->setAnchorPoint(Point(0.f, 0.5f));
        m_pVideoLabel->setPosition(Point(30.f, 50.f));
        const float width = m_pVideoLabel->getContentSize().width;
        // The room is what the margin, the tag and a gap leave: 640 - 30 - 128 - 40 = 442. A
        // longer label shrinks to fit, a shorter one is never enlarged, and an empty one must not
        // divide by its width of 0.
        const float room = size.width - 30.f - tagWidth - 40.f;
        m_pVideoLabel->setScale(width > 0.f ? std::min(1.f / s, room / width) : 1.f / s);
        m_pVideoBar->addChild(m_pVideoLabel, 1, 1);
    }
    if (engine::Scale9Sprite* tag = engine::Scale9Sprite::create(kTagPicture)) {
        const Size tagSize(tagWidth, 60.f);
        tag->setContentSize(tagSize);
        tag->setAnchorPoint(Point(1.f, 0.5f));
        tag->setPosition(Point(size.width - 20.f, 50.f));
        tag->setColor(kVideoTag);
        m_pVideoBar->addChild(tag, 1, 2);
        m_pVideoTag = tag;
        if (Sprite* note = Sprite::create(kNotePicture)) {
            // At most 0.6 of the picture's own size, less when it is taller than the tag: 120 high
            // gives 0.6 * 60 / 120 = 0.3, so 36 units. The inner max keeps a height of 0 from
            // dividing.
            note->setScale(0.6f * std::min(1.f, tagSize.height / std::max(1.f, note->getContentSize().height)));
            note->setColor(kWhite);
            note->setPosition(Point(0.8f * tagSize.width, tagSize.height / 2.f));
            tag->addChild(note, 1);
            note->setCascadeColorEnabled(false);   // white on the tag's tint
        }
        char text[16];
        std::snprintf(text, sizeof text, "+%d", kVideoReward);
        if (engine::LabelTTF* reward = engine::LabelTTF::create(text, kFont, 30.f * s)) {
            reward->setScale(1.f / s);
            reward->setColor(kWhite);
            reward->setAnchorPoint(Point(1.f, 0.5f));
            reward->setPosition(Point(0.64f * tagSize.width, tagSize.height / 2.f));
            tag->addChild(reward, 1);
            reward->setCascadeColorEnabled(false);
        }
    }
    if (Sprite* ad = Sprite::create(kAdPicture)) {
        ad->setColor(kWhite);
        ad->setAnchorPoint(Point(0.f, 1.f));
        ad->setPosition(Point(0.f, kHeaderHeight));
        m_pVideoBar->addChild(ad, 1, 0);
    }
}

// Changes only the look. The bar still takes taps when grey, so playVideo asks again whether a
// video is ready.
void SongsPicker::setVideoBarReady(bool ready) {
    if (m_pVideoLabel) m_pVideoLabel->setColor(ready ? kBlack : kGrey);
    if (m_pVideoTag) m_pVideoTag->setOpacity(ready ? 255 : 50);
}

bool SongsPicker::show(Node* page, bool fromHome) {
    if (!showOver(page)) return false;
    if (fromHome) setTag(kFromHomeTag);
    return true;
}

void SongsPicker::setStackTouches(bool enabled) {
    if (m_pTable) m_pTable->setTouchEnabled(enabled);
    for (SpriteButton* button : {m_pBackButton, m_pOrderButton, m_pVideoBar}) {
        if (button) button->setEnabled(enabled);
    }
}

void SongsPicker::willLeave() {
    // The red point is cleared when a song was affordable and none was bought; after a purchase
    // the 1 set by touchSong stays. hideTo calls this before it enables the page behind, which is
    // when the home screen updates its red point.
    if (buyIndex == -1 && someSongAffordable()) store()->setIntegerForKey(kRedpointKey, 0);
}

void SongsPicker::back(engine::Ref* sender) {
    if (!canGoBack()) return;
    StackPage::back(sender);
}

// ---- the songs ------------------------------------------------------------------------------

void SongsPicker::setCheckPicture(Sprite* check, bool unlocked) {
    if (!check) return;
    if (engine::SpriteFrame* frame = wholeFrame(unlocked ? kUnlockPicture : kCheckPicture)) check->setDisplayFrame(frame);
    check->setColor(kBlue);
}

void SongsPicker::paintPriceTag(Node* tag, int index) {
    if (!tag || index < 0 || index >= kForSaleCount) return;
    const int price = kSongPrices[index];
    const bool affordable = user()->getTilesCollected() >= price;
    // 300 notes and a price of 500 give the grey tag with white text; 500 notes are enough for
    // green.
    tag->setColor(affordable ? kAffordable : kShort);
    const Color3B text = affordable ? kAffordableText : kWhite;
    if (auto* label = dynamic_cast<engine::LabelTTF*>(tag->getChildByTag(SongsHandler::kPriceLabelTag))) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", price);
        label->setString(digits);
        label->setColor(text);
    }
    if (Node* note = tag->getChildByTag(SongsHandler::kPriceNoteTag)) note->setColor(text);
}

void SongsPicker::refreshForSale() {
    if (!m_pTable) return;
    for (unsigned int i = 0; i < static_cast<unsigned int>(kForSaleCount); ++i) m_pTable->updateCellAtIndex(i);
}

void SongsPicker::watchNotes(float) {
    const int notes = user()->getTilesCollected();
    // Runs twice a second, so it goes on to update the 34 cells only when the count has moved.
    if (notes == m_nShownNotes) return;
    m_nShownNotes = notes;
    refreshForSale();
}

void SongsPicker::touchSong(int index) {
    // Once the page is leaving, willLeave has already read buyIndex, so a late purchase must not
    // get through.
    if (index < 0 || index >= static_cast<int>(Sound::songNames.size()) || isLeaving()) return;
    // Without a cell for the song, check and tag are null and only the stored state changes.
    engine::TableViewCell* cell = m_pTable ? m_pTable->cellAtIndex(static_cast<unsigned int>(index)) : nullptr;
    auto* check = cell ? dynamic_cast<Sprite*>(cell->getChildByTag(SongsHandler::kCheckTag)) : nullptr;
    Node* tag = cell ? cell->getChildByTag(SongsHandler::kPriceTag) : nullptr;
    const int state = Sound::getBuildInSongType(index);
    // Songs from 34 up are not sold here: a touch flips them between kSongPlayable and 0. They
    // return before the id and price tables, which are read only for the songs below 34.
    if (index >= kForSaleCount) {
        const bool inPlay = state == Sound::kSongPlayable;
        Sound::setBuildInSongType(index, inPlay ? 0 : Sound::kSongPlayable);
        if (check) {
            check->setVisible(!inPlay);
            setCheckPicture(check, false);
        }
        return;
    }
    const std::string songId = kSongIds[index];
    if (state == Sound::kSongForSale) {
        const int price = kSongPrices[index];
        // Too few notes changes nothing on the song: the dialog is offered when a video is ready,
        // otherwise the native side is told and action 3 is reported. Having exactly the price
        // goes on to the purchase.
        if (user()->getTilesCollected() < price) {
            if (videoReady()) {
                engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
                GiftDialog* dialog = scene ? GiftDialog::create(GiftDialog::kKindUnlock) : nullptr;
                if (dialog) scene->addChild(dialog, kGiftDialogZOrder, kGiftDialogTag);
            } else {
                NativeUtils::doAction(NativeActionCode::kLockedSongTouched);
                reportAciton(3, songId);
            }
            return;
        }
        // A bought song is in play at once. touchSong never sets kSongForSale, so later touches
        // only toggle the song and cost nothing.
        Sound::setBuildInSongType(index, Sound::kSongGiven);
        if (check) {
            check->setVisible(true);
            setCheckPicture(check, true);
        }
        if (tag) tag->setVisible(false);
        user()->useTilesCollected(price, false);
        buyIndex = index;
        store()->setIntegerForKey(kRedpointKey, 1);
        // The notes spent and the song bought are on disk before anyone is told.
        store()->flush();
        // Reported after the notes are taken, so coin_num is what remains and music_num includes
        // the new song.
        reportAciton(2, songId);
        // Noting the new count here spares watchNotes a second redraw. The redraw is needed for
        // the other songs: 900 notes less 500 leave 400, and another tag of 500 turns grey.
        m_nShownNotes = user()->getTilesCollected();
        refreshForSale();
        NativeUtils::doAction(NativeActionCode::kSongUnlocked);
        return;
    }
    if (state == Sound::kSongGiven) {
        if (check) check->setVisible(false);
        Sound::setBuildInSongType(index, Sound::kSongLeftOut);
        return;
    }
    // Reached by a bought song that was left out; putting it back is free.
    if (check) {
        check->setVisible(true);
        setCheckPicture(check, true);
    }
    Sound::setBuildInSongType(index, Sound::kSongGiven);
}

// ---- order, video, reports ------------------------------------------------------------------

void SongsPicker::rand(engine::Ref*) {
    const bool wasShuffle = Sound::getSongSeqenceType() == kShuffle;
    Sound::setSongSeqenceType(wasShuffle ? kInOrder : kShuffle);
    store()->flush();
    if (m_pOrderButton) {
        if (engine::SpriteFrame* frame = wholeFrame(wasShuffle ? kRepeatPicture : kShufflePicture)) {
            m_pOrderButton->setNormalFrame(frame);
        }
        m_pOrderButton->setColor(kBlack);
    }
}

void SongsPicker::playVideo(engine::Ref*) {
    if (!videoReady()) {
        ReportUtil::reportVidioAD(2, 1, 6);
        NativeUtils::doAction(NativeActionCode::kNoVideoAvailable);
        return;
    }
    Analytics::event("video_ad_show_songlist", "2");
    NativeUtils::doAction(NativeActionCode::kPlayVideo);
    ReportUtil::reportVidioAD(2, 1, 2);
    // Grey until checkVideo finds that a video can be shown again; the notes earned reach the tags
    // through watchNotes, not through this timer.
    setVideoBarReady(false);
    schedule(schedule_selector(SongsPicker::checkVideo), kVideoCheckInterval);
}

void SongsPicker::checkVideo(float) {
    Helper* helper = Sharer::shareApp()->shareHelper();
    // A missing helper or a no leaves the timer running, so the question comes again after 3
    // seconds.
    if (!helper || !helper->canShowVideo()) return;
    setVideoBarReady(true);
    unschedule(schedule_selector(SongsPicker::checkVideo));
}

// Sends one line such as action=2&music=ID&coin_num=400&music_num=5 on kReportChannel. The action
// is 1 when the page opens, 2 for a purchase and 3 for a song too dear while no video is ready.
// snprintf cuts a text longer than 159 characters.
void SongsPicker::reportAciton(int action, const std::string& songId) {
    char text[160];
    std::snprintf(text, sizeof text, "action=%d&music=%s&coin_num=%d&music_num=%d", action, songId.c_str(),
                  user()->getTilesCollected(), ownedCount());
    NativeUtils::reportOrShowEnd(kReportChannel, text);
}
