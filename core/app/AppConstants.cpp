// The shared tables; each user takes its values from here.
#include "core/app/AppConstants.h"

const engine::Color3B kThemeColors[kThemeColorCount] = {
    {32, 32, 32},    {81, 102, 86},   {126, 140, 119}, {191, 172, 133}, {255, 102, 0},   {229, 76, 0},
    {160, 35, 0},    {137, 53, 30},   {137, 76, 0},    {191, 124, 0},   {229, 149, 0},   {255, 178, 0},
    {234, 234, 0},   {140, 255, 12},  {114, 229, 0},   {26, 178, 26},   {0, 204, 102},   {12, 255, 140},
    {12, 255, 178},  {25, 209, 229},  {25, 178, 255},  {0, 114, 255},   {20, 81, 183},   {76, 51, 255},
    {114, 51, 255},  {153, 25, 255},  {211, 12, 255},  {216, 0, 178},   {191, 0, 102},   {229, 0, 102},
    {229, 0, 51},    {255, 38, 63},   {255, 89, 25},   {255, 127, 0},   {255, 178, 1},   {255, 216, 0},
    {56, 145, 196},  {32, 88, 41},    {125, 38, 101},  {224, 143, 70},  {83, 91, 183},   {59, 173, 121},
    {65, 176, 162},  {114, 89, 171},
};

const char* const kRecommendSceneIds[kRecommendSceneCount] = {"scene_id_1", "scene_id_2", "scene_id_3", "scene_id_4"};

namespace {

// None until the deployment (or the desktop runner) sets them: a build that was never told
// where the service is asks nobody.
struct Hosts {
    std::string primary;
    std::string fallback;
};

Hosts& hosts() {
    static Hosts s_hosts;
    return s_hosts;
}

}  // namespace

void CloudConfigAddress::setHosts(const std::string& primary, const std::string& fallback) {
    hosts().primary = primary;
    hosts().fallback = fallback;
}

bool CloudConfigAddress::isConfigured() { return !hosts().primary.empty(); }

std::string CloudConfigAddress::primaryUrl() { return hosts().primary + kCloudConfigPath; }

std::string CloudConfigAddress::fallbackUrl() {
    // Without a fallback of its own the primary host is asked again.
    return (hosts().fallback.empty() ? hosts().primary : hosts().fallback) + kCloudConfigPath;
}
