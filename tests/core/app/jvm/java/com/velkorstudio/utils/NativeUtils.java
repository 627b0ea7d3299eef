// A stand-in for the host's class: the host methods the natives reach, and the core's natives.
package com.velkorstudio.utils;

public final class NativeUtils {
    private static final StringBuilder s_log = new StringBuilder();

    // Host methods the core calls back while a native runs.
    public static void configerExitAds(String unitId) { s_log.append("configerExitAds(").append(unitId).append(")"); }
    public static void prepareExitAds() { s_log.append("prepareExitAds()"); }
    public static int doAction(int code) {
        s_log.append("doAction(").append(code).append(")");
        return code == 31 ? 1 : 0;
    }
    public static String takeLog() {
        String text = s_log.toString();
        s_log.setLength(0);
        return text;
    }

    // The core's natives, with the signatures the host declares.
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

    // Java code calling natives, as the host's activity does.
    public static void hostPressesBack() { nativeBroadcastSpecialKeyUp(4); }
    public static String hostAsksCard(int sectionType) { return "card:" + getCardInfo(sectionType); }
    public static String hostRewards(int n) {
        addTiles(n);
        return takeLog();
    }
}
