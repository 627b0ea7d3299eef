// The desktop's stand-in for the phone's host: answers for host methods, read from a JSON file.
//
// The file (desktop/host.json) holds facts and a table of methods:
//   {"network": 3, "cloud": {"key": "text"}, "device": {"country": "us"},
//    "methods": {"com/example/Host": {"name(signature)": RULE}}}
// A RULE is one of:
//   - a constant: a number, text, bool, or "@path" naming a fact ("@network", "@device.country");
//     an object or array as a constant must sit under {"answer": ...} and is answered as JSON text;
//   - {"arg": N, "cases": {"text of argument N": constant}, "from": "table", "default": constant,
//      "defaultArg": M}: argument N (as text) picks a case, else a key of the top-level table
//     named by "from" (e.g. "cloud"), else the default, else argument M, else the neutral value;
//   - {} : a known method that answers the neutral value.
// Answers are converted to the signature's result kind (text "1" to int 1, 3 to text "3"...);
// one that does not convert answers neutral with a log line. Methods the file does not name are
// left to the bridge, which answers them neutral.
#pragma once

#include <string>

namespace engine {
class InProcessHostBridge;
}

namespace desktop {

class HostTable {
public:
    // Registers every method of the file on the bridge. A broken file registers nothing; a bad
    // rule or signature skips that method only. Each problem gets one log line. Returns how many
    // methods were registered, or -1 when the text is not a JSON object.
    static int loadText(const std::string& json, engine::InProcessHostBridge& bridge);
    // -1 also when the file cannot be read.
    static int loadFile(const std::string& path, engine::InProcessHostBridge& bridge);
    // A fact of the file as text ("device.locale"), or "" when it is missing or not text; the
    // runner answers the game's own device questions (its language) from these.
    static std::string factText(const std::string& json, const std::string& path);
};

}  // namespace desktop
