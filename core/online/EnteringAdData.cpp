// Every text read here comes from the host or the store, so each is checked whole: a damaged
// one reads as its default and never reaches a division or an index.
#include "core/online/EnteringAdData.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "core/app/Analytics.h"
#include "core/app/Helper.h"
#include "core/app/HostNatives.h"
#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"
#include "core/online/EnteringAdLayer.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/UserDefault.h"

using engine::LogLevel;
using engine::UserDefault;

namespace {

EnteringAdData* s_pInstance = nullptr;

// Chance divisors of "timeconf" by country; any other country uses item 3.
struct CountryGroup {
    // Places a group doesn't fill are null pointers, which divisorItemFor has to skip.
    const char* codes[5];
    int item;
};
const CountryGroup kCountryGroups[] = {
    {{"tr"}, 5},
    {{"br"}, 6},
    {{"ru", "ua", "mx", "co", "ar"}, 7},
    {{"gb", "au", "ca", "fr", "kr"}, 8},
    {{"us"}, 9},
};
constexpr int kOtherCountriesItem = 3;
// Missing from the table above because init handles this country before it asks for a divisor
// item.
constexpr const char* kChina = "cn";

// Index i means the same game in packages, marketUrls, pictures and shortNames, since m_nIndex
// picks from all four. publisherPrefix ends in its slash because init appends the configured part
// directly.
EnteringAdData::Settings defaultSettings() {
    EnteringAdData::Settings s;
    s.packages[0] = "com.velkorstudio.marivel2";
    s.packages[1] = "com.brightfold.pianoparty";
    s.marketUrls[0] = "market://details?id=com.velkorstudio.marivel2&referrer=utm_source%3Dmarivel_entering_ad";
    s.marketUrls[1] = "market://details?id=com.brightfold.pianoparty&referrer=utm_source%3Dmarivel_entering_ad";
    s.pictures[0] = "qx2.png";
    s.pictures[1] = "ad_pianoparty.png";
    s.shortNames[0] = "marivel2";
    s.shortNames[1] = "pianoparty";
    s.makerExitUnit = "ca-app-pub-4618203957148260/5902713846";
    s.laterExitUnit = "ca-app-pub-4618203957148260/8130492657";
    s.alternativeUnits[0] = "ca-app-pub-7305918264730195/2291847360";
    s.alternativeUnits[1] = "ca-app-pub-7305918264730195/6648203915";
    s.publisherPrefix = "ca-app-pub-7305918264730195/";
    return s;
}

// The positions must match what readLocalConfig reads back. Items 0 and 6 are written as 0
// whatever they hold, so their values last only for the run; they can't be left blank, because
// split1 drops empty pieces and the later items would move up. Item 9 alone is printed at 64 bits.
std::string formatLocal(const int64_t (&items)[EnteringAdData::kLocalCount]) {
    char text[256];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%lld,%d", 0, static_cast<int>(items[1]),
                  static_cast<int>(items[2]), static_cast<int>(items[3]), static_cast<int>(items[4]),
                  static_cast<int>(items[5]), 0, static_cast<int>(items[7]), static_cast<int>(items[8]),
                  static_cast<long long>(items[9]), static_cast<int>(items[10]));
    return text;
}

// Pins a value outside the int range to the nearest end instead of letting the cast change it to
// an unrelated number.
int clampInt(int64_t value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int>(value);
}

}  // namespace

// ---- settings, instance, hooks ------------------------------------------------------------

EnteringAdData::Settings& EnteringAdData::settings() {
    // Filled on first use and handed out by reference. Units and short names are read from here at
    // each use, but initData copies packages, market addresses and pictures, so a later change to
    // those three doesn't reach an existing instance.
    static Settings s_settings = defaultSettings();
    return s_settings;
}

void EnteringAdData::resetSettings() { settings() = defaultSettings(); }

EnteringAdData* EnteringAdData::instance() {
    if (!s_pInstance) {
        // The pointer is set before initData runs, so a call back into instance() from there finds
        // this object instead of making a second one.
        s_pInstance = new EnteringAdData();
        s_pInstance->initData();
    }
    return s_pInstance;
}

