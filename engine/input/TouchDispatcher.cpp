// Touch dispatch: targeted delegates by priority with claims and swallowing, then standard ones.
#include "engine/input/TouchDispatcher.h"

#include <algorithm>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"

namespace engine {

namespace {

// Callers hand us whatever pointer they have (the layer itself, or one of its delegate bases), so a
// registration answers to the address of every part of the object we can name.
struct Identity {
    const void* aAddresses[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};

    template <class T>
    static Identity of(T* delegate) {
        Identity id;
        id.aAddresses[0] = delegate;
        id.aAddresses[1] = dynamic_cast<const void*>(delegate);
        id.aAddresses[2] = dynamic_cast<const Ref*>(delegate);
        id.aAddresses[3] = dynamic_cast<const TargetedTouchDelegate*>(delegate);
        id.aAddresses[4] = dynamic_cast<const StandardTouchDelegate*>(delegate);
        return id;
    }
    bool matches(const void* p) const {
        if (!p) return false;
        for (const void* a : aAddresses)
            if (a == p) return true;
        return false;
    }
    bool sameObject(const Identity& o) const { return aAddresses[1] == o.aAddresses[1]; }
};

struct Handler {
    TargetedTouchDelegate* pTargeted = nullptr;
    StandardTouchDelegate* pStandard = nullptr;
    Ref* pRef = nullptr;                // retained while registered
    Identity identity;
    int nPriority = 0;
    unsigned long long uOrder = 0;      // registration sequence: larger is more recent
    bool bSwallows = false;
    bool bRemoved = false;              // a dispatch that still holds it skips it
    std::vector<Touch*> claimed;        // targeted only: touches it took on began

    bool claims(const Touch* t) const { return std::find(claimed.begin(), claimed.end(), t) != claimed.end(); }
    void unclaim(const Touch* t) { claimed.erase(std::remove(claimed.begin(), claimed.end(), t), claimed.end()); }
};

using HandlerPtr = std::shared_ptr<Handler>;
using HandlerList = std::vector<HandlerPtr>;

// Plain comparisons: priorities span the whole int range, so a difference could overflow.
bool runsBefore(const Handler& a, const Handler& b) {
    if (a.nPriority != b.nPriority) return a.nPriority < b.nPriority;
    return a.uOrder > b.uOrder;
}

void insertSorted(HandlerList& list, const HandlerPtr& h) {
    auto it = std::upper_bound(list.begin(), list.end(), h,
                               [](const HandlerPtr& a, const HandlerPtr& b) { return runsBefore(*a, *b); });
    list.insert(it, h);
}

void resort(HandlerList& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const HandlerPtr& a, const HandlerPtr& b) { return runsBefore(*a, *b); });
}

HandlerPtr find(const HandlerList& list, const Identity& id) {
    for (const HandlerPtr& h : list)
        if (h->identity.sameObject(id)) return h;
    return nullptr;
}

// Holds one reference on every engine object a dispatch may call, so a delegate that drops its
// own last reference inside a handler lives until the dispatch is over.
class DispatchHold {
public:
    explicit DispatchHold(const HandlerList& a, const HandlerList& b, const std::vector<Touch*>& touches) {
        for (const HandlerPtr& h : a) hold(h->pRef);
        for (const HandlerPtr& h : b) hold(h->pRef);
        for (Touch* t : touches) hold(t);
    }
    ~DispatchHold() {
        for (Ref* r : m_refs) r->release();
    }

private:
    void hold(Ref* r) {
        if (!r) return;
        r->retain();
        m_refs.push_back(r);
    }
    std::vector<Ref*> m_refs;
};

}  // namespace

struct TouchDispatcher::Impl {
    HandlerList targeted;
    HandlerList standard;
    unsigned long long uNextOrder = 1;
    // Touches swallowed on began: their later phases never reach standard delegates, even when
    // the claimer has gone, so a standard delegate never sees a touch end that it never saw begin.
    std::vector<Touch*> hidden;

    bool isHidden(const Touch* t) const { return std::find(hidden.begin(), hidden.end(), t) != hidden.end(); }
    void unhide(const Touch* t) { hidden.erase(std::remove(hidden.begin(), hidden.end(), t), hidden.end()); }

    void drop(HandlerList& list, const void* delegate) {
        for (auto it = list.begin(); it != list.end();) {
            Handler& h = **it;
            if (h.identity.matches(delegate)) {
                h.bRemoved = true;
                h.claimed.clear();
                Ref* r = h.pRef;
                h.pRef = nullptr;
                it = list.erase(it);
                // A running dispatch holds its own reference, so this cannot free an object that
                // is still on the stack.
                if (r) r->release();
            } else {
                ++it;
            }
        }
    }

