// The outlined label: the outline's pixels around the letters, redrawing on a new text or size,
// the label taken from where it was made, and the plain label where no texture can be made.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/battle/StrokeLabel.h"
#include "core/home/HomeFixture.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

using namespace hometest;

namespace {

// Between stands for pixels that fit none of the other three; runsOfRow drops them, so it does not
// turn up in a run.
enum class Shade { Clear, Outline, Text, Between };

// A run of pixels along one row: clear, outline (dark and opaque), text (light and opaque), or
// the smooth edge between two of them.
Shade shadeOf(const engine::Color4B& c) {
    // Alpha is tested first because the colour of a nearly transparent pixel means nothing here.
    // Black at alpha 30 is Clear, at 255 Outline, and at 120 it falls through to Between.
    if (c.a < 40) return Shade::Clear;
    if (c.a > 200 && c.r < 60 && c.g < 60 && c.b < 60) return Shade::Outline;
    if (c.a > 200 && c.r > 200 && c.g > 200 && c.b > 200) return Shade::Text;
    return Shade::Between;
}

struct ShadeRun {
    Shade shade;
    int length;
};

std::vector<ShadeRun> runsOfRow(const engine::Image& image, int y) {
    std::vector<ShadeRun> runs;
    for (int x = 0; x < image.getWidth(); ++x) {
        const Shade shade = shadeOf(image.getPixel(x, y));
        // An edge pixel neither ends nor lengthens a run: Outline, Between, Outline gives one
        // Outline run of length 2. Without this skip the smooth edges would add runs of their own
        // and the count of five expected for the "I" would not hold.
        if (shade == Shade::Between) continue;
        if (runs.empty() || runs.back().shade != shade) {
            runs.push_back({shade, 1});
        } else {
            ++runs.back().length;
        }
    }
    return runs;
}

class StrokeLabelTest : public HomeFixture {
protected:
    static engine::LabelTTF* label(const std::string& text, float size = 40.f) {
        return engine::LabelTTF::create(text, "SourceSansPro-Bold.ttf", size);
    }

    // The node as drawn on a clear texture of its own size (rows top to bottom).
    static std::unique_ptr<engine::Image> drawn(engine::Node* node) {
        // The position is the middle of the texture, which suits nodes anchored at their centre,
        // as the stroke label is. The node is moved for good, and null comes back where the
        // texture can't be made, so callers assert on the result first.
        const engine::Size size = node->getContentSize();
        engine::RenderTexture* target = engine::RenderTexture::create(size.width, size.height);
        if (!target) return nullptr;
        node->setPosition(engine::Point(size.width / 2.f, size.height / 2.f));
        target->beginWithClear(0.f, 0.f, 0.f, 0.f);
        node->visit();
        target->end();
        return target->newImage();
    }
};

TEST_F(StrokeLabelTest, TheLettersAreRingedByTheOutlineOfTheStrokeSize) {
    engine::LabelTTF* text = label("I");
    // Measured before the label is handed over, so that the expected size comes from the bare text
    // and not from anything the stroke label does to it.
    const engine::Size textSize = text->getContentSize();
    StrokeLabel* stroked = StrokeLabel::create(text, engine::Color3B::WHITE, engine::Color3B(0, 0, 0), 4.f);
    ASSERT_NE(stroked, nullptr);
    ASSERT_NE(stroked->getSprite(), nullptr) << "drawn into a texture";
    EXPECT_EQ(stroked->getChildrenCount(), 1u);
    // A stroke of 4 on both sides adds 8, and the sum is rounded up to whole pixels: a text 11.3
    // wide would give 19.3 and so 20.
    EXPECT_FLOAT_EQ(stroked->getContentSize().width, std::ceil(textSize.width + 8.f));
    EXPECT_FLOAT_EQ(stroked->getContentSize().height, std::ceil(textSize.height + 8.f));
    EXPECT_EQ(stroked->getAnchorPoint(), engine::Point(0.5f, 0.5f));

    std::unique_ptr<engine::Image> image = drawn(stroked);
    ASSERT_NE(image, nullptr);
    // Across the middle of the bar of the "I": clear, outline, white letter, outline, clear.
    const std::vector<ShadeRun> runs = runsOfRow(*image, image->getHeight() / 2);
    // A fatal check, since the loop below uses the run index on kExpected, which has five entries.
    ASSERT_EQ(runs.size(), 5u);
    const Shade kExpected[] = {Shade::Clear, Shade::Outline, Shade::Text, Shade::Outline, Shade::Clear};
    for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].shade, kExpected[i]) << "run " << i;
    // The run may be shorter than the stroke of 4 because the smoothed pixels at its two edges are
    // not counted; 2 to 5 leaves room for that.
    EXPECT_GE(runs[1].length, 2) << "the outline is about the stroke size wide";
    EXPECT_LE(runs[1].length, 5);
    EXPECT_GE(runs[3].length, 2);
    EXPECT_LE(runs[3].length, 5);
}

TEST_F(StrokeLabelTest, TheTextureShowsTheLettersUpright) {
    StrokeLabel* stroked = StrokeLabel::create(label("L", 60.f), engine::Color3B::WHITE, engine::Color3B(0, 0, 0), 2.f);
    ASSERT_NE(stroked, nullptr);
    std::unique_ptr<engine::Image> image = drawn(stroked);
    ASSERT_NE(image, nullptr);
    // The widest row of white is the L's foot, below the middle of the rows that carry white.
    int first = -1, last = -1, widest = -1, widestCount = 0;
    for (int y = 0; y < image->getHeight(); ++y) {
        int count = 0;
        for (int x = 0; x < image->getWidth(); ++x) count += shadeOf(image->getPixel(x, y)) == Shade::Text ? 1 : 0;
        // Rows without letter pixels are left out, so the empty margin and the outline do not
        // shift the middle that the foot is compared with.
        if (count == 0) continue;
        if (first < 0) first = y;
        last = y;
        // The strict comparison keeps the topmost of equally wide rows. If white runs from row 10
        // to 50, the middle is 30: a foot starting at 45 passes, while a flipped L would have its
        // widest row near 10 and fail.
        if (count > widestCount) {
            widestCount = count;
            widest = y;
        }
    }
    ASSERT_GE(first, 0);
    EXPECT_GT(widest, (first + last) / 2) << "rows run top to bottom: the foot is at the bottom";
}

