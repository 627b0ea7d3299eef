// The list a home tile unfolds into: its mode's sub-modes, three rows in view, exactly the
// tile's size; it stays the tile's child and scrolls in and out of view.
#pragma once

#include "core/ui/TableViewExt.h"

class GameSubHandler;

class GameSubList : public TableViewExt {
public:
    static constexpr int kTag = 116;            // among the tile's children
    static constexpr int kTouchPriority = -128;
    static constexpr int kBackgroundTag = 98;
    static constexpr float kHideDuration = 0.5f;

    // Autoreleased and hidden; mode is the tile's mode (0..5).
    static GameSubList* create(const engine::Size& size, int mode);
    // The background colour of a mode's list (white or black).
    static engine::Color3B backgroundColorForMode(int mode);

    // Shows the list with the row before `subMode` at the top.
    void show(int subMode);
    // Slides the rows away and hides the list.
    void hide();

    GameSubHandler* getHandler() const { return m_pHandler; }
    int getMode() const;

    ~GameSubList() override;

private:
    GameSubList() = default;
    bool initWithMode(const engine::Size& size, int mode);

    GameSubHandler* m_pHandler = nullptr;       // owned
};
