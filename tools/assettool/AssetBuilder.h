// Makes every row of the asset table under one resource root, skipping the work when the
// inputs and the tool's own sources are what the last run saw and every output is there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assettool/AssetTable.h"

namespace assettool {

struct BuildSettings {
    std::string sOutRoot;                   // the resource root, e.g. build/res
    std::string sNodeModules;
    std::string sRepository;
    std::string sSystemFonts = "/usr/share/fonts/truetype";
    std::string sSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    std::string sFfmpeg = "ffmpeg";
    std::vector<std::string> recipeSources; // the tool's sources: a change remakes everything
    std::string sDepfile;                   // optional: every input read, for the build system
    std::string sStamp;                     // optional: touched when the root is complete
    int nJobs = 8;
    bool bForce = false;
};

class AssetBuilder {
public:
    explicit AssetBuilder(BuildSettings settings);

    // True when every resource is in place; failures are reported on stderr.
    bool build();

private:
    std::string inputPath(const AssetRow& row) const;
    std::vector<std::string> inputs() const;
    std::vector<std::string> outputs() const;
    bool computeKey(uint64_t& key) const;
    bool makeRow(const AssetRow& row);
    bool makeSound(const AssetRow& row, size_t index);
    bool makeSounds();
    void removeStaleOutputs(const std::vector<std::string>& current) const;
    bool finish(uint64_t key, const std::vector<std::string>& current) const;
    bool writeDepfileAndStamp() const;

    BuildSettings m_settings;
    std::string m_sWorkFolder;
};

}  // namespace assettool