TEST_F(StrokeLabelTest, ANewTextOrColourOrSizeIsDrawnAgain) {
    StrokeLabel* stroked = StrokeLabel::create(label("1"), engine::Color3B::WHITE, engine::Color3B(0, 0, 0), 1.f);
    ASSERT_NE(stroked, nullptr);
    const float narrow = stroked->getContentSize().width;
    // Kept for its address alone. The redraw takes this sprite off the node, so it must not be
    // used as a sprite afterwards.
    engine::Sprite* first = stroked->getSprite();

    stroked->setLabel("1234");
    EXPECT_EQ(stroked->getString(), "1234");
    EXPECT_NE(stroked->getSprite(), first);
    EXPECT_EQ(stroked->getChildrenCount(), 1u) << "the old drawing is gone";
    EXPECT_GT(stroked->getContentSize().width, narrow);

    const float withThinStroke = stroked->getContentSize().width;
    // The setter stores the size without drawing. The setLabel that follows passes the same "1234"
    // and must still redraw, or the width would not grow to the label's own plus 10, twice the new
    // stroke of 5.
    stroked->setStrokeSize(5.f);
    EXPECT_FLOAT_EQ(stroked->getContentSize().width, withThinStroke) << "the size waits for the next draw";
    stroked->setLabel(engine::Color3B(252, 62, 57), "1234");
    EXPECT_FLOAT_EQ(stroked->getContentSize().width,
                    std::ceil(stroked->getLabel()->getContentSize().width + 10.f));
    EXPECT_EQ(stroked->getTextColor(), engine::Color3B(252, 62, 57));
    std::unique_ptr<engine::Image> image = drawn(stroked);
    ASSERT_NE(image, nullptr);
    bool red = false;
    for (int x = 0; x < image->getWidth() && !red; ++x) {
        const engine::Color4B c = image->getPixel(x, image->getHeight() / 2);
        // One pixel of the middle row is enough. The new colour (252, 62, 57) passes the three
        // bounds, while white fails on green and blue and the black outline fails on red.
        red = c.a > 200 && c.r > 200 && c.g < 100 && c.b < 100;
    }
    EXPECT_TRUE(red) << "the letters take the new colour";
}

TEST_F(StrokeLabelTest, ALabelMadeElsewhereIsTakenFromItsParentAndKept) {
    engine::Node* holder = engine::Node::create();
    engine::LabelTTF* text = label("7");
    holder->addChild(text);
    StrokeLabel* stroked = StrokeLabel::create(text, engine::Color3B::WHITE, engine::Color3B(0, 0, 0), 1.f);
    ASSERT_NE(stroked, nullptr);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_EQ(text->getParent(), nullptr) << "drawn into the texture, not shown itself";
    // The stroke label has no parent here, so this reference is what keeps it alive through the
    // drain. The drain also drops the pool's hold on the text, which leaves the count of 1 checked
    // below.
    stroked->retain();
    engine::PoolManager::drain();
    EXPECT_EQ(stroked->getLabel(), text);
    EXPECT_EQ(text->getReferenceCount(), 1u) << "held by the stroke label alone, past the pool";
    // Gives back the reference taken above, after the last use of text: with the stroke label
    // gone, nothing would hold the text either.
    stroked->release();
    // Without a label there is nothing to draw, and create answers null instead of an empty node.
    EXPECT_EQ(StrokeLabel::create(nullptr, engine::Color3B::WHITE, engine::Color3B(0, 0, 0), 1.f), nullptr);
}

TEST_F(StrokeLabelTest, ATextTooWideForATextureShowsThePlainLabel) {
    // Far wider than the largest texture the engine makes.
    engine::LabelTTF* text = label(std::string(300, 'W'), 40.f);
    // Checks the test's own premise: 300 letters must average more than 13.65 in width to pass
    // 4096. With a narrower font the text might fit a texture, and the checks below would fail for
    // the wrong reason.
    ASSERT_GT(text->getContentSize().width, 4096.f);
    StrokeLabel* stroked = StrokeLabel::create(text, engine::Color3B(255, 255, 0), engine::Color3B(0, 0, 0), 1.f);
    ASSERT_NE(stroked, nullptr);
    // A null sprite is how a caller tells the plain label from the outlined one.
    EXPECT_EQ(stroked->getSprite(), nullptr);
    ASSERT_EQ(stroked->getChildrenCount(), 1u);
    EXPECT_EQ(stroked->getChildren().front(), text) << "the label itself is the only child";
    EXPECT_EQ(text->getColor(), engine::Color3B(255, 255, 0)) << "in the text colour";
    // The plain label has no outline, so the node takes the label's size with no stroke margin
    // added.
    EXPECT_EQ(stroked->getContentSize(), text->getContentSize());

    // A shorter text draws into a texture again, and the label leaves the node.
    stroked->setLabel("12");
    ASSERT_NE(stroked->getSprite(), nullptr);
    EXPECT_EQ(stroked->getChildrenCount(), 1u);
    EXPECT_EQ(text->getParent(), nullptr);
}

}  // namespace
