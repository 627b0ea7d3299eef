// A menu item showing one of three image nodes: normal, selected (pressed) and disabled.
#pragma once

#include "engine/widgets/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    // Any nodes (sprites usually); selected and disabled may be null (the normal one shows).
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                  SEL_MenuHandler selector);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);

    // The item takes the normal image's content size.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_pNormalImage; }
    Node* getSelectedImage() const { return m_pSelectedImage; }
    Node* getDisabledImage() const { return m_pDisabledImage; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    bool initWithImages(Node* normal, Node* selected, Node* disabled, Ref* target, SEL_MenuHandler selector);
    // Shows the one image the state asks for.
    void updateImagesVisibility();
    void replaceImage(Node*& slot, Node* image, int tag);

    Node* m_pNormalImage = nullptr;     // children
    Node* m_pSelectedImage = nullptr;
    Node* m_pDisabledImage = nullptr;
};

}  // namespace engine
