// Listener of a message box: which button was pressed, and that the box has gone.
#pragma once

class PopupLayer;

class PopupDelegate {
public:
    virtual void popupLayerClickedButtonAtIndex(PopupLayer* popup, int index) {
        (void)popup;
        (void)index;
    }
    virtual void popupLayerDismissed(PopupLayer* popup) { (void)popup; }
    virtual ~PopupDelegate() = default;
};
