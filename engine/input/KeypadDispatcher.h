// Hands the back and menu keys to the delegates that want them.
#pragma once

namespace engine {

class KeypadDelegate;

enum class KeypadKey { Back, Menu };

// Every registered delegate hears each key, in order of registration; adds and removes made
// while a key is dispatched take effect after it.
class KeypadDispatcher {
public:
    KeypadDispatcher();
    ~KeypadDispatcher();

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    // False when no delegate heard it.
    bool dispatchKey(KeypadKey key);

private:
    struct Impl;
    Impl* m_pImpl;
};

}  // namespace engine
