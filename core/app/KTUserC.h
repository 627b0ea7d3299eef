// A user record of the social SDK, as the leaderboard cache keeps pointers to it.
#pragma once

#include <string>

struct KTUserC {
    std::string userId;
    std::string nickname;
    std::string headerUrl;
    std::string score;
    long long rank = 0;
};
