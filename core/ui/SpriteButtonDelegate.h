// What a SpriteButton tells its listener beyond the click: every change of its state.
#pragma once

class SpriteButton;

class SpriteButtonDelegate {
public:
    virtual ~SpriteButtonDelegate() = default;
    virtual void buttonSelected(SpriteButton*) {}
    virtual void buttonUnselected(SpriteButton*) {}
    virtual void buttonActivated(SpriteButton*) {}
    virtual void buttonDeactivated(SpriteButton*) {}
    virtual void buttonEnabled(SpriteButton*) {}
    virtual void buttonDisabled(SpriteButton*) {}
};
