// The view scale and the localised texts, read where a screen lays its labels out.
#include "core/ui/ScreenText.h"

#include "core/app/LocalizedString.h"
#include "core/app/Sharer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

float ScreenText::viewScaleX() {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view && view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
}

std::string ScreenText::localized(const std::string& key) {
    LocalizedString* texts = Sharer::shareApp()->shareLocalizedString();
    return texts ? texts->localizedStringForKey(key) : key;
}
