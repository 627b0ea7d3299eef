// SpriteFontLabel on the generated score font: glyph sprites, layout, colour and batching.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "UiFixture.h"
#include "core/ui/SpriteFontLabel.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// The score font's "0": 33 x 49 at (63, 71) in the page, x offset 3, y offset 26, advance 38;
// the line is 103 high.
constexpr float kAdvance = 38.f;
constexpr float kLine = 103.f;
const Rect kZeroPicture(63.f, 71.f, 33.f, 49.f);
// The font measures the y offset down from the top of the line, while node positions go up from
// the bottom: 103 - 26 - 24.5 = 52.5.
constexpr float kZeroCentreY = kLine - 26.f - 49.f / 2.f;

class FontLabels : public UiFixture {
protected:
    static int visibleGlyphs(const SpriteFontLabel* label) {
        int n = 0;
        // Counts visible children only, because a shorter text hides its spare glyphs and leaves
        // them attached.
        for (Node* child : label->getChildren()) n += child->isVisible();
        return n;
    }
    static Sprite* glyph(const SpriteFontLabel* label, int tag) {
        // The tag is the character's index in the laid-out text, where spaces, line breaks and
        // skipped characters use up an index too. The result is null if no sprite has that tag.
        return dynamic_cast<Sprite*>(label->getChildByTag(tag));
    }
    // Holds for a "0" on a line that starts at x 0 and whose earlier characters all advance by 38:
    // column 0 gives 19.5, column 1 gives 57.5.
    static float zeroCentreX(int column) { return kAdvance * static_cast<float>(column) + 3.f + 33.f / 2.f; }
};

}  // namespace

TEST_F(FontLabels, OneGlyphSpritePerCharacterPlacedByTheFont) {
    SpriteFontLabel* label = SpriteFontLabel::create("00000000", "score_font.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(label->getString(), "00000000");
    EXPECT_EQ(label->getContentSize(), Size(8.f * kAdvance, kLine));
    ASSERT_EQ(visibleGlyphs(label), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        Sprite* g = glyph(label, i);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->getZOrder(), i);
        EXPECT_EQ(g->getTexture(), label->getTexture());
        EXPECT_EQ(g->getTextureRect(), kZeroPicture);
        EXPECT_FLOAT_EQ(g->getPositionX(), zeroCentreX(i));
        EXPECT_FLOAT_EQ(g->getPositionY(), kZeroCentreY);
    }

    // A shorter text reuses glyphs and hides the rest.
    label->setString("11");
    // All eight sprites of the first text are still children; only two of them are shown.
    EXPECT_EQ(label->getChildrenCount(), 8u);
    EXPECT_EQ(visibleGlyphs(label), 2);
    EXPECT_EQ(label->getContentSize().width, 2.f * kAdvance);

    // Characters the font lacks are skipped without a gap.
    label->setString("0\xE4\xB8\xAD" "0");
    EXPECT_EQ(visibleGlyphs(label), 2);
    EXPECT_FLOAT_EQ(glyph(label, 2)->getPositionX(), zeroCentreX(1));
    EXPECT_EQ(label->getContentSize().width, 2.f * kAdvance);

    // The offset moves every glyph's picture rectangle.
    SpriteFontLabel* shifted =
        SpriteFontLabel::create("0", "score_font.fnt", -1.f, TextHAlignment::Left, Point(1.f, 2.f));
    EXPECT_EQ(glyph(shifted, 0)->getTextureRect(), Rect(64.f, 73.f, 33.f, 49.f));
}

