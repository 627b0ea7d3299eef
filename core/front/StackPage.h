// A page of the front end's stack: it slides in over the page that opened it, which is hidden
// after the move and kept as this page's user object; its back button or the back key slides it
// out, shows the page behind again and gives that page its touches back.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

class StackPage : public engine::Layer {
public:
    static constexpr float kSlideDuration = 0.35f;
    static constexpr int kSlideActionTag = 31061;

    // Slides in over `behind` (which must be in a scene and this page in none); false otherwise.
    bool showOver(engine::Node* behind);
    // Slides out and removes itself; `behind` slides back, shows and takes touches again.
    // Without a page behind the page only goes.
    void hideTo(engine::Node* behind);
    // The back button or the back key: ignored while this page or the page behind it slides, and
    // once the page is leaving.
    virtual void back(engine::Ref* sender);

    // Neither this page nor the page behind it slides, and the page is not leaving yet.
    bool canGoBack() const;
    // A slide of this page (in, out, or back into view from behind another page) is running.
    bool isSliding() const;
    bool isLeaving() const { return m_bLeaving; }

    // A page covering `page` (a stacked page or the home screen) turns its touches off; the page
    // coming back into view turns them on again.
    static void setPageEnabled(engine::Node* page, bool enabled);

protected:
    StackPage() = default;
    ~StackPage() override;
    bool init() override;

    // Where the page starts: one page width to the right; the settings menu starts one height below.
    virtual engine::Point slideOffset() const;
    // Called by setPageEnabled: the page's own buttons and menus.
    virtual void setStackTouches(bool) {}
    // Runs as the page starts leaving, before anything moves (saves what the page changed).
    virtual void willLeave() {}
    // Observes the host's back key on the unique centre (only the topmost page hears it).
    void observeBackKey();

private:
    bool m_bLeaving = false;
};