void EnteringAdData::destroyInstance() {
    EnteringAdData* data = s_pInstance;
    // Cleared before the release, so hasInstance is already false if the destructor runs. The next
    // instance() call builds a new object from the stored texts.
    s_pInstance = nullptr;
    if (data) data->release();
}

bool EnteringAdData::hasInstance() { return s_pInstance != nullptr; }

// Each hook looks the object up through instance() when it is called, so the first one used
// creates it, and the hooks stay valid after destroyInstance.
void EnteringAdData::installHooks() {
    Helper::Hooks& facade = Helper::hooks();
    facade.makeEnteringAdData = [] { instance(); };
    facade.exitAdOn = [] { return instance()->isExitAdOn(); };
    facade.exitAdPercent = [] { return instance()->getExitAdPercent(); };
    facade.exitAdPrepared = [] { return instance()->isExitAdPrepared(); };
    facade.setExitAdPrepared = [](bool prepared) { instance()->setExitAdPrepared(prepared); };
    facade.setEnteringAdConfig = [](const std::string& text, bool fromNet) { instance()->setConfig(text, fromNet); };
    HostNatives::hooks().ensureEnteringAdData = [] { instance(); };
}

EnteringAdData::EnteringAdData() = default;

EnteringAdData::~EnteringAdData() = default;

void EnteringAdData::initData() {
    const Settings& s = settings();
    for (int i = 0; i < kGameCount; ++i) {
        m_pPackages[i] = s.packages[i];
        m_pMarketUrls[i] = s.marketUrls[i];
        m_pPicPaths[i] = s.pictures[i];
    }
    // With fromNet false the text argument isn't used: setConfig reads the stored text, and the
    // defaults only when there is none.
    setConfig(kDefaultNetConf, false);
    readLocalConfig();
    init();
}

// ---- texts --------------------------------------------------------------------------------