    void dispatchTargeted(TouchPhase phase, const HandlerList& snapshot, Touch* touch, std::vector<Touch*>& toStandard) {
        bool bSwallowed = false;
        if (phase == TouchPhase::Began) {
            // A touch object may be reused after an end we never saw; its old claims are stale.
            for (const HandlerPtr& h : targeted) h->unclaim(touch);
            unhide(touch);
            for (const HandlerPtr& hp : snapshot) {
                Handler& h = *hp;
                if (h.bRemoved) continue;
                if (!h.pTargeted->onTouchBegan(touch)) continue;
                // A claimer that went away inside its handler still took the touch, so it still
                // swallows; its claim dies with its registration.
                h.claimed.push_back(touch);
                if (h.bSwallows) {
                    bSwallowed = true;
                    break;
                }
            }
            if (bSwallowed) hidden.push_back(touch);
        } else {
            bool bEnds = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
            for (const HandlerPtr& hp : snapshot) {
                Handler& h = *hp;
                if (h.bRemoved || !h.claims(touch)) continue;
                if (bEnds) h.unclaim(touch);
                switch (phase) {
                    case TouchPhase::Moved: h.pTargeted->onTouchMoved(touch); break;
                    case TouchPhase::Ended: h.pTargeted->onTouchEnded(touch); break;
                    case TouchPhase::Cancelled: h.pTargeted->onTouchCancelled(touch); break;
                    case TouchPhase::Began: break;
                }
                if (h.bSwallows) {
                    bSwallowed = true;
                    break;
                }
            }
            if (isHidden(touch)) bSwallowed = true;
            if (bEnds) unhide(touch);
        }
        if (!bSwallowed) toStandard.push_back(touch);
    }
};

TouchDispatcher::TouchDispatcher() : m_pImpl(new Impl) {}

TouchDispatcher::~TouchDispatcher() {
    removeAllDelegates();
    delete m_pImpl;
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) {
        log(LogLevel::Warning, "TouchDispatcher: ignored a null targeted delegate");
        return;
    }
    Identity id = Identity::of(delegate);
    if (find(m_pImpl->targeted, id)) {
        log(LogLevel::Warning, "TouchDispatcher: targeted delegate %p is already registered; second add ignored",
            static_cast<const void*>(delegate));
        return;
    }
    auto h = std::make_shared<Handler>();
    h->pTargeted = delegate;
    h->pRef = dynamic_cast<Ref*>(delegate);
    if (h->pRef) h->pRef->retain();
    h->identity = id;
    h->nPriority = priority;
    h->uOrder = m_pImpl->uNextOrder++;
    h->bSwallows = swallowsTouches;
    // A dispatch in progress iterates its own copy, so the new delegate waits for the next one.
    insertSorted(m_pImpl->targeted, h);
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (!delegate) {
        log(LogLevel::Warning, "TouchDispatcher: ignored a null standard delegate");
        return;
    }
    Identity id = Identity::of(delegate);
    if (find(m_pImpl->standard, id)) {
        log(LogLevel::Warning, "TouchDispatcher: standard delegate %p is already registered; second add ignored",
            static_cast<const void*>(delegate));
        return;
    }
    auto h = std::make_shared<Handler>();
    h->pStandard = delegate;
    h->pRef = dynamic_cast<Ref*>(delegate);
    if (h->pRef) h->pRef->retain();
    h->identity = id;
    h->nPriority = priority;
    h->uOrder = m_pImpl->uNextOrder++;
    insertSorted(m_pImpl->standard, h);
}

void TouchDispatcher::removeDelegate(const void* delegate) {
    if (!delegate) return;
    m_pImpl->drop(m_pImpl->targeted, delegate);
    m_pImpl->drop(m_pImpl->standard, delegate);
}

void TouchDispatcher::removeAllDelegates() {
    HandlerList all;
    all.swap(m_pImpl->targeted);
    all.insert(all.end(), m_pImpl->standard.begin(), m_pImpl->standard.end());
    m_pImpl->standard.clear();
    m_pImpl->hidden.clear();
    for (const HandlerPtr& h : all) {
        h->bRemoved = true;
        h->claimed.clear();
        Ref* r = h->pRef;
        h->pRef = nullptr;
        if (r) r->release();
    }
}

void TouchDispatcher::setPriority(int priority, const void* delegate) {
    bool bFound = false;
    for (HandlerList* list : {&m_pImpl->targeted, &m_pImpl->standard}) {
        bool bChanged = false;
        for (const HandlerPtr& h : *list) {
            if (!h->identity.matches(delegate)) continue;
            bFound = true;
            if (h->nPriority != priority) {
                h->nPriority = priority;
                bChanged = true;
            }
        }
        // Safe during a dispatch: the dispatch walks its own copy, so the new order shows next time.
        if (bChanged) resort(*list);
    }
    if (!bFound) log(LogLevel::Warning, "TouchDispatcher: setPriority for an unregistered delegate %p ignored", delegate);
}

bool TouchDispatcher::isRegistered(const void* delegate) const {
    if (!delegate) return false;
    for (const HandlerList* list : {&m_pImpl->targeted, &m_pImpl->standard})
        for (const HandlerPtr& h : *list)
            if (h->identity.matches(delegate)) return true;
    return false;
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (!m_bDispatchEvents || touches.empty()) return;
    Impl& d = *m_pImpl;
    // Copies: adds, removes and re-sorts made by handlers leave this dispatch's order alone.
    const HandlerList targeted = d.targeted;
    const HandlerList standard = d.standard;
    DispatchHold hold(targeted, standard, touches);

    std::vector<Touch*> toStandard;
    toStandard.reserve(touches.size());
    for (Touch* t : touches) {
        if (!t) continue;
        d.dispatchTargeted(phase, targeted, t, toStandard);
    }

    if (!toStandard.empty()) {
        for (const HandlerPtr& hp : standard) {
            Handler& h = *hp;
            if (h.bRemoved) continue;
            switch (phase) {
                case TouchPhase::Began: h.pStandard->onTouchesBegan(toStandard); break;
                case TouchPhase::Moved: h.pStandard->onTouchesMoved(toStandard); break;
                case TouchPhase::Ended: h.pStandard->onTouchesEnded(toStandard); break;
                case TouchPhase::Cancelled: h.pStandard->onTouchesCancelled(toStandard); break;
            }
        }
    }
}

}  // namespace engine
