// The registration panel: its look, the name rules, the register command and the way home.
#include "core/battle/RegisterLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/app/Helper.h"
#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/battle/JRPC.h"
#include "core/battle/PlayerManager.h"
#include "core/battle/PromptTips.h"
#include "core/front/HomeLayer.h"
#include "core/ui/ScreenText.h"
#include "core/ui/SpriteButton.h"
#include "core/util/ObjectTools.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/Scale9Sprite.h"


using engine::Color3B;
using engine::Point;
using engine::Size;

namespace {

const char* const kFont = "SourceSansPro-Bold.ttf";
const char* const kPanelFile = "score_bg.png";
const char* const kBarFile = "score_title_bg.png";
const char* const kButtonFile = "play_on_normal.png";
const char* const kButtonOffFile = "give_up_normal.9.png";
constexpr float kPanelInset = 57.f;
constexpr float kTitleSize = 30.f;
// The two bar widths are fractions of the panel's width: on a panel 583 points wide the title bar
// is 524.7 and the name box's bar 466.4.
constexpr float kTitleBarWidth = 0.9f;
constexpr float kTitleBarHeight = 1.2f;      // of the title's height
constexpr float kBoxBarWidth = 0.8f;
const Size kBoxSize(400.f, 40.f);
constexpr float kBoxFontSize = 28.f;
const Color3B kGrey(166, 166, 166);
const Color3B kPressedTint(0, 255, 0);
constexpr float kButtonRise = 80.f;
// Applied on top of the drawn size below, so the button covers 470 * 0.6 = 282 by 180 * 0.5 = 90
// points of the panel.
constexpr float kButtonScaleX = 0.6f;
constexpr float kButtonScaleY = 0.5f;
// The button's pictures are small nine-slices; the button is drawn from them stretched to this
// many points (before its own scale), its rounded corners three times the picture's.
constexpr int kButtonWidth = 470;
constexpr int kButtonHeight = 180;
constexpr float kButtonCornerScale = 3.f;
constexpr float kCaptionSize = 60.f;
// A label may fill at most this share of the width it sits in, which leaves a margin at both ends.
constexpr float kCaptionRoom = 0.95f;
constexpr float kErrorSize = 30.f;

// A sample of a premultiplied picture between its pixel centres, clamped at its edges.
void sample(const engine::Image& image, float x, float y, float out[4]) {
    // Pixel centres lie at half coordinates, so 0.5 is taken off first: x = 0.5 reads pixel 0
    // alone, x = 1.0 mixes pixels 0 and 1 equally. In a picture 30 wide, x = 29.8 is clamped to
    // 29, and x1 stays 29 too, so no read leaves the buffer. An empty picture must not get here.
    const int w = image.getWidth(), h = image.getHeight();
    x = std::clamp(x - 0.5f, 0.f, static_cast<float>(w - 1));
    y = std::clamp(y - 0.5f, 0.f, static_cast<float>(h - 1));
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const float fx = x - x0, fy = y - y0;
    const std::vector<uint8_t>& px = image.getPixels();
    // Blending all four channels alike is right only because the colours are premultiplied;
    // otherwise transparent pixels would bleed their colour into the edges.
    for (int c = 0; c < 4; ++c) {
        auto at = [&](int xx, int yy) { return static_cast<float>(px[(static_cast<size_t>(yy) * w + xx) * 4 + c]); };
        out[c] = (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) + (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
    }
}

// Where a point of the stretched picture falls in the picture cut in thirds: the corners keep
// their shape (scaled), the middle third stretches.
float sourceOf(float v, float size, float corner, float source) {
    // With size 470, corner 30 and source 30, v = 15 gives 5 (first third), v = 235 gives 10 + 205
    // / 410 * 10 = 15 (the middle), and v = 455 gives 30 - 15 / 30 * 10 = 25 (last third).
    const float third = source / 3.f;
    if (v < corner) return v / corner * third;
    if (v > size - corner) return source - (size - v) / corner * third;
    // When the corners take up the whole size the middle has no length; the floor of 1 keeps the
    // division from being by zero.
    return third + (v - corner) / std::max(1.f, size - 2.f * corner) * third;
}

// The picture stretched as a nine-slice to the size and tinted, as one texture for a sprite
// button; null (logged) when the picture cannot be read.
engine::Texture2D* stretchedTexture(const char* file, int width, int height, const Color3B& tint) {
    // The key carries size and tint, so the white and the green button made from one file get
    // separate cache entries, such as "play_on_normal.png@470x180#00ff00" for the pressed one.
    char key[128];
    std::snprintf(key, sizeof key, "%s@%dx%d#%02x%02x%02x", file, width, height, tint.r, tint.g, tint.b);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Image source;
    if (!source.initWithFile(engine::FileUtils::getInstance()->fullPathForFilename(file))) {
        engine::log(engine::LogLevel::Warning, "RegisterLayer: no picture \"%s\" for the button", file);
        return nullptr;
    }
    const float sw = static_cast<float>(source.getWidth()), sh = static_cast<float>(source.getHeight());
    // A corner is a third of the picture enlarged three times, but never more than half the
    // target, so that opposite corners cannot overlap. At 180 high, a picture 120 high would ask
    // for 120 and gets 90.
    const float cw = std::min(sw / 3.f * kButtonCornerScale, width / 2.f);
    const float ch = std::min(sh / 3.f * kButtonCornerScale, height / 2.f);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    const float tints[3] = {tint.r / 255.f, tint.g / 255.f, tint.b / 255.f};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float c[4];
            // The half added to x and y aims at the centre of the target pixel, matching the half
            // that sample takes off again.
            sample(source, sourceOf(x + 0.5f, width, cw, sw), sourceOf(y + 0.5f, height, ch, sh), c);
            uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            // The tint touches colour only. Its factors are at most 1, so no colour can rise above
            // its alpha and the pixels stay validly premultiplied; the green tint, for example,
            // zeroes red and blue and leaves green as it was.
            for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(std::lround(c[i] * tints[i]));
            p[3] = static_cast<uint8_t>(std::lround(c[3]));
        }
    }
    engine::Image stretched;
    if (!stretched.initWithRawData(pixels.data(), width, height, true)) return nullptr;
    return cache->addImage(stretched, key);
}

