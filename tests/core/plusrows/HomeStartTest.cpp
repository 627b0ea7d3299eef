// The home screen's Arcade+ list starts each special-row board: a row of the list is the board
// of its sub-mode, built through the one board factory.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "HomeFixture.h"
#include "core/game/GameBilayer.h"
#include "core/game/GameBomb.h"
#include "core/game/GameChange.h"
#include "core/game/GameMist.h"

using namespace hometest;

namespace {

constexpr int kArcadePlusTile = 5;

struct Row {
    int sub;
    const std::type_info* type;
};

class ArcadePlusList : public HomeFixture, public ::testing::WithParamInterface<Row> {};

}  // namespace

TEST_P(ArcadePlusList, ARowStartsItsBoard) {
    const Row row = GetParam();
    ASSERT_NE(launch(), nullptr);
    seconds(2.f);
    HomeLayer* h = home();
    ASSERT_NE(h, nullptr);
    h->showSubItems(kArcadePlusTile, row.sub);
    seconds(1.2f);
    GameSubList* list = h->getSubList(kArcadePlusTile);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getMode(), kGameModeArcadePlus);
    engine::TableViewCell* cell = list->cellAtIndex(static_cast<unsigned int>(row.sub));
    ASSERT_NE(cell, nullptr) << "the list shows the row of the sub-mode asked for";
    h->game(cell);
    frames(2);
    GameLayer* b = board();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(typeid(*b), *row.type);
    EXPECT_EQ(b->getSubMode(), row.sub);
    EXPECT_EQ(scene()->getTag(), kGameModeArcadePlus);
    ASSERT_NE(b->getTouchableTile(0), nullptr) << "reloaded and ready";
}

INSTANTIATE_TEST_SUITE_P(SpecialRows, ArcadePlusList,
                         ::testing::Values(Row{0, &typeid(GameBomb)}, Row{3, &typeid(GameDouble)},
                                           Row{4, &typeid(GameBilayer)}, Row{5, &typeid(GameMist)},
                                           Row{11, &typeid(GameChange)}),
                         // Named by the sub-mode: the row's padding bytes would make the printed
                         // name differ between listing the tests and running them.
                         [](const ::testing::TestParamInfo<Row>& info) { return "sub" + std::to_string(info.param.sub); });
