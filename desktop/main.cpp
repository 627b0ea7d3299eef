// Desktop entry point: runs the game headless for a few seconds of frames.
#include <cstdio>

int main() {
    std::printf("marivel: engine runtime only; nothing to show yet\n");
    return 0;
}
