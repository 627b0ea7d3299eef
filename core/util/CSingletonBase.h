// Registry that gives long-lived singletons an orderly end: every instance registers itself,
// and whatever is still registered when the process ends is deleted, once.
#pragma once

#include <cstddef>
#include <vector>

class CSingletonBase {
public:
    virtual ~CSingletonBase();

    // Deletes every registered instance now, in registration order; the process end does
    // the same. The registry stays usable afterwards.
    static void destroyAllInstances();
    static size_t instanceCount();

protected:
    CSingletonBase();

private:
    class CInstanceTable {
    public:
        constexpr CInstanceTable() = default;
        ~CInstanceTable();

        void add(CSingletonBase* instance);
        void remove(CSingletonBase* instance);
        void destroyAll();

        std::vector<CSingletonBase*> m_instances;  // registration order
        bool m_bDestroying = false;                // set while the table itself goes away
    };

    static CInstanceTable m_InstanceTbl;
};
