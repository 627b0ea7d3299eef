// The video gift card, its reports, and the slots it fills for the screens that raise it.
#include "core/front/GiftDialog.h"

#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"
#include "core/front/FrontHooks.h"
#include "core/game/GameOver.h"
#include "core/game/StarsNode.h"
#include "core/ui/ChildLayout.h"
#include "core/ui/ScreenText.h"
#include "core/util/ReportUtil.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"

using engine::Color3B;
using engine::LogLevel;
using engine::Node;
using engine::Point;
using engine::Size;

namespace {

// Builds the card that offers coins for a video and carries out the tap on its button. The kind
// given to create() picks the texts in buildCard() and, through one lookup table, the numbers that
// sendReport() sends. Action 1 goes out while the card is being built; action 2 goes out from
// playVideo(), which asks the host for the video and then leaves through Exit(). installHooks()
// lets other screens raise the card, and fills two star-row slots, without including this class.
constexpr const char* kCard = "bg_dialog.png";
constexpr const char* kCoin = "icon_musiccoin.png";
constexpr const char* kClose = "close.png";

// One row per kind that reports: kind, area, video.
struct KindReport {
    int kind;
    int area;
    int video;
};
// Kinds 0 and 3 differ here: kind 3 reports area 0 with video 2, while kind 0 has no row, so its
// card sends nothing.
constexpr KindReport kReports[] = {{1, 4, 1}, {2, 6, 1}, {3, 0, 2}};

std::string tr(const std::string& key) { return ScreenText::localized(key); }

// A null child is skipped, so the result of a factory call can be passed straight in.
void place(Node* parent, Node* child, const Point& at) {
    if (!child) return;
    child->setPosition(at);
    parent->addChild(child);
}

}  // namespace

GiftDialog::GiftDialog(int kind)
    : CardDialog("GiftDialog", {kCard, kCoin, "button_green.png", "button_blue.png", "gift_yellow.png", kClose}),
      m_nKind(kind) {}

GiftDialog* GiftDialog::create(int kind) { return shown(new GiftDialog(kind)); }

// Overwrites the three slots whatever they held. The two star slots differ in both the node kind
// and the init call: initSelect for the home side, initLevel for the result side.
void GiftDialog::installHooks() {
    Sharer::hooks().createGiftDialog = [](int kind) -> Node* { return GiftDialog::create(kind); };
    FrontHooks::hooks().createStars = [](int score) -> Node* {
        StarsNode* stars = StarsNode::create(StarsNode::kKindSmall);
        if (stars) stars->initSelect(score);
        return stars;
    };
    GameOver::hooks().createStars = [](int score) -> Node* {
        StarsNode* stars = StarsNode::create(StarsNode::kKindResult);
        if (stars) stars->initLevel(score);
        return stars;
    };
}

// The out pointers may be null and are left untouched when the kind has no row. The action does
// not affect the lookup; sendReport() passes it on itself.
bool GiftDialog::reportOf(int kind, int action, int* area, int* video) {
    for (const KindReport& row : kReports) {
        if (row.kind != kind) continue;
        (void)action;
        if (area) *area = row.area;
        if (video) *video = row.video;
        return true;
    }
    return false;
}

// Replaces just the first "%d", by plain search and not as a printf format, so other percent signs
// stay literal: "Get %d" with 5 gives "Get 5".
std::string GiftDialog::withCount(const std::string& text, int n) {
    const size_t at = text.find("%d");
    if (at == std::string::npos) return text;
    return text.substr(0, at) + std::to_string(n) + text.substr(at + 2);
}

void GiftDialog::sendReport(int action) const {
    int area = 0;
    int video = 0;
    if (reportOf(m_nKind, action, &area, &video)) ReportUtil::reportVidioAD(area, video, action);
}