// Renders the text at the view's scale and shrinks the node by the same factor, so it keeps its
// size in points but has the screen's sharpness: size 30 at s = 2 is drawn at 60 and scaled by
// 0.5. The content size is therefore in enlarged units, and callers multiply it by the label's
// scale.
engine::LabelTTF* makeLabel(const std::string& text, float size, const Color3B& colour) {
    const float s = ScreenText::viewScaleX();
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, size * s);
    if (!label) return nullptr;
    label->setColor(colour);
    label->setScale(1.f / s);
    return label;
}

// Shrinks a label (drawn at 1/s) so that it is at most `room` points wide.
void fitWidth(engine::LabelTTF* label, float room) {
    // Shrinks in proportion and never enlarges: content 400 at scale 0.5 is 200 wide, and a room
    // of 150 makes the scale 0.5 * 150 / 200 = 0.375.
    const float width = label->getContentSize().width * label->getScaleX();
    if (width > room && width > 0.f) label->setScale(label->getScaleX() * room / width);
}

}  // namespace

// Plain ASCII throughout, which isLegalString relies on. The blank, the underscore and the equals
// sign are not in the set, so a name may hold them.
const char* const RegisterLayer::kIllegalChars = "\"`~!@#$%^&*()[]{}\\|;:',.<>/?+-";

