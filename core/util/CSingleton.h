// A registered singleton: `class PkManager : public CSingleton<PkManager>`, made on first use.
#pragma once

#include "core/util/CSingletonBase.h"

template <class T>
class CSingleton : public CSingletonBase {
public:
    static T* getInstance() {
        if (!m_pInstance) m_pInstance = new T();
        return m_pInstance;
    }
    // Deletes the instance now (it leaves the registry); the next getInstance makes a new one.
    static void destroyInstance() { delete m_pInstance; }

    inline static T* m_pInstance = nullptr;

protected:
    CSingleton() = default;
    ~CSingleton() override { m_pInstance = nullptr; }
};
