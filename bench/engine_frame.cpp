// Cost of one headless frame: 300 nodes, 100 running actions, 20 scheduled selectors.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Builds a scene under the shared director, then times one stepFrame of a sixtieth of a second per
// iteration. buildScene resets the director first and returns its tallies, which become counters
// beside the timings. The benchmark library may call the function several times with different
// iteration counts, and each call starts from a rebuilt scene.
constexpr float kFrame = 1.f / 60.f;
constexpr double kBudgetSeconds = 1.0 / 60.0;
constexpr int kNodes = 300;
constexpr int kActions = 100;
constexpr int kSelectors = 20;

// A node with a little per-frame work, as a game layer's tick would have.
class TickingNode : public Node {
public:
    static TickingNode* create() {
        auto* n = new TickingNode;
        n->init();
        n->autorelease();
        return n;
    }
    void tick(float dt) { m_fTotal += dt; }

private:
    float m_fTotal = 0.f;
};

// What was built, reported beside the timings so a changed scene shows.
struct Built {
    int nodes = 0;
    int actions = 0;
    int selectors = 0;
};

// Ten columns of thirty nodes, so visits walk a tree rather than a flat list.
Built buildScene() {
    Director* d = Director::getInstance();
    d->reset();
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    Built built;
    int& actions = built.actions;
    int& selectors = built.selectors;
    for (int c = 0; c < 10; ++c) {
        Node* column = Node::create();
        column->setPosition(static_cast<float>(c) * 60.f, 0.f);
        scene->addChild(column);
        ++built.nodes;
        // The column itself takes one of its thirty places: 1 + 29 nodes, times ten columns, gives
        // 300. The scene is not counted.
        for (int r = 0; r < kNodes / 10 - 1; ++r) {
            TickingNode* n = TickingNode::create();
            n->setContentSize(Size(50.f, 50.f));
            n->setPosition(0.f, static_cast<float>(r) * 30.f);
            column->addChild(n, r % 3);
            ++built.nodes;
            // Rows 0, 3, ... 27 qualify, ten per column, so the limit of 100 is reached in the
            // last column.
            if (actions < kActions && (r % 3) == 0) {
                // One pass lasts 2 s; its moves cancel out and it ends at scale 1 and opacity 255,
                // so long runs do not drift. The nullptr ends the variadic list.
                n->runAction(RepeatForever::create(Sequence::create(
                    MoveBy::create(0.5f, Point(10.f, 5.f)), ScaleTo::create(0.25f, 1.2f),
                    FadeTo::create(0.25f, 128), MoveBy::create(0.5f, Point(-10.f, -5.f)),
                    ScaleTo::create(0.25f, 1.f), FadeTo::create(0.25f, 255), nullptr)));
                ++actions;
            }
            // Rows 1, 8, 15 and 22 qualify, so the first five columns use up the 20.
            if (selectors < kSelectors && (r % 7) == 1) {
                n->schedule(schedule_selector(TickingNode::tick));
                ++selectors;
            }
        }
    }
    // One untimed step keeps first-frame work out of the measurement.
    d->stepFrame(kFrame);
    return built;
}

}  // namespace

static void BM_EngineFrame(benchmark::State& state) {
    Built built = buildScene();
    Director* d = Director::getInstance();
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) d->stepFrame(kFrame);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    double perFrame = seconds / static_cast<double>(state.iterations());
    state.counters["nodes"] = built.nodes;
    state.counters["actions"] = built.actions;
    state.counters["selectors"] = built.selectors;
    state.counters["us_per_frame"] = perFrame * 1e6;
    // A frame of 500 us reports 3: 0.0005 / (1/60) * 100.
    state.counters["budget_share_%"] = perFrame / kBudgetSeconds * 100.0;
    d->reset();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
