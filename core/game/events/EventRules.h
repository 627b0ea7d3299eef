// What the event boards share: the host activity's texts and pictures (with their built-in
// fallbacks), the intro label, the start report and the record each board ends a game with.
#pragma once

#include <string>

#include "core/game/GameOverDef.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class LabelTTF;
class Texture2D;
}

// The event boards, one row each of the end table.
enum class EventBoardKind : int {
    Snow,
    Festival,
    Schema,
    Dress,
    ShiftNew,
    Music,
    Bg,
};

class EventRules {
public:
    static constexpr const char* kActiveIdKey = "active_id";
    static constexpr const char* kIntroKey = "game_introduce_content";

    // The activity's text, "" when the host has none.
    static std::string hostString(const std::string& key);
    // The path the host gives for a picture, or "" when it gives none or one that is not a plain
    // file path: a URL, a "." or ".." part, a backslash or a control character (logged).
    static std::string hostPicturePath(const std::string& name);
    static bool isPlainFilePath(const std::string& path);
    // The host's picture when it exists and decodes, else the built-in one (null only when that
    // is missing too). `loadedPath` gets the host path that was loaded, or "".
    static engine::Texture2D* hostTexture(const std::string& name, const char* fallback, std::string* loadedPath);
    // A picture file by path or resource name that exists and decodes, else null; a file that
    // exists but does not decode is logged.
    static engine::Texture2D* loadPicture(const std::string& path);

    // The activity's intro text as a black centred label for the scroll node, at (layer width /
    // 2, layer height / 8): it lies on the first row and runs down with the board. Empty text
    // when the host has none.
    static engine::LabelTTF* introLabel(const engine::Size& layer, float scale);
    // The GL view's horizontal scale factor (1 without a view).
    static float viewScale();
    // "mode_start_" + the activity id.
    static void reportStart(const std::string& activeId);
    // Hides the banner for the activity game.
    static void hideBanner();

    // The record an event board ends with: mode, sub-mode, Play On skipped and event round from
    // the board's row of the table, the score, colour and place of the end.
    static GameOverDef endRecord(EventBoardKind kind, int subMode, int tilesHit, const engine::Color3B& colour,
                                 const engine::Point& point);
};
