// The offer bar under a result: a rewarded-video bar or a recommendation card of the result
// section, chosen by the switch priorities and frequency so the two kinds alternate in runs.
#pragma once

#include <string>
#include <vector>

#include "core/online/CardInfo.h"
#include "core/online/SwitchInfo.h"
#include "engine/scene/Node.h"

namespace engine {
class LabelTTF;
}

class ResultItemNode : public engine::Node {
public:
    static constexpr int kTypeCard = 2;
    static constexpr int kTypeVideo = 3;
    static constexpr const char* kShowTypeKey = "result_ItemShow_type";
    static constexpr const char* kCardTimesKey = "result_ad_times";
    static constexpr const char* kVideoTimesKey = "result_video_times";
    static constexpr int kContainerTag = 1;
    static constexpr int kButtonTag = 2;

    // Always a node (autoreleased); empty when nothing can be shown.
    static ResultItemNode* create();
    ~ResultItemNode() override;

    void initData();
    bool isCanShowItem(int type);
    void startPolling(int type);
    bool showADItem();
    bool showVideoItem();
    bool getIsCanShowAD() const;
    bool getIsLoadVideo() const;
    void createVideoItem();
    void createQVNormalItem();
    void createQVRewardItem();
    void playVideo(engine::Ref* sender);
    void onClickCallBack(engine::Ref* sender);
    void reportneitui_app(int action) const;

    // 2 card, 3 video, 0 nothing.
    int getShownType() const { return m_nShownType; }
    const CardInfo& getCard() const { return m_card; }
    // Read the way atoi reads: 0 when the text does not begin with a number.
    static int typeOf(const std::string& entry);

private:
    ResultItemNode() = default;
    // The bar background shared by every kind; null when its picture is missing.
    engine::Node* makeBar(engine::SEL_MenuHandler handler);
    engine::LabelTTF* makeText(const std::string& text, const char* font, float size, float maxWidth) const;
    // The card's icon, left in the bar; null when the picture does not decode.
    engine::Node* addCardIcon(engine::Node* container, float& textX);
    void addArrow(engine::Node* container, float& arrowLeft);
    // The card bars' common start: the shown report, the bar, the icon and the arrow; null (and
    // no bar) when the icon's picture does not decode.
    engine::Node* startCardBar(float& textX, float& arrowLeft);

    CardInfo m_card;
    SwitchInfo m_switch;
    std::vector<std::string> m_priorities;
    int m_nFrequency = 2;
    int m_nShownType = 0;
};