bool GiftDialog::buildCard() {
    const Size size = getContentSize();
    engine::Sprite* card = addCard(kCard, Size(0.92f * size.width, 0.6f * size.width));
    // Everything else stands beside the card in the container, in fractions of the card as it
    // is drawn, so the texts, the button and the close button keep their own sizes whatever the
    // picture's pixel size.
    const float W = card->getContentSize().width * card->getScaleX();
    const float H = card->getContentSize().height * card->getScaleY();
    const float maxText = 0.8f * W;
    // Turns a point measured from the card's lower left corner into one measured from its centre,
    // the container's origin here: (0.5 W, 0.5 H) becomes (0, 0).
    auto inCard = [W, H](float x, float y) { return Point(x - W / 2.f, y - H / 2.f); };

    if (engine::Sprite* coin = engine::Sprite::create(kCoin)) {
        const float w = coin->getContentSize().width;
        // Draws the coin 13 % of the card's width: with W = 500 and a picture 130 wide the scale
        // is 0.5. The test keeps a zero width out of the division.
        if (w > 0.f) coin->setScale(0.13f * W / w);
        place(m_pContainer, coin, inCard(0.35f * W, 0.46f * H));
    } else {
        engine::log(LogLevel::Warning, "GiftDialog: picture %s is missing", kCoin);
    }
    place(m_pContainer, label("+500", 60.f, maxText, Color3B(0, 0, 0)), inCard(0.55f * W, 0.46f * H));

    if (m_nKind == kKindPlain || m_nKind == kKindMore) {
        const char* text = m_nKind == kKindMore ? "Watch videos to earn more coins" : "Watch videos to earn coins";
        place(m_pContainer, label(tr(text), 47.f, maxText, Color3B(0, 0, 0)), inCard(0.5f * W, 0.8f * H));
    } else {
        place(m_pContainer, label(tr("Insufficient Coins"), 40.f, maxText, Color3B(0, 0, 0)),
              inCard(0.5f * W, 0.85f * H));
        place(m_pContainer, label(tr("Watch videos to earn coins"), 40.f, maxText, Color3B(0, 0, 0)),
              inCard(0.5f * W, 0.75f * H));
        // Asks only whether a row exists, hence the null pointers; a missing one is logged and the
        // card is still built.
        if (!reportOf(m_nKind, 1, nullptr, nullptr)) {
            engine::log(LogLevel::Warning, "GiftDialog: kind %d has no report", m_nKind);
        }
    }
    sendReport(1);

    const char* buttonText = m_nKind == kKindMore ? "Keep earning" : "Watch Now";
    engine::ControlButton* button = makeButton(tr(buttonText), 0.7f * W, Size(0.78f * W, 0.16f * H));
    if (button) {
        button->setTouchPriority(kButtonTouchPriority);
        button->addTargetWithActionForControlEvents(
            this, static_cast<engine::SEL_ControlHandler>(&GiftDialog::playVideo), engine::kControlEventTouchUpInside);
        place(m_pContainer, button, inCard(0.5f * W, 0.17f * H));
        m_pMainButton = button;
    }

    engine::MenuItemImage* close = engine::MenuItemImage::create(kClose, kClose, std::string(), this,
                                                                 menu_selector(GiftDialog::Exit));
    if (close) {
        engine::Menu* menu = engine::Menu::createWithItem(close);
        menu->setTouchPriority(kButtonTouchPriority);
        menu->setPosition(Point(0.f, 0.f));
        const Size cs = close->getContentSize();
        // The item's centre lands 30 points plus half its width from the right edge and 25 plus
        // half its height from the top. The menu stands at (0, 0), so these are container
        // coordinates.
        close->setPosition(inCard(W - 25.f - 5.f - cs.width / 2.f, H - 25.f - cs.height / 2.f));
        m_pContainer->addChild(menu);
        m_pCloseItem = close;
    } else {
        engine::log(LogLevel::Warning, "GiftDialog: picture %s is missing; the back key still closes the card", kClose);
    }

    // The card fades as one: every part of it takes the container's opacity, while the container
    // keeps its own rather than the dim's 128, which would leave the card half see-through.
    fadeWithParent(m_pContainer);
    return true;
}

// The closed flag makes a second tap during the closing do nothing, so one card asks for one video
// and sends action 2 once.
void GiftDialog::playVideo(engine::Ref*, unsigned int) {
    if (m_bClosed) return;
    NativeUtils::doAction(kVideoAction);
    sendReport(2);
    Exit(nullptr);
}

// Claims a touch wherever it lands, and the two handlers below do nothing with it, so a tap beside
// the card neither closes it nor starts anything here.
bool GiftDialog::onTouchBegan(engine::Touch*) { return true; }
void GiftDialog::onTouchMoved(engine::Touch*) {}
void GiftDialog::onTouchEnded(engine::Touch*) {}
