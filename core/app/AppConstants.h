// Constant tables several modules share, defined once for the program: the theme palette, the
// recommendation sections and card counter prefixes, and the cloud-configuration addresses.
#pragma once

#include <string>

#include "engine/base/Color.h"

constexpr int kThemeColorCount = 44;
// 0..35 the palette, 36 the automatic cell, 36..43 the automatic choice.
extern const engine::Color3B kThemeColors[kThemeColorCount];

// Recommendation sections 1 to 4 (the switch section "scene_id_5" is read on its own).
constexpr int kRecommendSceneCount = 4;
extern const char* const kRecommendSceneIds[kRecommendSceneCount];

// Per-card counter key prefixes; the card id follows.
inline constexpr const char* kCardShowPrefix = "card_show:";
inline constexpr const char* kCardClickPrefix = "card_click:";
inline constexpr const char* kCardBoolClickPrefix = "card_bool_click:";
inline constexpr const char* kCardShowMaxPrefix = "card_show_max:";
inline constexpr const char* kAlreadyRewardPrefix = "already_reward_id_";

// The cloud-configuration service: a primary host and a fallback host (port 5687), both
// settings, each followed by this path. The fallback is whatever the setting says, https with
// its checks included: a failed name lookup never downgrades the request to plain http.
inline constexpr const char* kCloudConfigPath = "api/cloud_configs/?";
class CloudConfigAddress {
public:
    // Hosts as "scheme://name[:port]/"; the path is appended. An empty primary: offline.
    static void setHosts(const std::string& primary, const std::string& fallback);
    static bool isConfigured();
    static std::string primaryUrl();
    static std::string fallbackUrl();
};
