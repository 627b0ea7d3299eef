// One finger: its id and its start, previous and current points in design (GL) space.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    Touch() = default;

    int getID() const { return m_nId; }
    // Design points, origin bottom-left.
    Point getLocation() const { return m_point; }
    Point getPreviousLocation() const { return m_prevPoint; }
    Point getStartLocation() const { return m_startPoint; }
    Point getDelta() const { return m_point - m_prevPoint; }
    // Frame points, origin top-left, as the window or host reported them.
    Point getLocationInView() const { return m_viewPoint; }

    // The first call also sets the start location.
    void setTouchInfo(int id, const Point& designPoint, const Point& viewPoint);

private:
    int m_nId = 0;
    bool m_bStartSet = false;
    Point m_point, m_prevPoint, m_startPoint, m_viewPoint;
};

}  // namespace engine
