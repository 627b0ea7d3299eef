// A profile detail page: one statistic for every mode and sub-mode, in a scrolling table.
#pragma once

#include <string>

#include "core/front/ProfileHandler.h"
#include "core/front/SettingsPage.h"

class TableViewExt;

class ProfileDetail : public SettingsPage {
public:
    // Autoreleased; null when the page cannot be built.
    static ProfileDetail* create(EProfileType type, const std::string& title);

    TableViewExt* getTable() const { return m_pTable; }
    ProfileHandler* getHandler() const { return m_pHandler; }

    ~ProfileDetail() override;

private:
    ProfileDetail() = default;
    bool initDetail(EProfileType type, const std::string& title);

    ProfileHandler* m_pHandler = nullptr;   // owned
    TableViewExt* m_pTable = nullptr;
};