TEST_F(FontLabels, WrapsAtSpacesOrAnywhereAndAlignsLines) {
    SpriteFontLabel* label = SpriteFontLabel::create("000 000", "score_font.fnt", 200.f);
    ASSERT_NE(label, nullptr);
    // Seven characters of 38 need 266, more than 200, so the text breaks at the space into two
    // lines of three zeros.
    EXPECT_EQ(label->getContentSize().height, 2.f * kLine);
    // The space keeps tag 3, so tag 4 is the first zero of the second line. Lines are stacked from
    // the bottom up, so it is the first line that sits one line height higher.
    EXPECT_FLOAT_EQ(glyph(label, 4)->getPositionX(), zeroCentreX(0));
    EXPECT_FLOAT_EQ(glyph(label, 4)->getPositionY(), kZeroCentreY);
    EXPECT_FLOAT_EQ(glyph(label, 0)->getPositionY(), kLine + kZeroCentreY);

    // Without spaces the words break where the width ends: five glyphs fit in 200.
    label->setString("00000000");
    label->setLineBreakWithoutSpace(true);
    EXPECT_EQ(label->getContentSize().height, 2.f * kLine);
    // Five zeros take 190 and a sixth would need 228. The break put in after them uses index 5, so
    // the sixth zero has tag 6; getString() still returns the text without that break.
    EXPECT_FLOAT_EQ(glyph(label, 6)->getPositionX(), zeroCentreX(0));
    EXPECT_EQ(label->getString(), "00000000");
    // The width is in the parent's points: at scale 2 only two glyphs fit a line.
    label->setScale(2.f);
    // 200 / 2 leaves 100 per line in the label's own points. Two zeros take 76 and three would
    // take 114, so eight zeros make four lines; the height itself is unscaled.
    EXPECT_EQ(label->getContentSize().height, 4.f * kLine);

    SpriteFontLabel* right = SpriteFontLabel::create("0\n000", "score_font.fnt", -1.f, TextHAlignment::Right);
    // The line of three sets the width, so the lone zero is pushed to the third column. The line
    // break has tag 1, which makes tag 2 the first zero of the lower line.
    EXPECT_FLOAT_EQ(glyph(right, 0)->getPositionX(), zeroCentreX(2));
    EXPECT_FLOAT_EQ(glyph(right, 2)->getPositionX(), zeroCentreX(0));
}

TEST_F(FontLabels, ColourAndOpacityReachEveryGlyph) {
    SpriteFontLabel* label = SpriteFontLabel::create("000", "score_font.fnt");
    label->setColor(Color3B(252, 62, 57));
    label->setOpacity(64);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(glyph(label, i)->getDisplayedColor(), Color3B(252, 62, 57));
        EXPECT_EQ(glyph(label, i)->getDisplayedOpacity(), 64);
    }
    // Glyphs made later take the label's colour too.
    label->setString("00000");
    // Tag 4 had no sprite while the colour was being set, so it can only have taken the colour and
    // opacity from the label when it was made.
    EXPECT_EQ(glyph(label, 4)->getDisplayedColor(), Color3B(252, 62, 57));
    EXPECT_EQ(glyph(label, 4)->getDisplayedOpacity(), 64);

    // The label says it does not cascade, yet a fading, tinted parent still reaches its glyphs.
    const Node* asNode = label;
    EXPECT_FALSE(asNode->isCascadeColorEnabled());
    EXPECT_FALSE(asNode->isCascadeOpacityEnabled());
    Node* parent = Node::create();
    parent->setCascadeColorEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    parent->addChild(label);
    parent->setOpacity(128);
    parent->setColor(Color3B(0, 255, 255));
    // The label's 64 is scaled by the parent's 128 to 32, and each colour channel is multiplied
    // the same way: red 252 * 0 / 255 is 0, while green and blue meet 255 and keep 62 and 57.
    EXPECT_EQ(glyph(label, 4)->getDisplayedOpacity(), 64 * 128 / 255);
    EXPECT_EQ(glyph(label, 4)->getDisplayedColor(), Color3B(0, 62, 57));
}

TEST_F(FontLabels, AFontThatCannotBeLoadedGivesNoLabel) {
    ScopedLogCapture logs;
    EXPECT_EQ(SpriteFontLabel::create("0", "no_such_font.fnt"), nullptr);
    EXPECT_EQ(SpriteFontLabel::create("0", nullptr), nullptr);
    SpriteFontLabel* empty = SpriteFontLabel::create();
    ASSERT_NE(empty, nullptr);
    // A label without a font accepts text and returns it, but makes no sprites for it.
    empty->setString("123");
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    EXPECT_EQ(empty->getString(), "123");
}

