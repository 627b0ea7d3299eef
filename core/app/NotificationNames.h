// Every notification name of the program, posted on the engine's centre or on UniqueNotificationCenter.
#pragma once

// UniqueNotificationCenter: the newest observer only.
inline constexpr const char* kNotificationPressBackKey = "KNotificationPressBackKey";
inline constexpr const char* kNotificationStartGame = "KNotificationStartGame";

// The engine's NotificationCenter: every observer.
inline constexpr const char* kNotificationDidEnterBackground = "KNotificationDidEnterBackground";
inline constexpr const char* kNotificationDidEnterForeground = "KNotificationDidEnterForeground";
// Object: the host's integer itself in the object's place; never read it as an object.
inline constexpr const char* kNotificationCallGame = "kNotificationCallGame";
// Object: an engine Integer, the number of unread messages.
inline constexpr const char* kNotificationMessageUpdate = "kNotificationMessageUpdate";
// Object: an engine Integer, the new language index.
inline constexpr const char* kNotificationLanguageChanged = "kNotificationLanguageChanged";
inline constexpr const char* kNotificationAdChanged = "kNotificationAdChanged";
inline constexpr const char* kNotificationRequsetProducts = "kNotificationRequsetProducts";
inline constexpr const char* kNotificationInstallSuccess = "onInstallSuccessMsg";
// Object: an engine Dictionary with "section" = the section number as text.
inline constexpr const char* kNotificationRecommendImageDownloaded = "onRecommendImageDownloaded";
inline constexpr const char* kNotificationFlashLayerOut = "onFlashLayerOut";
inline constexpr const char* kNotificationEventRegisterSucceed = "event_register_succeed";
inline constexpr const char* kNotificationUpdateKtLeaderboard = "update_kt_leaderboard";
// Posted by the social SDK, which is not linked: nobody in the core posts these.
inline constexpr const char* kNotificationLoggedInSuccess = "LoggedInSuccess";
inline constexpr const char* kNotificationLeaderboardData = "LeaderboardData";
