// A sprite menu item whose three images are loaded from files.
#pragma once

#include <string>

#include "engine/widgets/MenuItemSprite.h"

namespace engine {

class SpriteFrame;

class MenuItemImage : public MenuItemSprite {
public:
    // Empty names leave that image out; a normal image that cannot be loaded gives null.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = std::string());
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 Ref* target, SEL_MenuHandler selector);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 Callback callback);

    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);
};

}  // namespace engine
