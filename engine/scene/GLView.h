// The drawing surface's frame size and the design resolution mapped onto it.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

enum class ResolutionPolicy {
    ExactFit,     // the whole design area fills the frame, stretched
    NoBorder,     // fills the frame keeping proportions; parts of the design area may be cut
    ShowAll,      // the whole design area is seen, with borders
    FixedHeight,  // design height kept, width follows the frame
    FixedWidth,   // design width kept, height follows the frame
};

class GLView : public Ref {
public:
    static GLView* create(const std::string& name);

    // Pixels of the surface.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return m_obFrameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_obDesignResolutionSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_ePolicy; }
    // Pixels per design point.
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    // The part of the design area that is on screen.
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    // The design area in frame pixels.
    const Rect& getViewPortRect() const { return m_obViewPortRect; }

    // Frame pixel (origin top-left) to design point (origin bottom-left).
    Point convertFramePointToDesign(float x, float y) const;

    // Touches from the window or the host, in frame pixels; ids stay paired from begin to end.
    void handleTouchesBegin(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys);
    void handleTouchesMove(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys);
    void handleTouchesEnd(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys);
    void handleTouchesCancel(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys);
    // Cancels every touch still down, where it last was (a host's cancel of the whole gesture).
    void cancelAllTouches();
    size_t getOpenTouchCount() const;

    const std::string& getViewName() const { return m_sName; }

    ~GLView() override;

private:
    GLView() = default;
    void updateDesignResolution();

    std::string m_sName;
    Size m_obFrameSize;
    Size m_obDesignResolutionSize;
    Size m_obRequestedDesignSize;       // as asked; the fixed policies derive the used one from it
    Rect m_obViewPortRect;
    float m_fScaleX = 1.f;
    float m_fScaleY = 1.f;
    ResolutionPolicy m_ePolicy = ResolutionPolicy::ShowAll;
    struct TouchTable;
    TouchTable* m_pTouches = nullptr;
};

}  // namespace engine
