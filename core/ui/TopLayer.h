// Adding a page over whatever the running scene shows: the settings menu and the home screen sit
// at z order 9, so a page given a lower z order would open hidden under them.
#pragma once

namespace engine {
class Node;
}

// Adds the node to the running scene at the z order asked for, raised to the highest z order
// already there (arriving last, it is drawn above). False without a running scene.
bool addOverRunningScene(engine::Node* node, int zOrder);
