// The battle transport's reading of whatever the battle server answers: the verdict and notice
// for each command, and the encoding and log form of any content in the address.
#include <string>

#include "FuzzWorld.h"
#include "core/battle/JRPC.h"
#include "core/battle/JRPCLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int kCommands[] = {kBattleCmdRegister, kBattleCmdCheckRegister, kBattleCmdBeginChallenge,
                                    kBattleCmdSyncRoom, kBattleCmdSyncTime};
    FuzzInput in(data, size);
    const int command = kCommands[in.byte() % 5];
    const std::string body = in.rest();

    const JRPCLoader::Verdict verdict = JRPCLoader::classify(command, body);
    // Only a refusal brings a notice, and a refusal never succeeds.
    if (verdict.nPrompt != 0 && verdict.bSuccess) __builtin_trap();
    if (command == kBattleCmdCheckRegister && verdict.nPrompt != 0) __builtin_trap();

    const std::string encoded = JRPC::UrlEncode(body);
    if (encoded.size() < body.size()) __builtin_trap();
    for (char c : encoded) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '%';
        if (!plain) __builtin_trap();
    }
    // A signature of 32 hexadecimal digits made from the input never reaches the log line (unless
    // the content itself spells it).
    static const char kHex[] = "0123456789abcdef";
    std::string signature;
    for (size_t i = 0; i < 16; ++i) {
        const auto b = static_cast<unsigned char>(i < body.size() ? body[i] : i);
        signature += kHex[b >> 4];
        signature += kHex[b & 15];
    }
    for (const char* end : {"qxbattle/operation?", "channel.php?"}) {
        const bool channel = end[0] == 'c';
        const std::string url = std::string("http://127.0.0.1/") + end + "user=0&key=" + std::to_string(command) +
                                "&sver=2&content=" + encoded + (channel ? "&sign=" : "&checkout=") + signature + "123";
        const std::string logged = JRPCLoader::loggable(command, url);
        if (logged.size() < 10 || logged.compare(logged.size() - 10, 10, "<redacted>") != 0) __builtin_trap();
        if (encoded.find(signature) == std::string::npos && logged.find(signature) != std::string::npos) __builtin_trap();
    }
    FuzzWorld::endInput();
    return 0;
}
