// The battle registration screen: a modal panel that asks for a battle name, cleans and checks
// it, and registers the player with the battle server. Success gives the profile its id, name and
// starting economy and tells the board to go on; failure or the back key returns home.
#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/document.h>

#include "engine/scene/LayerColor.h"
#include "engine/widgets/EditBoxDelegate.h"

namespace engine {
class EditBox;
class LabelTTF;
class Touch;
}  // namespace engine
class SpriteButton;

class RegisterLayer : public engine::LayerColor, public engine::EditBoxDelegate {
public:
    static constexpr int kTouchPriority = -9000;
    static constexpr int kChildTouchPriority = kTouchPriority - 1;
    static constexpr uint8_t kOpacity = 120;
    static constexpr int kMaxNameLength = 20;         // characters
    static constexpr int kHeadIcon = 1;
    static constexpr int kProtocolVersion = 1;
    static constexpr float kHomeShowTime = 0.4f;
    static constexpr int kBoardTag = 899;
    static const char* const kIllegalChars;           // the 30 characters a name may not hold

    // Autoreleased; the board adds it to the running scene.
    static RegisterLayer* create();

    // ---- the name rules ----
    // Bytes of the UTF-8 sequence that this lead byte starts (1 for a stray continuation byte).
    static int utf8_char_len(unsigned char lead);
    // A two- or three-byte sequence among the symbols the server refuses: U+3297 to U+3299,
    // U+2122 to U+27A1 and U+00A9 to U+00AE.
    static bool isEmoji(const char* bytes, int length);
    // Drops every character outside the basic multilingual plane and the symbols above; a
    // sequence cut short by the end of the text is dropped too.
    static std::string filterEmoji(const std::string& text);
    // Only the blank character, from both ends.
    static std::string removeLeadingAndTrailingSpaces(const std::string& text);
    // False as soon as the text holds one of the characters; an empty set allows everything.
    static bool isLegalString(const std::string& text, const std::string& illegalChars);

    // ---- the request's JSON body ----
    static void addStringNumber(rapidjson::Document& body, const char* name, const std::string& value);
    static void addNumberMember(rapidjson::Document& body, const char* name, int64_t value);

    // ---- handlers ----
    void onRegister(engine::Ref* sender);
    void onRegisterCallback(bool ok, std::string& answer);
    void backToHome(engine::Ref* sender);

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    const std::string& getName() const { return m_strName; }
    SpriteButton* getRegisterButton() const { return m_pRegisterBtn; }
    engine::EditBox* getNameBox() const { return m_pNameBox; }
    engine::LabelTTF* getIllegalLabel() const { return m_pIllegalLabel; }
    engine::LabelTTF* getButtonLabel() const { return m_pBtnLabel; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onEnter() override;
    ~RegisterLayer() override;

protected:
    RegisterLayer();
    bool init() override;

private:
    void createRegisterUI();

    std::string m_strName;
    SpriteButton* m_pRegisterBtn = nullptr;
    engine::EditBox* m_pNameBox = nullptr;
    engine::LabelTTF* m_pIllegalLabel = nullptr;
    engine::LabelTTF* m_pBtnLabel = nullptr;
    std::string m_strIllegalChars;
    bool m_bBuilt = false;
};
