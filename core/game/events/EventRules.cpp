// Host values are outside input: a picture path is only ever opened as a file of its own, and a
// picture that is missing or does not decode is the built-in one, so an activity can never leave
// a board without its pictures.
#include "core/game/events/EventRules.h"

#include "core/app/Analytics.h"
#include "core/app/NativeUtils.h"
#include "core/game/BoardHooks.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/LabelTTF.h"

using engine::LogLevel;

namespace {

// Holds what the event boards share: reading the host's texts and pictures, the intro label, and
// the record that ends a game. A host picture passes a path check, an existence check and a
// decode, and a failure at any of them leads to the built-in picture if the caller named one. The
// end record takes its mode and flags from a table by board kind, and some kinds also ask the host
// whether an activity is running. Nothing is cached here, so host values are asked for afresh on
// each call.
struct EndRule {
    EventBoardKind kind;
    int mode;
    bool skipPlayOn;
    bool eventRound;        // always an event round
    bool eventWithActivity; // an event round while the host names an activity
};

// The record each event board ends a game with.
const EndRule kEndRules[] = {
    {EventBoardKind::Snow, kGameModeSnow, false, false, true},
    {EventBoardKind::Festival, kGameModeArcade, true, false, false},
    {EventBoardKind::Schema, kGameModeSnow, false, false, true},
    {EventBoardKind::Dress, kGameModeArcadePlus, true, false, false},
    {EventBoardKind::ShiftNew, kGameModeSnow, false, true, false},
    {EventBoardKind::Music, kGameModeMusic, false, true, false},
    {EventBoardKind::Bg, kGameModeSnow, false, true, false},
};

// Falls back to 1 without a view or with a scale that is not positive, so sizes multiplied by it
// never become zero or negative through it.
float viewScaleX() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view && view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
}

float frameWidth() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view ? view->getFrameSize().width : 640.f;
}

}  // namespace

std::string EventRules::hostString(const std::string& key) { return NativeUtils::getActiveString(0, key); }

// Judges the text alone and does not touch the disk. Absolute paths and empty parts pass, as in
// "/data//a.png", and so does "a..b.png", while "a/../b.png" is refused.
bool EventRules::isPlainFilePath(const std::string& path) {
    if (path.empty() || path.find("://") != std::string::npos || path.find('\\') != std::string::npos) return false;
    for (const char c : path) {
        // The cast matters where char is signed: bytes of UTF-8 names above 0x7f would be negative
        // and count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    // No part may step out of (or stand for) the folder the host named.
    size_t from = 0;
    // After a trailing '/' from equals the size. substr then gives an empty part and the loop
    // leaves through the break.
    while (from <= path.size()) {
        const size_t to = path.find('/', from);
        const std::string part = path.substr(from, to == std::string::npos ? std::string::npos : to - from);
        if (part == "." || part == "..") return false;
        if (to == std::string::npos) break;
        from = to + 1;
    }
    return true;
}

// "" stands both for a picture the host does not name and for a refused path, and loadPicture
// turns it into null.
std::string EventRules::hostPicturePath(const std::string& name) {
    const std::string path = NativeUtils::getActiveResPath(0, name);
    if (path.empty()) return "";
    if (!isPlainFilePath(path)) {
        engine::log(LogLevel::Warning, "event board: the host's picture \"%s\" is not a plain file path; the built-in one is used",
                    name.c_str());
        return "";
    }
    return path;
}

engine::Texture2D* EventRules::loadPicture(const std::string& path) {
    // A file that does not exist is passed over without a log line; the warning below is for one
    // that exists but fails to decode.
    if (path.empty() || !engine::FileUtils::getInstance()->isFileExist(path)) return nullptr;
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(path);
    if (!texture) engine::log(LogLevel::Warning, "event board: the picture %s does not decode", path.c_str());
    return texture;
}

engine::Texture2D* EventRules::hostTexture(const std::string& name, const char* fallback, std::string* loadedPath) {
    // Cleared first, so a path left in it means the host's picture was loaded, and empty means the
    // fallback or nothing.
    if (loadedPath) loadedPath->clear();
    const std::string path = hostPicturePath(name);
    if (engine::Texture2D* texture = loadPicture(path)) {
        if (loadedPath) *loadedPath = path;
        return texture;
    }
    // Without a fallback the caller gets null and has to cope with it.
    if (!fallback) return nullptr;
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(fallback);
    if (!texture) engine::log(LogLevel::Warning, "event board: the built-in picture %s is missing", fallback);
    return texture;
}

engine::LabelTTF* EventRules::introLabel(const engine::Size& layer, float scale) {
    const float sx = viewScaleX();
    // Leaves 20 off the frame width, so a frame of 640 gives lines of 620. The clamp below keeps a
    // very narrow frame from giving a negative width.
    const float width = frameWidth() - 20.f;
    engine::LabelTTF* label = engine::LabelTTF::create(hostString(kIntroKey), "", 30.f * sx,
                                                       engine::Size(width > 0.f ? width : 0.f, 0.f),
                                                       engine::TextHAlignment::Center);
    if (!label) return nullptr;
    label->setColor(engine::Color3B(0, 0, 0));
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    label->setScale(scale);
    // Centred across the layer at an eighth of its height: (320, 120) on a layer of 640 by 960.
    // Adding the label to a parent is left to the caller.
    label->setPosition(engine::Point(layer.width / 2.f, layer.height / 8.f));
    return label;
}

float EventRules::viewScale() { return viewScaleX(); }

void EventRules::reportStart(const std::string& activeId) { Analytics::event("mode_start_" + activeId); }

void EventRules::hideBanner() {
    // The hook is optional; while it is not set, the call does nothing.
    if (BoardHooks::services().showAd) BoardHooks::services().showAd(false, false, 0);
}

// A kind without a row keeps the mode and flags a fresh GameOverDef has; the fields after the loop
// are filled for every kind.
GameOverDef EventRules::endRecord(EventBoardKind kind, int subMode, int tilesHit, const engine::Color3B& colour,
                                  const engine::Point& point) {
    GameOverDef record;
    for (const EndRule& rule : kEndRules) {
        if (rule.kind != kind) continue;
        record.mode = rule.mode;
        record.skipPlayOn = rule.skipPlayOn;
        // The host is asked just for rows with eventWithActivity. Snow with an activity id gives
        // true and without one false, ShiftNew gives true either way, and Festival gives false.
        record.eventRound = rule.eventRound || (rule.eventWithActivity && !hostString(kActiveIdKey).empty());
        break;
    }
    record.subMode = subMode;
    record.score = tilesHit;
    record.color = colour;
    record.position = point;
    return record;
}
