// One finger's points as the view reports them.
#include "engine/input/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Point& designPoint, const Point& viewPoint) {
    m_nId = id;
    m_viewPoint = viewPoint;
    if (!m_bStartSet) {
        // A fresh touch has no motion yet: previous and start are where it landed.
        m_bStartSet = true;
        m_startPoint = designPoint;
        m_prevPoint = designPoint;
    } else {
        m_prevPoint = m_point;
    }
    m_point = designPoint;
}

}  // namespace engine
