// Keypad dispatch: every delegate hears each key, in order of registration.
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"

namespace engine {

namespace {

struct Entry {
    KeypadDelegate* pDelegate = nullptr;
    Ref* pRef = nullptr;        // retained while registered
    bool bRemoved = false;      // a dispatch that still holds it skips it
};

using EntryPtr = std::shared_ptr<Entry>;

}  // namespace

struct KeypadDispatcher::Impl {
    std::vector<EntryPtr> entries;

    static void retire(Entry& e) {
        e.bRemoved = true;
        Ref* r = e.pRef;
        e.pRef = nullptr;
        if (r) r->release();
    }
};

KeypadDispatcher::KeypadDispatcher() : m_pImpl(new Impl) {}

KeypadDispatcher::~KeypadDispatcher() {
    removeAllDelegates();
    delete m_pImpl;
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate) {
        log(LogLevel::Warning, "KeypadDispatcher: ignored a null delegate");
        return;
    }
    for (const EntryPtr& e : m_pImpl->entries) {
        if (e->pDelegate == delegate) {
            log(LogLevel::Warning, "KeypadDispatcher: delegate %p is already registered; second add ignored",
                static_cast<const void*>(delegate));
            return;
        }
    }
    auto e = std::make_shared<Entry>();
    e->pDelegate = delegate;
    e->pRef = dynamic_cast<Ref*>(delegate);
    if (e->pRef) e->pRef->retain();
    // A key being dispatched walks its own copy, so the newcomer hears the next key.
    m_pImpl->entries.push_back(e);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    auto& entries = m_pImpl->entries;
    auto it = std::find_if(entries.begin(), entries.end(), [delegate](const EntryPtr& e) { return e->pDelegate == delegate; });
    if (it == entries.end()) return;
    EntryPtr e = *it;
    entries.erase(it);
    Impl::retire(*e);
}

void KeypadDispatcher::removeAllDelegates() {
    std::vector<EntryPtr> all;
    all.swap(m_pImpl->entries);
    for (const EntryPtr& e : all) Impl::retire(*e);
}

bool KeypadDispatcher::dispatchKey(KeypadKey key) {
    const std::vector<EntryPtr> snapshot = m_pImpl->entries;
    // One reference each for the length of the dispatch, so a delegate may release itself.
    std::vector<Ref*> held;
    for (const EntryPtr& e : snapshot) {
        if (e->pRef) {
            e->pRef->retain();
            held.push_back(e->pRef);
        }
    }
    bool bHeard = false;
    for (const EntryPtr& e : snapshot) {
        if (e->bRemoved) continue;
        bHeard = true;
        switch (key) {
            case KeypadKey::Back: e->pDelegate->keyBackClicked(); break;
            case KeypadKey::Menu: e->pDelegate->keyMenuClicked(); break;
        }
    }
    for (Ref* r : held) r->release();
    return bHeard;
}

}  // namespace engine
