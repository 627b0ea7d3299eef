// The promotion icon in the middle of the home screen: the picture of the home section's best
// recommendation card, pulsing, that opens the promoted app.
#pragma once

#include "core/online/CardInfo.h"
#include "engine/scene/Node.h"

class HomeGiftNode : public engine::Node {
public:
    static constexpr int kInnerTag = 1;
    static constexpr int kReportSource = 1;

    // Null when no card of the home section can be shown (or its picture does not decode).
    static HomeGiftNode* create();
    ~HomeGiftNode() override;

    bool initData() { return createAndroidNode(); }
    bool createAndroidNode();
    // The other mobile platform's variant: this platform never shows it.
    bool createIosNode() { return false; }
    void androidCallback(engine::Ref* sender);
    void iosCallback(engine::Ref* sender) { (void)sender; }

    const CardInfo& getCard() const { return m_card; }

private:
    HomeGiftNode() = default;

    CardInfo m_card;
};
