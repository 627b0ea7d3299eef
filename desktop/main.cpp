// `marivel`: the game in a window, or `marivel --headless` for a scripted run with screenshots.
#include "desktop/DesktopRunner.h"

int main(int argc, char** argv) { return desktop::DesktopRunner::main(argc, argv); }
