// One recommendation card: what it promotes, its texts and pictures, its time window and show
// limits, and the reward paid once its app is installed. A plain record, copied by value.
#pragma once

#include <string>

struct CardInfo {
    static constexpr int kStatusEmpty = -1;

    std::string card_json;              // the card's JSON text (with the local paths of a chosen card)
    int id = 0;
    std::string pkg_name;
    int priority = 0;                   // lowest first
    std::string title;
    std::string sub_title;
    std::string button_left;
    std::string button_right;
    std::string button3;
    std::string icon_url;
    std::string image_url;
    std::string button_url;
    std::string jump_url;
    int jump_type = 0;                  // 1 host action 99, 2 a link
    int reward_type = 0;                // 2: notes once the app is installed after a click
    int reward_num = 0;
    int show_times = 0;
    int total_show_times = 0;
    int new_user_avoid_hours = 0;
    int min_playing_seconds = 0;
    std::string start_time;             // "%d-%d-%d %d:%d:%d", wall clock of UTC+8
    std::string end_time;
    int image_network_type = 0;         // 1: pictures only over Wi-Fi
    int interval_hours = 0;
    int show_seconds = 0;
    int button_bottom_distane = 0;
    std::string icon_local_path;
    std::string image_local_path;
    std::string button_local_path;
    int status = kStatusEmpty;

    // A JSON object gives the card with status 0 and every key present with its own JSON kind
    // (a key of the wrong kind is left at its start value); any other text the empty card.
    static CardInfo fromJson(const std::string& text);
};
