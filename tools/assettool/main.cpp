// marivel_assets: makes every generated resource of the game under one resource root.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/assettool/AssetBuilder.h"

namespace {

void usage() {
    std::fprintf(stderr,
        "usage: marivel_assets --out DIR --node-modules DIR [--repository DIR] [--system-fonts DIR]\n"
        "       [--soundfont SF2]"
        " [--ffmpeg PATH] [--jobs N] [--recipe-source FILE]... [--depfile FILE] [--stamp FILE]\n"
        "       [--force]\n");
}

}  // namespace

// An option's value is the argument after it, so each value branch advances i past it. The exit
// status is 0 when the build succeeds, 1 when it fails and 2 when the command line is wrong.
int main(int argc, char** argv) {
    assettool::BuildSettings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A value option given last has nothing to consume, so it skips its own branch and reaches
        // the final else, which reports it.
        const bool hasValue = i + 1 < argc;
        if (arg == "--force") {
            settings.bForce = true;
        } else if (hasValue && arg == "--out") {
            settings.sOutRoot = argv[++i];
        } else if (hasValue && arg == "--node-modules") {
            settings.sNodeModules = argv[++i];
        } else if (hasValue && arg == "--repository") {
            settings.sRepository = argv[++i];
        } else if (hasValue && arg == "--system-fonts") {
            settings.sSystemFonts = argv[++i];
        } else if (hasValue && arg == "--soundfont") {
            settings.sSoundfont = argv[++i];
        } else if (hasValue && arg == "--ffmpeg") {
            settings.sFfmpeg = argv[++i];
        } else if (hasValue && arg == "--jobs") {
            // atoi turns text that is not a number into 0, so the builder can receive 0 here.
            settings.nJobs = std::atoi(argv[++i]);
        } else if (hasValue && arg == "--recipe-source") {
            // This option adds up over repeats, while a repeat of the other value options replaces
            // the earlier value.
            settings.recipeSources.push_back(argv[++i]);
        } else if (hasValue && arg == "--depfile") {
            settings.sDepfile = argv[++i];
        } else if (hasValue && arg == "--stamp") {
            settings.sStamp = argv[++i];
        } else {
            std::fprintf(stderr, "marivel_assets: unknown or incomplete option '%s'\n", arg.c_str());
            usage();
            return 2;
        }
    }
    // These two alone are required; the rest keep their BuildSettings defaults.
    if (settings.sOutRoot.empty() || settings.sNodeModules.empty()) {
        usage();
        return 2;
    }
    assettool::AssetBuilder builder(settings);
    return builder.build() ? 0 : 1;
}