// The constructor has already signed up for the back key, so a failed init must go through delete,
// whose destructor signs off again.
RegisterLayer* RegisterLayer::create() {
    auto* layer = new RegisterLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

RegisterLayer::RegisterLayer() : m_strIllegalChars(kIllegalChars) {
    UniqueNotificationCenter::getInstance()->addObserver(this, callfuncO_selector(RegisterLayer::backToHome),
                                                         kNotificationPressBackKey);
}

RegisterLayer::~RegisterLayer() {
    // The observer is registered by raw pointer and has to go before the object does. After
    // backToHome this is a repeat of a removal already made.
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    // The box was given this object as its delegate; clearing it stops a box that something else
    // still holds from calling a destroyed layer.
    if (m_pNameBox) m_pNameBox->setDelegate(nullptr);
}

bool RegisterLayer::init() { return LayerColor::init(); }

bool RegisterLayer::onTouchBegan(engine::Touch* touch) {
    (void)touch;
    // Claiming every touch is what makes the panel modal: the layer takes those that its own
    // controls do not. The name box and button sit one priority step away, at -9001 against -9000,
    // so they are told apart from the layer itself.
    return true;
}

void RegisterLayer::onEnter() {
    LayerColor::onEnter();
    // A layer can enter a scene more than once; without this flag each entry would build another
    // panel on top of the first and overwrite the member pointers.
    if (m_bBuilt) return;
    m_bBuilt = true;
    setColor(Color3B::BLACK);
    setOpacity(kOpacity);
    claimTouches(kTouchPriority);
    createRegisterUI();
}

void RegisterLayer::createRegisterUI() {
    const Size size = getContentSize();
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create(kPanelFile);
    if (!panel) {
        engine::log(engine::LogLevel::Warning, "RegisterLayer: no picture \"%s\"; the panel is drawn without it",
                    kPanelFile);
        // An empty sprite stands in because everything below is placed in the panel's coordinates
        // and added as its child.
        panel = engine::Scale9Sprite::create();
    }
    // Both sides come from the layer's width, so the panel is square: a layer 640 wide gives 583
    // by 583.
    const float w = size.width - kPanelInset, h = size.width - kPanelInset;
    panel->setContentSize(Size(w, h));
    panel->setAnchorPoint(Point(0.5f, 0.5f));
    panel->setPosition(Point(size.width / 2.f, size.height / 2.f));
    // The panel's pieces keep their own colours, not the dimming layer's black.
    panel->setCascadeColorEnabled(false);
    panel->setCascadeOpacityEnabled(false);
    addChild(panel);

    // The title on its bar.
    if (engine::LabelTTF* title = makeLabel(ScreenText::localized("One more shot!"), kTitleSize, Color3B::BLACK)) {
        // Fitting comes before the height is read, since it may change the scale that the title's
        // position and its bar's height are worked out from.
        fitWidth(title, kTitleBarWidth * w * kCaptionRoom);
        const float titleHeight = title->getContentSize().height * title->getScaleY();
        // The centre lies two title heights below the panel's top edge: a title 36 high sits 72
        // down, on a bar 43.2 high.
        const Point at(w / 2.f, h - 2.f * titleHeight);
        // The bars are stretched as nine slices, so their rounded ends keep their shape.
        if (engine::Scale9Sprite* bar = engine::Scale9Sprite::create(kBarFile)) {
            bar->setContentSize(Size(kTitleBarWidth * w, titleHeight * kTitleBarHeight));
            bar->setPosition(at);
            panel->addChild(bar);
        }
        // Added after the bar so that it is drawn over it.
        title->setPosition(at);
        panel->addChild(title);
    }

    // The name box on its wider bar.
    const Point boxAt(w / 2.f, h / 2.f);
    if (engine::Scale9Sprite* bar = engine::Scale9Sprite::create(kBarFile)) {
        bar->setContentSize(Size(kBoxBarWidth * w, kBoxSize.height));
        bar->setPosition(boxAt);
        panel->addChild(bar);
    }
    engine::Scale9Sprite* boxBg = engine::Scale9Sprite::create(kBarFile);
    // The box still gets a background object, an empty one, when the picture is missing.
    if (!boxBg) boxBg = engine::Scale9Sprite::create();
    m_pNameBox = engine::EditBox::create(kBoxSize, boxBg);
    if (m_pNameBox) {
        m_pNameBox->setPosition(boxAt);
        m_pNameBox->setFont(kFont, kBoxFontSize);
        m_pNameBox->setFontColor(Color3B::BLACK);
        m_pNameBox->setPlaceholderFont(kFont, kBoxFontSize);
        m_pNameBox->setPlaceHolder(ScreenText::localized("Please enter your name"));
        m_pNameBox->setPlaceholderFontColor(kGrey);
        m_pNameBox->setMaxLength(kMaxNameLength);
        m_pNameBox->setReturnType(engine::EditBoxReturnType::Done);
        m_pNameBox->setTouchPriority(kChildTouchPriority);
        // From here on the box reports to this layer; editBoxReturn is the handler that does the
        // checking, the others ignore their calls.
        m_pNameBox->setDelegate(this);
        panel->addChild(m_pNameBox);
    }

    // The register button, off until a name is accepted.
    engine::Texture2D* normal = stretchedTexture(kButtonFile, kButtonWidth, kButtonHeight, Color3B::WHITE);
    engine::Texture2D* pressed = stretchedTexture(kButtonFile, kButtonWidth, kButtonHeight, kPressedTint);
    engine::Texture2D* off = stretchedTexture(kButtonOffFile, kButtonWidth, kButtonHeight, Color3B::WHITE);
    // Only the normal picture decides whether there is a button. Without it there is no caption
    // either, and m_pRegisterBtn stays null, which is why its users test it first.
    m_pRegisterBtn = normal ? SpriteButton::createWithTextures(normal, pressed, off) : nullptr;
    // The half heights cancel out, so the button's centre is always 80 points above the panel's
    // bottom edge.
    const Point buttonAt(boxAt.x, boxAt.y + kButtonRise - h / 2.f);
    if (m_pRegisterBtn) {
        m_pRegisterBtn->setPosition(buttonAt);
        m_pRegisterBtn->setScaleX(kButtonScaleX);
        m_pRegisterBtn->setScaleY(kButtonScaleY);
        m_pRegisterBtn->setTouchPriority(kChildTouchPriority);
        m_pRegisterBtn->setListner(this, menu_selector(RegisterLayer::onRegister));
        // Only editBoxReturn switches it on, once it has stored an accepted name.
        m_pRegisterBtn->setEnabled(false);
        panel->addChild(m_pRegisterBtn);
        // The caption is the panel's child, so the button's uneven scale does not squash it.
        const float buttonWidth = kButtonWidth * kButtonScaleX;
        // The font size takes the button's vertical scale by hand, 60 * 0.5 = 30, and the width
        // limit its horizontal one, 0.95 * 282 = 267.9.
        m_pBtnLabel = makeLabel(ScreenText::localized("Battle"), kCaptionSize * kButtonScaleY, kGrey);
        if (m_pBtnLabel) {
            fitWidth(m_pBtnLabel, kCaptionRoom * buttonWidth);
            m_pBtnLabel->setPosition(buttonAt);
            panel->addChild(m_pBtnLabel, 1);
        }
    }

    // The error line between the box and the button.
    m_pIllegalLabel = makeLabel(ScreenText::localized("Contains illegal characters"), kErrorSize, Color3B(255, 0, 0));
    if (m_pIllegalLabel) {
        fitWidth(m_pIllegalLabel, kCaptionRoom * w);
        // Halfway between the two centres: with h = 583 the box is at 291.5, the button at 80 and
        // this line at 185.75.
        m_pIllegalLabel->setPosition(Point(boxAt.x, (boxAt.y + buttonAt.y) / 2.f));
        m_pIllegalLabel->setVisible(false);
        panel->addChild(m_pIllegalLabel);
    }
}

// ---- the name rules ---------------------------------------------------------------------------

int RegisterLayer::utf8_char_len(unsigned char lead) {
    // The tests run from the highest lead byte down, so each needs only a lower bound: 240 to 247
    // gives 4, 224 to 239 gives 3, 192 to 223 gives 2. The result is never 0, so a loop that steps
    // by it always moves on.
    if (lead == 252 || lead == 253) return 6;
    if (lead > 247) return 5;
    if (lead > 239) return 4;
    if (lead > 223) return 3;
    if (lead > 191) return 2;
    return 1;
}

bool RegisterLayer::isEmoji(const char* bytes, int length) {
    if (length < 2 || length > 3) return false;
    unsigned long value = 0;
    // Packs the bytes with the first one highest, so E2 84 A2 becomes 0xE284A2, the low end of the
    // second range. For sequences of equal length this order is the code point order, so plain
    // comparisons work. The cast matters where char is signed: a byte above 127 would otherwise
    // spread its sign over the value.
    for (int i = 0; i < length; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return (value >= 0xE38A97 && value <= 0xE38A99) || (value >= 0xE284A2 && value <= 0xE29EA1) ||
           (value >= 0xC2A9 && value <= 0xC2AE);
}

std::string RegisterLayer::filterEmoji(const std::string& text) {
    std::string out = text;
    size_t pos = 0;
    while (pos < out.size()) {
        const size_t length = static_cast<size_t>(utf8_char_len(static_cast<unsigned char>(out[pos])));
        // A sequence its lead byte says is longer than what is left is cut short: it is no
        // character, and reading on would run past the text.
        if (length > out.size() - pos) {
            // For instance "a" followed by E2 84 announces three bytes with two left, and only "a"
            // remains.
            out.erase(pos);
            break;
        }
        // Four bytes or more means a character beyond the basic plane, where most emoji live.
        // After the erase the next character has moved to pos, so pos must not advance: in "a", F0
        // 9F 98 80, "b" the "b" slides to index 1 and is examined there.
        if (length >= 4 || (length > 1 && isEmoji(out.data() + pos, static_cast<int>(length)))) {
            out.erase(pos, length);
            continue;
        }
        pos += length;
    }
    return out;
}

std::string RegisterLayer::removeLeadingAndTrailingSpaces(const std::string& text) {
    // Blanks inside the name survive, as do tabs: "  Al Bo " gives begin 2 and end 7, hence "Al
    // Bo". In a text of blanks alone begin meets end and the result is empty.
    size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;
    return text.substr(begin, end - begin);
}

bool RegisterLayer::isLegalString(const std::string& text, const std::string& illegalChars) {
    if (illegalChars.empty()) return true;
    // The search goes byte by byte. That suits UTF-8 as long as the set is ASCII, because the
    // bytes of longer characters are all above 127 and cannot match; a non-ASCII character in the
    // set would also hit others that share one of its bytes.
    return text.find_first_of(illegalChars) == std::string::npos;
}

void RegisterLayer::addStringNumber(rapidjson::Document& body, const char* name, const std::string& value) {
    // Writes a JSON string, whatever the name suggests. Key and value are copied into the
    // document's allocator, so temporaries may be passed, as onRegister does with the device id.
    // The body must already be an object, and a repeated name is added twice rather than replaced.
    rapidjson::Document::AllocatorType& allocator = body.GetAllocator();
    body.AddMember(rapidjson::Value(name, allocator),
                   rapidjson::Value(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), allocator),
                   allocator);
}

void RegisterLayer::addNumberMember(rapidjson::Document& body, const char* name, int64_t value) {
    rapidjson::Document::AllocatorType& allocator = body.GetAllocator();
    body.AddMember(rapidjson::Value(name, allocator), rapidjson::Value(static_cast<int64_t>(value)), allocator);
}

// ---- the edit box ------------------------------------------------------------------------------

void RegisterLayer::editBoxEditingDidBegin(engine::EditBox* box) { (void)box; }

void RegisterLayer::editBoxEditingDidEnd(engine::EditBox* box) { (void)box; }

void RegisterLayer::editBoxTextChanged(engine::EditBox* box, const std::string& text) {
    (void)box;
    (void)text;
}

void RegisterLayer::editBoxReturn(engine::EditBox* box) {
    if (!box) return;
    // The filter goes first because dropping a symbol can expose a blank: "Al " followed by an
    // emoji is left as "Al ", which the trim turns into "Al".
    const std::string cleaned = removeLeadingAndTrailingSpaces(filterEmoji(box->getText()));
    // Written back so that the player sees the exact name that will be sent.
    box->setText(cleaned);
    if (cleaned.empty()) {
        // m_strName still holds any name accepted earlier; turning the button off in both refusing
        // branches is what keeps that old name from being sent.
        if (m_pRegisterBtn) m_pRegisterBtn->setEnabled(false);
        if (m_pIllegalLabel) m_pIllegalLabel->setVisible(false);
        return;
    }
    if (!isLegalString(cleaned, m_strIllegalChars)) {
        if (m_pIllegalLabel) m_pIllegalLabel->setVisible(true);
        if (m_pRegisterBtn) m_pRegisterBtn->setEnabled(false);
        return;
    }
    if (m_pIllegalLabel) m_pIllegalLabel->setVisible(false);
    if (m_pRegisterBtn) m_pRegisterBtn->setEnabled(true);
    m_strName = cleaned;
}

// ---- registering -------------------------------------------------------------------------------

void RegisterLayer::onRegister(engine::Ref* sender) {
    (void)sender;
    // The button is off until a name is stored, so this catches a call that comes some other way.
    if (m_strName.empty()) {
        PromptTips::show(kTipsEnterName, "");
        return;
    }
    // Stays off while the request is under way, so a second tap cannot register twice.
    if (m_pRegisterBtn) m_pRegisterBtn->setEnabled(false);
    rapidjson::Document body(rapidjson::kObjectType);
    addStringNumber(body, "user_name", m_strName);
    addNumberMember(body, "head_icon", kHeadIcon);
    addStringNumber(body, "hardid", Sharer::shareApp()->shareHelper()->getUniqueID());
    addNumberMember(body, "protocol_ver", kProtocolVersion);
    const std::string json = ObjectTools::toJson(body);
    // The call holds the layer until its answer: a layer taken down meanwhile is never called
    // after it is gone.
    engine::RefPtr<RegisterLayer> self(this);
    JRPC::Call(kBattleCmdRegister, json, [self](bool ok, std::string& answer) { self->onRegisterCallback(ok, answer); },
               true);
}

void RegisterLayer::onRegisterCallback(bool ok, std::string& answer) {
    int64_t userId = 0;
    bool registered = false;
    rapidjson::Document doc;
    if (ok && ObjectTools::parseObject(answer, doc)) {
        auto it = doc.FindMember("userid");
        // A reply counts only with a whole-number userid: a missing one, or one sent as the string
        // "42", is handled like a failed call.
        if (it != doc.MemberEnd() && it->value.IsInt64()) {
            userId = it->value.GetInt64();
            registered = true;
        }
    }
    // Left already (the back key): nothing on screen to change, but a new player is still kept.
    const bool onScreen = getParent() != nullptr;
    if (registered) {
        PlayerManager* profile = PlayerManager::getInstance();
        // The profile is filled before the notification goes out, so whoever reacts to it finds
        // the new id and name in place.
        profile->setUserId(userId);
        profile->setUserName(m_strName);
        profile->initNewUser();
        if (!onScreen) return;
        engine::NotificationCenter::getInstance()->postNotification(kNotificationEventRegisterSucceed);
        if (m_pRegisterBtn) m_pRegisterBtn->setEnabled(false);
        // Comes last, since leaving the parent may give up a reference that keeps the layer alive.
        removeFromParent();
        return;
    }
    engine::log(engine::LogLevel::Warning, "RegisterLayer: the registration failed; back to the home screen");
    if (onScreen) backToHome(nullptr);
}

void RegisterLayer::backToHome(engine::Ref* sender) {
    (void)sender;
    engine::Node* parent = getParent();
    // Without a parent the layer has already left, so a repeated call does nothing.
    if (!parent) return;
    // Keeps the object alive to the end of the method, whatever the removals below release.
    engine::RefPtr<RegisterLayer> keep(this);
    // Done now rather than left to the destructor: a registration call still waiting for its
    // answer holds the layer, which would go on hearing the back key after it left the screen.
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        // One home screen: an old one still on the scene makes way for the new one.
        if (engine::Node* old = scene->getChildByTag(HomeLayer::kTag)) old->removeFromParent();
        if (HomeLayer* home = HomeLayer::create()) {
            scene->addChild(home, HomeLayer::kZOrder, HomeLayer::kTag);
            home->show(kHomeShowTime);
        }
    }
    // Only going home takes the board away; after a successful registration it stays and carries
    // on.
    if (engine::Node* board = parent->getChildByTag(kBoardTag)) board->removeFromParent();
    removeFromParent();
}
