// The message inbox: a full-screen page that slides up over everything, lists the stored notices
// as cards (newest on top), marks them read and tells the rest of the game the unread count.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class Ref;
}
class MessageTable;
class SpriteButton;

class MessageLayer : public engine::Layer {
public:
    static constexpr int kEmptyWarningTag = 12345678;
    static constexpr int kTouchPriority = -128;
    static constexpr int kZOrder = 2;
    static constexpr float kSlideDuration = 0.35f;
    static constexpr float kTitleBarHeight = 100.f;
    static constexpr const char* kTitleFont = "SourceSansPro-Bold.ttf";

    // Autoreleased, the size of the window; the caller shows it.
    static MessageLayer* create();

    // Added to the running scene one screen lower; slides up, then loads the stored messages.
    void show();
    // Lists the user's stored messages, saves them (now read) and posts the unread count.
    void load();
    void loadDone();
    // An engine array of message dictionaries adds the ones not listed yet; anything else is ignored.
    void newMessages(engine::Ref* object);
    // Slides down and goes (the back button and the back key).
    void back(engine::Ref* sender);

    bool onTouchBegan(engine::Touch*) override { return true; }

    MessageTable* getTable() const { return m_pTable; }
    engine::LabelTTF* getTitleLabel() const { return m_pTitleLabel; }
    SpriteButton* getBackButton() const { return m_pBackButton; }
    bool isLeaving() const { return m_bLeaving; }

private:
    MessageLayer() = default;
    ~MessageLayer() override;
    bool init() override;
    void showDone();
    void showEmptyTableWarning();
    void hideEmptyTableWarning();

    int m_nEmptyWarningTag = kEmptyWarningTag;
    engine::LabelTTF* m_pTitleLabel = nullptr;
    SpriteButton* m_pBackButton = nullptr;
    MessageTable* m_pTable = nullptr;
    bool m_bLeaving = false;
};
