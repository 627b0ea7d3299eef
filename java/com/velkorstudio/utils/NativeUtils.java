// The host class of the plain-Java host: every static method the core calls on the phone's host,
// each answering from the host's settings file and logging the call, and the natives the core
// exports for the host to call.
package com.velkorstudio.utils;

import org.marivel.host.HostSettings;

public final class NativeUtils {
    private static final String CLASS = "com/velkorstudio/utils/NativeUtils";

    private NativeUtils() {}

    private static int i(String method, String signature, Object... args) {
        return (Integer) HostSettings.call(CLASS, method, signature, args);
    }

    private static boolean z(String method, String signature, Object... args) {
        return (Boolean) HostSettings.call(CLASS, method, signature, args);
    }

    private static String s(String method, String signature, Object... args) {
        return (String) HostSettings.call(CLASS, method, signature, args);
    }

    private static void v(String method, String signature, Object... args) { HostSettings.call(CLASS, method, signature, args); }

    // ---- host methods the core calls ----
    public static String getCloudStringValue(int which, String key, String fallback) {
        return s("getCloudStringValue", "(ILjava/lang/String;Ljava/lang/String;)Ljava/lang/String;", which, key, fallback);
    }
    public static int getCloudIntValue(int which, String key, String fallback) {
        return i("getCloudIntValue", "(ILjava/lang/String;Ljava/lang/String;)I", which, key, fallback);
    }
    public static boolean isSignedIn() { return z("isSignedIn", "()Z"); }
    public static void gameServicesSignIn(boolean userAsked) { v("gameServicesSignIn", "(Z)V", userAsked); }
    public static void gameServicesSignOut() { v("gameServicesSignOut", "()V"); }
    public static void submitScore(String leaderboard, long score) { v("submitScore", "(Ljava/lang/String;J)V", leaderboard, score); }
    public static void unlockAchievement(String id) { v("unlockAchievement", "(Ljava/lang/String;)V", id); }
    public static void incrementAchievement(String id, int steps) { v("incrementAchievement", "(Ljava/lang/String;I)V", id, steps); }
    public static void showAchievements() { v("showAchievements", "()V"); }
    public static void showLeaderboards() { v("showLeaderboards", "()V"); }
    public static void showLeaderboard(String id) { v("showLeaderboard", "(Ljava/lang/String;)V", id); }
    public static boolean checkInstalled(String packageName) { return z("checkInstalled", "(Ljava/lang/String;)Z", packageName); }
    public static void checkUpdate() { v("checkUpdate", "()V"); }
    public static void configerAds(int adType, String id, int a, String id2, int b) {
        v("configerAds", "(ILjava/lang/String;ILjava/lang/String;I)V", adType, id, a, id2, b);
    }
    public static void prepareAd(int adType, boolean flag, int position) { v("prepareAd", "(IZI)V", adType, flag, position); }
    public static void showBannerAd(int adType, boolean show, int position) { v("showBannerAd", "(IZI)V", adType, show, position); }
    public static void showFullScreenAd(int adType, boolean flag, int position) {
        v("showFullScreenAd", "(IZI)V", adType, flag, position);
    }
    public static void prepareQVPicksAd() { v("prepareQVPicksAd", "()V"); }
    public static void showQVPicksAd(boolean show) { v("showQVPicksAd", "(Z)V", show); }
    public static void configerExitAds(String unitId) { v("configerExitAds", "(Ljava/lang/String;)V", unitId); }
    public static void prepareExitAds() { v("prepareExitAds", "()V"); }
    public static void showExitAds(boolean show) { v("showExitAds", "(Z)V", show); }
    public static boolean socialShare(int type, String title, String text) {
        return z("socialShare", "(ILjava/lang/String;Ljava/lang/String;)Z", type, title, text);
    }
    public static boolean openUrl(String url) { return z("openUrl", "(Ljava/lang/String;)Z", url); }
    public static void registerPush(boolean on, String channel) { v("registerPush", "(ZLjava/lang/String;)V", on, channel); }
    public static boolean isOverAndroid5() { return z("isOverAndroid5", "()Z"); }
    public static int doAction(int code) { return i("doAction", "(I)I", code); }
    public static int getGameStartCount() { return i("getGameStartCount", "()I"); }
    public static String doAction2(int code) { return s("doAction2", "(I)Ljava/lang/String;", code); }
    public static void reportOrShowEnd(int channel, String text) { v("reportOrShowEnd", "(ILjava/lang/String;)V", channel, text); }
    public static String doAction3(int code, String text) { return s("doAction3", "(ILjava/lang/String;)Ljava/lang/String;", code, text); }
    public static String getActiveString(int which, String key) {
        return s("getActiveString", "(ILjava/lang/String;)Ljava/lang/String;", which, key);
    }
    public static String getActiveResPath(int which, String name) {
        return s("getActiveResPath", "(ILjava/lang/String;)Ljava/lang/String;", which, name);
    }
    public static String cppUTF8ToUnicode(String text) {
        return s("cppUTF8ToUnicode", "(Ljava/lang/String;)Ljava/lang/String;", text);
    }
    public static String getCloudCfgString(String key) { return s("getCloudCfgString", "(Ljava/lang/String;)Ljava/lang/String;", key); }
    public static boolean isCnLanguage() { return z("isCnLanguage", "()Z"); }

    // ---- the core's natives, under the names and signatures it exports ----
    public static native void nativeBroadcastSpecialKeyUp(int key);
    public static native void nativeOnAdsResult(int adType, boolean success, int position);
    public static native void nativeReportGameSerivesResult(boolean signedIn);
    public static native void nativeReportSignatureResult(String text);
    public static native void nativeProcessAdConfigSetting();
    public static native void nativePushMessageReceived(int type, String message);
    public static native void addTiles(int n);
    public static native void goHomeLayer();
    public static native void againToPlay();
    public static native void gotoSongManager();
    public static native void gotoThemeManager();
    public static native void callGame(int which);
    public static native void addCardAward();
    public static native String getCardInfo(int sectionType);
    public static native void setCardShow(int value);
    public static native void setCardClick(String cardJson);
    public static native String getSwitchInfo();
    public static native boolean isMainShow();
}
