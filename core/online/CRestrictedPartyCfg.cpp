// The event state is decided once per configuration update, so every screen of a run agrees
// on the favoured item.
#include "core/online/CRestrictedPartyCfg.h"

#include "core/app/Helper.h"
#include "core/app/LocalizedString.h"
#include "core/app/Sharer.h"
#include "core/front/FrontHooks.h"
#include "core/game/BoardHooks.h"
#include "core/game/GameMode.h"
#include "core/game/GameOver.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"

namespace {

// The row of the favoured item while the party runs, else -1.
int partyRow() {
    const CRestrictedPartyCfg* cfg = CRestrictedPartyCfg::getInstance();
    return cfg->isPartyRock() ? cfg->getRandomItemIndex() : -1;
}

}  // namespace

CRestrictedPartyCfg* CRestrictedPartyCfg::getInstance() {
    static CRestrictedPartyCfg* s_pInstance = new CRestrictedPartyCfg();
    return s_pInstance;
}

void CRestrictedPartyCfg::installHooks() {
    Helper::Hooks& facade = Helper::hooks();
    facade.addRestrictedTime = [](int64_t start, int64_t end) { getInstance()->addRestrictedTime(start, end); };
    facade.updateRestrictedParty = [](bool on, int64_t start, int64_t end, const std::string& desc) {
        getInstance()->updateConfig(on, start, end, desc.c_str());
    };
    FrontHooks::hooks().partyBadgeRow = partyRow;
    GameOver::hooks().partyItemIndex = partyRow;
    BoardHooks::services().partyItem = partyRow;
}

void CRestrictedPartyCfg::addRestrictedTime(int64_t start, int64_t end) { m_windows.emplace_back(start, end); }

void CRestrictedPartyCfg::updateConfig(bool on, int64_t start, int64_t end, const char* desc) {
    // The configuration's own start and end are carried for the server's sake; only the
    // windows decide.
    (void)start;
    (void)end;
    if (desc && *desc) {
        m_strPartyDesc = desc;
    } else {
        m_strPartyDesc = Sharer::shareApp()->shareLocalizedString()->localizedStringForKey(kDefaultDescKey);
    }
    if (!m_windows.empty()) apply(on);
}

void CRestrictedPartyCfg::apply(bool on) {
    const int64_t now = static_cast<int64_t>(engine::Clock::nowSeconds());
    for (const auto& [from, to] : m_windows) {
        if (on && from <= now && now <= to) {
            m_bPartyRock = true;
            m_nRandomItemIndex = static_cast<int>(engine::Random::next() % kItemCount);
            return;
        }
        m_bPartyRock = false;
        m_nRandomItemIndex = -1;
    }
}

void CRestrictedPartyCfg::reset() { *this = CRestrictedPartyCfg(); }
