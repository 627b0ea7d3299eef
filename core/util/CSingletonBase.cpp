// The singleton registry. The table is constant-initialised, so an instance made during
// another file's static start-up still finds it.
#include "core/util/CSingletonBase.h"

#include <algorithm>

constinit CSingletonBase::CInstanceTable CSingletonBase::m_InstanceTbl;

CSingletonBase::CSingletonBase() { m_InstanceTbl.add(this); }

CSingletonBase::~CSingletonBase() { m_InstanceTbl.remove(this); }

void CSingletonBase::destroyAllInstances() { m_InstanceTbl.destroyAll(); }

size_t CSingletonBase::instanceCount() { return m_InstanceTbl.m_instances.size(); }

CSingletonBase::CInstanceTable::~CInstanceTable() {
    destroyAll();
    m_bDestroying = true;
}

void CSingletonBase::CInstanceTable::add(CSingletonBase* instance) {
    if (!m_bDestroying) m_instances.push_back(instance);
}

void CSingletonBase::CInstanceTable::remove(CSingletonBase* instance) {
    if (m_bDestroying) return;
    auto it = std::find(m_instances.begin(), m_instances.end(), instance);
    if (it != m_instances.end()) m_instances.erase(it);
}

void CSingletonBase::CInstanceTable::destroyAll() {
    // Each instance leaves the list before it is deleted, and one whose destructor deletes
    // another singleton takes that one out too, so nothing is deleted twice.
    while (!m_instances.empty()) {
        CSingletonBase* instance = m_instances.front();
        m_instances.erase(m_instances.begin());
        delete instance;
    }
}