std::vector<std::string> EnteringAdData::split1(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t from = 0;
    while (from <= text.size()) {
        size_t at = text.find(separator, from);
        if (at == std::string::npos) at = text.size();
        // Empty pieces are dropped, so "1,,3" gives "1" and "3", and the 3 sits at index 1.
        // Positions hold only if no item is blank.
        if (at > from) pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    return pieces;
}

// An empty text succeeds with no numbers. On failure out still holds the numbers before the bad
// piece, so callers must not use it then.
bool EnteringAdData::parseNumbers(const std::string& text, std::vector<int64_t>& out) {
    out.clear();
    for (const std::string& piece : split1(text, ',')) {
        const char* begin = piece.c_str();
        while (*begin == ' ') ++begin;
        char* end = nullptr;
        // strtoll sets errno on overflow but never clears it, so an old ERANGE would make a good
        // number look bad.
        errno = 0;
        const long long value = std::strtoll(begin, &end, 10);
        while (end && *end == ' ') ++end;
        // Refuses a piece of blanks only, trailing characters as in "12x", and a number too big
        // for 64 bits.
        if (end == begin || !end || *end != '\0' || errno == ERANGE) return false;
        out.push_back(value);
    }
    return true;
}

int EnteringAdData::divisorItemFor(const std::string& country) {
    for (const CountryGroup& group : kCountryGroups) {
        for (const char* code : group.codes) {
            if (code && country == code) return group.item;
        }
    }
    return kOtherCountriesItem;
}

// ---- configuration ------------------------------------------------------------------------

void EnteringAdData::setConfig(const std::string& text, bool fromNet) {
    const std::string source =
        fromNet ? text : UserDefault::getInstance()->getStringForKey(kNetKey, kDefaultNetConf);
    std::vector<int64_t> numbers;
    // The parse comes before any change, so a damaged host text leaves both the numbers in use and
    // the stored text as they were.
    if (!parseNumbers(source, numbers)) {
        engine::log(LogLevel::Warning, "EnteringAdData: the %s entering-ad configuration is damaged; %s",
                    fromNet ? "host's" : "stored", fromNet ? "refused" : "defaults");
        if (fromNet) return;
        parseNumbers(kDefaultNetConf, numbers);
    }
    std::vector<int64_t> defaults;
    parseNumbers(kDefaultNetConf, defaults);
    for (int i = 0; i < kNetCount; ++i) {
        // A short text is filled up by position: with two numbers given, items 2 onwards come from
        // the defaults. kDefaultNetConf must therefore hold at least kNetCount numbers.
        m_nNetConf[i] = clampInt(i < static_cast<int>(numbers.size()) ? numbers[static_cast<size_t>(i)]
                                                                       : defaults[static_cast<size_t>(i)]);
    }
    if (fromNet) {
        UserDefault::getInstance()->setStringForKey(kNetKey, text);
        UserDefault::getInstance()->flush();
    }
}

void EnteringAdData::readLocalConfig() {
    // Zeroed first, so a missing, short or damaged text leaves 0 in every item it doesn't supply.
    for (int64_t& item : m_nLocal) item = 0;
    const std::string text = UserDefault::getInstance()->getStringForKey(kLocalKey, "");
    std::vector<int64_t> numbers;
    if (!parseNumbers(text, numbers)) {
        engine::log(LogLevel::Warning, "EnteringAdData: the stored entering-ad state is damaged; starting afresh");
        return;
    }
    for (size_t i = 0; i < numbers.size() && i < static_cast<size_t>(kLocalCount); ++i) {
        // The pause start is a time in seconds and keeps its 64 bits; the other items are cut to
        // the int range in which formatLocal prints them.
        m_nLocal[i] = i == kLocalPauseStart ? numbers[i] : clampInt(numbers[i]);
    }
}

void EnteringAdData::saveLocalConfig() {
    UserDefault::getInstance()->setStringForKey(kLocalKey, formatLocal(m_nLocal));
    UserDefault::getInstance()->flush();
}

// ---- exit ads -----------------------------------------------------------------------------

bool EnteringAdData::chance(int divisor) {
    // A divisor of 0 would make the remainder below undefined, so 0 and negative values mean
    // never. A divisor of 1 always wins, and 4 wins about one time in four.
    if (divisor <= 0) return false;
    return engine::Random::next() % divisor == 0;
}

void EnteringAdData::configureExitUnit(const std::string& unit) { NativeUtils::configerExitAds(unit); }

// Draws whether exit ads are on for this object and picks the ad unit to match. An empty
// "timeconf" leaves them off and configures no unit.
void EnteringAdData::init() {
    m_bExitAdOn = false;
    for (int& item : m_nTimeConf) item = 0;
    m_sUnitPart.clear();
    std::string text = UserDefault::getInstance()->getStringForKey(kTimeConfKey, kDefaultTimeConf);
    if (text.empty()) return;
    std::vector<int64_t> numbers;
    if (!parseNumbers(text, numbers) || numbers.size() < static_cast<size_t>(kTimeConfMinItems)) {
        engine::log(LogLevel::Info, "EnteringAdData: \"timeconf\" is short or damaged; its fallback is used");
        text = kFallbackTimeConf;
        parseNumbers(text, numbers);
    }
    for (int i = 0; i < kTimeConfCount && i < static_cast<int>(numbers.size()); ++i) {
        m_nTimeConf[i] = clampInt(numbers[static_cast<size_t>(i)]);
    }
    const std::vector<std::string> pieces = split1(text, ',');
    // Taken as text rather than from numbers, so leading zeros survive. Both lists come from
    // split1, so index 11 is the same item in each.
    if (pieces.size() > 11) m_sUnitPart = pieces[11];
    const int64_t stamp = numbers.size() > 12 ? numbers[12] : 0;

    const std::string country = NativeUtils::doAction2(NativeQueryCode::kCountry);
    if (country == kChina) {
        // For this country item 0 is a switch: unless it is 1 there is no draw at all, and
        // otherwise item 1 is the divisor.
        if (m_nTimeConf[0] != 1) {
            configureExitUnit(settings().makerExitUnit);
            NativeUtils::prepareExitAds();
            return;
        }
        m_bExitAdOn = chance(m_nTimeConf[1]);
    } else if (chance(m_nTimeConf[divisorItemFor(country)])) {
        m_bExitAdOn = true;
        // Only a draw won outside kChina swaps item 4 into item 2; the other paths keep item 2 as
        // read.
        m_nTimeConf[2] = m_nTimeConf[4];
    }

    if (!m_bExitAdOn) {
        const int64_t now = static_cast<int64_t>(engine::Clock::nowSeconds());
        // Without item 12 the stamp is 0, and the age becomes the whole time since the epoch. A
        // stamp ahead of the clock gives a negative age and counts as fresh.
        const bool fresh = now < kUnitsBefore || now - stamp < kFreshConfSeconds;
        configureExitUnit(fresh ? settings().makerExitUnit : settings().laterExitUnit);
        NativeUtils::prepareExitAds();
        return;
    }
    const Settings& s = settings();
    const std::string configured = s.publisherPrefix + m_sUnitPart;
    // Item 10 picks the unit: 1 draws evenly between the second alternative and the configured
    // one, 2 takes the configured one, and any other value draws between the two alternatives.
    switch (m_nTimeConf[10]) {
        case 1: configureExitUnit(engine::Random::next() % 2 == 0 ? s.alternativeUnits[1] : configured); break;
        case 2: configureExitUnit(configured); break;
        default: configureExitUnit(s.alternativeUnits[engine::Random::next() % 2]); break;
    }
}

// ---- the entering ad ----------------------------------------------------------------------

bool EnteringAdData::getNeedShow(bool exiting) {
    // Ends before any counter moves, so once an ad was granted in this run even an exiting call
    // records nothing.
    if (m_nLocal[kLocalShownInRun] != 0 || m_nNetConf[kNetOn] == 0) return false;
    const struct tm today = engine::Clock::localTime();
    // A new day clears the daily counters but not the closes or the pause start, which have to
    // outlast midnight.
    if (m_nLocal[kLocalDay] != today.tm_mday) {
        m_nLocal[kLocalDay] = today.tm_mday;
        m_nLocal[kLocalShownToday] = 0;
        m_nLocal[kLocalPlays] = 0;
        m_nLocal[kLocalSkips] = 0;
    }
    if (exiting) {
        // Marks the day as left once. The mark is compared with kNetPerDay like a count of shows,
        // unless kNetClearExit is 1, which turns it back to 0 on the next entering call.
        m_nLocal[kLocalShownToday] = kExitedToday;
        m_nLocal[kLocalPlays] += 1;
        saveLocalConfig();
        return false;
    }
    if (m_nNetConf[kNetClearExit] == 1 && m_nLocal[kLocalShownToday] == kExitedToday) m_nLocal[kLocalShownToday] = 0;
    if (m_nLocal[kLocalShownToday] >= m_nNetConf[kNetPerDay]) return false;
    if (m_nLocal[kLocalCloses] >= m_nNetConf[kNetCloses]) {
        const int64_t now = static_cast<int64_t>(engine::Clock::nowSeconds());
        // With kNetPauseDays at 2 the pause lasts 3 * kDaySeconds, counted from the local midnight
        // that noteClosed stores. The cast comes before the addition, so a value of INT32_MAX
        // can't overflow.
        const int64_t pause = (static_cast<int64_t>(m_nNetConf[kNetPauseDays]) + 1) * kDaySeconds;
        if (now - m_nLocal[kLocalPauseStart] <= pause) return false;
        m_nLocal[kLocalPauseStart] = now;
        m_nLocal[kLocalShownToday] = 0;
        m_nLocal[kLocalCloses] = 0;
        m_nLocal[kLocalPlays] = 0;
        m_nLocal[kLocalSkips] = 0;
    }
    // With kNetPlays at 3, the first two calls count 1 and 2 and are refused; the third passes.
    // The counter then stays at 2, so later calls that day pass this step as well.
    if (m_nLocal[kLocalPlays] + 1 < m_nNetConf[kNetPlays]) {
        m_nLocal[kLocalPlays] += 1;
        saveLocalConfig();
        return false;
    }
    // A granted ad loads kNetSkips into this counter, and each later call that gets this far uses
    // one up. A new day or the end of a pause drops what is left.
    if (m_nNetConf[kNetSkips] > 0 && m_nLocal[kLocalSkips] > 0) {
        m_nLocal[kLocalSkips] -= 1;
        saveLocalConfig();
        return false;
    }
    const bool can = getIsCanShow();
    // The show is counted when it is granted, not when showEnteringAD draws it. If no game is
    // available, nothing is counted.
    if (can) {
        m_nLocal[kLocalShownInRun] = 1;
        m_nLocal[kLocalShownToday] += 1;
        m_nLocal[kLocalSkips] = m_nNetConf[kNetSkips];
    }
    saveLocalConfig();
    return can;
}

// Picks the first game that isn't installed, preferring one other than last time's. The result
// stays in m_nIndex, so later calls skip the install checks.
bool EnteringAdData::getIsCanShow() {
    if (m_nIndex == kNoneAvailable) return false;
    if (m_nIndex >= 0) return true;
    Helper* helper = Sharer::shareApp()->shareHelper();
    // The stored number is the index plus one, so 0 means no game yet and becomes -1 here. If 1 is
    // stored and games 0 and 1 are both free, game 0 is passed over and game 1 chosen, storing 2.
    const int last = static_cast<int>(m_nLocal[kLocalLastGame]) - 1;
    bool lastFree = false;
    for (int i = 0; i < kGameCount; ++i) {
        const bool installed = helper ? helper->checkInstalled(m_pPackages[i]) : NativeUtils::checkInstalled(m_pPackages[i]);
        if (installed) continue;
        if (i == last) {
            lastFree = true;
            continue;
        }
        m_nIndex = i;
        m_nLocal[kLocalLastGame] = i + 1;
        return true;
    }
    if (lastFree) {
        // Only the game shown last time is left: it may be shown once more today.
        m_nIndex = last;
        // Only the number in memory grows; the stored text keeps its limit, and the next setConfig
        // sets it again. The test avoids overflow, as clampInt can yield INT32_MAX.
        if (m_nNetConf[kNetPerDay] < INT32_MAX) m_nNetConf[kNetPerDay] += 1;
        return true;
    }
    m_nIndex = kNoneAvailable;
    return false;
}

std::string EnteringAdData::getMarketUrl() const { return m_nIndex >= 0 ? m_pMarketUrls[m_nIndex] : std::string(); }

std::string EnteringAdData::getPicPath() const { return m_nIndex >= 0 ? m_pPicPaths[m_nIndex] : std::string(); }

std::string EnteringAdData::getShortName() const {
    return m_nIndex >= 0 ? settings().shortNames[m_nIndex] : std::string();
}

bool EnteringAdData::showEnteringAD(engine::Scene* scene, bool animated) {
    // Needs a game already chosen by getIsCanShow, normally through getNeedShow; a negative index
    // has no picture or address to show.
    if (!scene || m_nIndex < 0) return false;
    EnteringAdLayer* layer = EnteringAdLayer::create(scene, this);
    if (!layer) return false;
    layer->show(animated);
    Analytics::event("AD_Show_" + getShortName());
    return true;
}

// A click lifts the pause: with no closes counted and no start time, getNeedShow begins counting
// afresh.
void EnteringAdData::noteClicked() {
    m_nLocal[kLocalCloses] = 0;
    m_nLocal[kLocalPauseStart] = 0;
    saveLocalConfig();
}

void EnteringAdData::noteClosed() {
    m_nLocal[kLocalCloses] += 1;
    if (m_nLocal[kLocalCloses] >= kClosesBeforeDayPause) {
        const struct tm now = engine::Clock::localTime();
        // Moves the pause start back to local midnight, so pauses run from the start of the day.
        // At 14:30:05 this is 50400 + 1800 + 5 = 52205 seconds. Each further close sets the start
        // again.
        const int64_t sinceMidnight = now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec;
        m_nLocal[kLocalPauseStart] = static_cast<int64_t>(engine::Clock::nowSeconds()) - sinceMidnight;
    }
    saveLocalConfig();
}
