// A one-line text field: tapping it focuses it, and the desktop runner or host feeds it text.
#pragma once

#include <functional>
#include <string>

#include "engine/widgets/Control.h"

namespace engine {

class EditBoxDelegate;
class Scale9Sprite;

enum class EditBoxInputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
enum class EditBoxInputFlag { Password, Sensitive, InitialCapsWord, InitialCapsSentence, InitialCapsAllCharacters };
enum class EditBoxReturnType { Default, Done, Send, Search, Go };

// At most one edit box has the keyboard (getFocused). Text arrives through insertText and
// deleteBackward, from SDL text input on the desktop or the host's keyboard; a "\n" is the return
// key: the delegate hears editBoxReturn and the box lets the keyboard go. The maximum length
// counts UTF-8 code points (0: no limit); text beyond it is cut at a code point, never inside
// one. Numeric, decimal and phone modes drop characters they do not take. With the password
// flag the box shows one bullet per code point; getText always gives the real text.
class EditBox : public Control {
public:
    // Autoreleased; the background is stretched to the size (pressed and disabled may be null).
    static EditBox* create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed = nullptr,
                           Scale9Sprite* disabled = nullptr);

    // ---- text ----
    // Cut to the maximum length; the delegate is not told (only typing is news).
    void setText(const std::string& utf8);
    const std::string& getText() const { return m_sText; }
    void setPlaceHolder(const std::string& utf8);
    const std::string& getPlaceHolder() const { return m_sPlaceHolder; }
    void setMaxLength(int maxLength);
    int getMaxLength() const { return m_nMaxLength; }

    // ---- look ----
    void setFont(const std::string& name, float size);
    void setFontColor(const Color3B& color);
    const Color3B& getFontColor() const { return m_tFontColor; }
    void setPlaceholderFont(const std::string& name, float size);
    void setPlaceholderFontColor(const Color3B& color);
    const Color3B& getPlaceholderFontColor() const { return m_tPlaceholderColor; }
    // The label now shown: the text (or its bullets), or the placeholder when the text is empty.
    Node* getShownLabel() const;
    std::string getShownString() const;

    // ---- keyboard kind (the host shows the matching keyboard) ----
    void setInputMode(EditBoxInputMode mode) { m_eInputMode = mode; }
    EditBoxInputMode getInputMode() const { return m_eInputMode; }
    void setInputFlag(EditBoxInputFlag flag);
    EditBoxInputFlag getInputFlag() const { return m_eInputFlag; }
    void setReturnType(EditBoxReturnType type) { m_eReturnType = type; }
    EditBoxReturnType getReturnType() const { return m_eReturnType; }

    // Not retained.
    void setDelegate(EditBoxDelegate* d) { m_pDelegate = d; }
    EditBoxDelegate* getDelegate() const { return m_pDelegate; }

    // ---- keyboard ----
    // Takes the keyboard (the box that had it lets it go first); the delegate hears
    // editBoxEditingDidBegin. False when the box is disabled.
    bool attachWithIME();
    // Lets the keyboard go; the delegate hears editBoxEditingDidEnd.
    void detachWithIME();
    bool isAttached() const;
    // Typed text (UTF-8) for the focused box; ignored unless this box has the keyboard.
    void insertText(const std::string& utf8);
    void deleteBackward();
    // The box that has the keyboard, or null.
    static EditBox* getFocused();
    // For the runner: typed text and backspace go to the focused box (dropped when none is).
    static void sendTextToFocused(const std::string& utf8);
    static void sendBackspaceToFocused();
    // Hears every change of focus (the new box, or null when the keyboard is let go), so the
    // runner can start and stop text input. An empty listener removes it.
    using FocusListener = std::function<void(EditBox* focused)>;
    static void setFocusListener(FocusListener listener);

    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

    ~EditBox() override;

protected:
    bool initWithSize(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed, Scale9Sprite* disabled);
    void needsLayout() override;
    // What the input mode lets through of the text.
    std::string filtered(const std::string& utf8) const;
    void refreshLabels();

    std::string m_sText;
    std::string m_sPlaceHolder;
    int m_nMaxLength = 0;
    std::string m_sFontName = "Helvetica";
    float m_fFontSize = 20.f;
    std::string m_sPlaceholderFontName = "Helvetica";
    float m_fPlaceholderFontSize = 20.f;
    Color3B m_tFontColor = Color3B::WHITE;
    Color3B m_tPlaceholderColor = Color3B(128, 128, 128);
    EditBoxInputMode m_eInputMode = EditBoxInputMode::SingleLine;
    EditBoxInputFlag m_eInputFlag = EditBoxInputFlag::InitialCapsAllCharacters;
    EditBoxReturnType m_eReturnType = EditBoxReturnType::Default;
    EditBoxDelegate* m_pDelegate = nullptr;      // not retained
    Node* m_pLabel = nullptr;                    // children
    Node* m_pPlaceholderLabel = nullptr;
    Scale9Sprite* m_pBackgrounds[3] = {};        // normal, pressed, disabled; children
    bool m_bPushed = false;
};

}  // namespace engine
