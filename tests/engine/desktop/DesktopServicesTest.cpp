// The desktop's outside services: the battle transport pointed at the local services, with the
// signature their content holds, or at nothing when offline.
#include <gtest/gtest.h>

#include <fstream>

#include "core/battle/JRPC.h"
#include "desktop/DesktopServices.h"
#include "support/BattleServerKit.h"
#include "support/TempFolder.h"

namespace {

TEST(DesktopServices, TheBattleTransportTakesTheLocalAddressAndTheContentsSignature) {
    TempFolder folder;
    const std::string sign = battletest::freshSignature();
    const std::string file = folder.path() + "/services.json";
    std::ofstream(file) << "{\"battle\":{\"sign\":\"" << sign << "\"}}";

    desktop::RunOptions options;
    {
        desktop::DesktopServices services;
        ASSERT_TRUE(services.start(options, file));
        EXPECT_EQ(JRPC::getServerUrl(), services.baseUrl());
        EXPECT_EQ(JRPC::getSignature(), sign);
    }
    options.offline = true;
    desktop::DesktopServices offline;
    ASSERT_TRUE(offline.start(options, file));
    EXPECT_EQ(JRPC::getServerUrl(), "");
    JRPC::setSignature("");
}

}  // namespace
