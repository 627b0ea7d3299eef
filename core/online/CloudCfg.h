// Reads the host's cloud text of the timed event and hands it to the platform facade's parser.
#pragma once

class CloudCfg {
public:
    // Made on first use, never released; it keeps no state.
    static CloudCfg* getInstance();
    void updateCloudRestrictedPartyCfg();

private:
    CloudCfg() = default;
};