TEST_F(FontLabels, ScoreAndShadowInTheBoardsBatchDrawInOneCall) {
    SpriteBatchNode* batch = SpriteBatchNode::create("score_font.png", 32);
    ASSERT_NE(batch, nullptr);
    m_pScene->addChild(batch, 1);
    SpriteFontLabel* score = SpriteFontLabel::create("00000000", "score_font.fnt");
    SpriteFontLabel* shadow = SpriteFontLabel::create("00000000", "score_font.fnt");
    // Sprites inside a batch must use the batch's texture, so the test stops here if the label
    // loaded a page of its own.
    ASSERT_EQ(score->getTexture(), batch->getTexture());
    score->setAnchorPoint(Point(0.5f, 1.f));
    score->setPosition(128.f, 256.f);
    shadow->setAnchorPoint(Point(0.5f, 1.f));
    shadow->setPosition(130.5f, 251.f);
    shadow->setColor(Color3B::BLACK);
    shadow->setOpacity(64);
    // Added before the score at the same z order, so the shadow is drawn underneath it.
    batch->addChild(shadow);
    batch->addChild(score);
    EXPECT_EQ(score->getBatchNode(), batch);
    EXPECT_EQ(glyph(score, 0)->getBatchNode(), batch);

    m_pRenderer->beginFrame();
    m_pScene->visit();
    m_pRenderer->flush();
    EXPECT_EQ(m_pRenderer->getStats().drawCalls, 1u);
    // Two labels of eight glyphs make 16 quads with four vertices each, 64 in all.
    EXPECT_EQ(m_pRenderer->getStats().vertices, 4u * 16u);

    // A new score moves with the label inside the batch.
    Point before = glyph(score, 0)->getWorldTransform().apply(Point::ZERO);
    score->setPosition(140.f, 256.f);
    score->setString("12345678");
    m_pRenderer->beginFrame();
    m_pScene->visit();
    m_pRenderer->flush();
    Point after = glyph(score, 0)->getWorldTransform().apply(Point::ZERO);
    EXPECT_FLOAT_EQ(after.x - before.x, 12.f + (5.f - 3.f));   // the label moved; "1" starts 2 further in
    EXPECT_EQ(m_pRenderer->getStats().drawCalls, 1u);
}

TEST_F(FontLabels, ChangingTheFontRemakesTheGlyphsOnTheNewPage) {
    // A second font: the score font under another name, in a folder of the test's own.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("marivel-uiwidgets-font-" + std::to_string(::getpid()));
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    std::filesystem::create_directories(dir);
    std::string fnt;
    ASSERT_TRUE(FileUtils::getInstance()->getContents(std::string(MARIVEL_RES_DIR) + "/res/fonts/score_font.fnt", fnt));
    size_t at = fnt.find("file=\"score_font.png\"");
    ASSERT_NE(at, std::string::npos);
    // 21 is the length of the searched text, with file= and both quotes. The page gets a new name
    // along with the font, so the font points to the copied picture.
    fnt.replace(at, 21, "file=\"other_font.png\"");
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(fnt, (dir / "other_font.fnt").string()));
    std::filesystem::copy_file(std::string(MARIVEL_RES_DIR) + "/res/fonts/score_font.png", dir / "other_font.png",
                               std::filesystem::copy_options::overwrite_existing);

    SpriteFontLabel* label = SpriteFontLabel::create("000", "score_font.fnt");
    Texture2D* oldPage = label->getTexture();
    label->setFntFile((dir / "other_font.fnt").string());
    EXPECT_EQ(label->getFntFile(), (dir / "other_font.fnt").string());
    EXPECT_NE(label->getTexture(), oldPage);
    ASSERT_EQ(visibleGlyphs(label), 3);
    // Tag 2 must show the new page, not the old picture under a new font. The metrics are the same
    // in both fonts, so the expected column position does not change.
    EXPECT_EQ(glyph(label, 2)->getTexture(), label->getTexture());
    EXPECT_FLOAT_EQ(glyph(label, 2)->getPositionX(), zeroCentreX(2));

    {
        ScopedLogCapture logs;
        // A failed change must leave the label as it was: same font name and the same three
        // visible glyphs.
        label->setFntFile("no_such_font.fnt");
    }
    EXPECT_EQ(label->getFntFile(), (dir / "other_font.fnt").string());
    EXPECT_EQ(visibleGlyphs(label), 3);
    std::error_code ignored;
    // With an error code passed in, remove_all reports a failure there and does not throw, so a
    // failed clean-up cannot fail the test.
    std::filesystem::remove_all(dir, ignored);
}
