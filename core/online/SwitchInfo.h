// The switches of the configuration's section "scene_id_5": the result offer's priorities and
// frequency, the gift icon's animation, and the packages whose installs are counted daily.
#pragma once

#include <string>
#include <vector>

struct SwitchInfo {
    std::vector<std::string> result_priority{"3", "2"};
    int cloud_key_gameproblem_homekey = 1;
    std::string cloud_install_statistics;       // package names joined by "|"
    int result_ad_frequency_num = 2;
    int result_frequency_num = 2;
    std::string start_time;
    std::string end_time;
    int cloud_main_animation = 1;
};
