// Images, texts and input fields: what they hold and how they are edited.

#include "UiFixture.h"
#include "engine/render/Fonts.h"
#include "engine/render/Resources.h"
#include "engine/ui/InputField.h"

#include <cmath>
#include <gmock/gmock.h>
#include <limits>

namespace gild::test {
namespace {

// Checks image fill, rich text parsing, text layout and input fields against worked values. The
// fill, parse and layout tests call the code directly and need no engine. The InputFieldTest cases
// build a real canvas, and most then tap, queue text or keys and step frames before reading the
// result. Queued input takes effect in a later frame, so a check placed before RunFrames would see
// the old state. The last two tests borrow the same fixture for the text texture count and the
// missing picture sprite.
TEST(ImageFill, AmountIsClampedToZeroToOne) {
    const struct {
        float in, out;
    } cases[] = {{0.5f, 0.5f},
                 {-1, 0},
                 {2, 1},
                 {0, 0},
                 {1, 1},
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {std::numeric_limits<float>::infinity(), 1}};
    for (const auto& c : cases) {
        Image img;
        img.SetFillAmount(c.in);
        // The comparison is exact, so a NaN that came through the clamp would fail here: NaN
        // equals nothing, itself included.
        EXPECT_EQ(img.fillAmount(), c.out) << c.in;
    }
}

TEST(RichText, TagsBecomeColouredSpans) {
    const Color base = Color::White;
    const Color yellow{1, 1, 0, 1};
    const Color red = *Color::Parse("#FF0000");
    // A closing tag returns to the enclosing colour, which is why c is red again and d is base. An
    // unknown colour leaves its opening tag in the text, yet the closing tag is still taken out.
    // Empty text gives no spans at all, not one empty span.
    const struct {
        const char* text;
        std::vector<TextSpan> spans;
    } cases[] = {
        {"plain", {{"plain", base}}},
        {"Win <color=yellow>500</color> gold", {{"Win ", base}, {"500", yellow}, {" gold", base}}},
        {"<color=#FF0000>a<color=yellow>b</color>c</color>d",
         {{"a", red}, {"b", yellow}, {"c", red}, {"d", base}}},
        {"<b>Big</b> win", {{"Big", base, true}, {" win", base}}},
        {"<color=nope>x</color>", {{"<color=nope>x", base}}},
        {"1 < 2 and <i>", {{"1 < 2 and <i>", base}}},
        {"<color=\"#00FF00\">g</color>", {{"g", Color{0, 1, 0, 1}}}},
        {"a\nb", {{"a\nb", base}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseRichText(c.text, base, false), c.spans) << c.text;
    }
    EXPECT_EQ(ParseRichText("<color=red>x</color>", base, false, false),
              (std::vector<TextSpan>{{"<color=red>x</color>", base}}))
        << "rich text off keeps the tags";
}

TEST(TextLayoutTest, BreaksAlignsAndCentres) {
    // Every character is 10 wide, lines 20 high.
    auto measure = [](std::string_view t, bool) { return 10.0f * static_cast<float>(t.size()); };
    TextLayoutStyle style;
    style.lineHeight = 20;
    const std::vector<TextSpan> spans{{"aaa bbb ccc", Color::White}};
    // "aaa bbb" is 70 wide and fits in 75, while adding " ccc" would make 110, so the line breaks
    // there and the space at the break is dropped. The second line starts at x 22.5, and two lines
    // of 20 in a height of 100 start at y 30.
    const TextLayout wrapped = LayoutText(spans, style, 75, 100, measure);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.lines[0].runs[0].text, "aaa bbb");
    EXPECT_EQ(wrapped.lines[1].runs[0].text, "ccc");
    EXPECT_FLOAT_EQ(wrapped.lines[1].runs[0].x, (75 - 30) / 2.0f) << "centred";
    EXPECT_FLOAT_EQ(wrapped.lines[0].y, (100 - 40) / 2.0f) << "middle";
    style.hAlign = HAlign::Right;
    style.vAlign = VAlign::Bottom;
    // Each line is 20 wide, so right alignment in 100 starts it at 80. Two lines fill the bottom
    // 40, from 60 to 100, which puts the top of the second at 80.
    const TextLayout right = LayoutText({{"ab\ncd", Color::White}}, style, 100, 100, measure);
    ASSERT_EQ(right.lines.size(), 2u);
    EXPECT_FLOAT_EQ(right.lines[1].runs[0].x, 80);
    EXPECT_FLOAT_EQ(right.lines[1].y, 80);
    style.wrap = true;
    // Four letters fit in 45, so ten letters break as 4, 4 and 2.
    const TextLayout broken = LayoutText({{"abcdefghij", Color::White}}, style, 45, 100, measure);
    EXPECT_EQ(broken.lines.size(), 3u) << "a word wider than the box breaks between letters";
}

class InputFieldTest : public UiFixture {
protected:
    InputField* MakeField() {
        Node* canvas = ui::Canvas(engine(), "Canvas");
        Image* box = ui::Image(canvas, "Field", Resources::White(), {0, 0}, {300, 60});
        Text* t = ui::Text(&box->node(), "Text", "", {0, 0}, {280, 50}, 24);
        InputField* f = box->node().Add<InputField>();
        f->textComponent = t;
        f->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        return f;
    }
    // Text passed to each onEndEdit call, in order, so tests can check both the content and how
    // often an edit ended.
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, ClickTypeBackspaceAndEnter) {
    InputField* f = MakeField();
    input().QueueText("ignored");
    RunFrames(1);
    EXPECT_EQ(f->text(), "") << "no focus, no typing";
    TapAt(Screen(0, 0));
    ASSERT_TRUE(f->isFocused());
    input().QueueText("Héllo");
    RunFrames(1);
    // A press and a release are two events, and the test runs one frame for each of them.
    input().QueueKey("Backspace", true);
    input().QueueKey("Backspace", false);
    RunFrames(2);
    EXPECT_EQ(f->text(), "Héll");
    // Three presses take "Héll" to "Hél", "Hé" and "H". The last one has to remove both UTF-8
    // bytes of é, or a broken character would remain.
    input().QueueKey("Backspace", true);
    input().QueueKey("Backspace", false);
    input().QueueKey("Backspace", true);
    input().QueueKey("Backspace", false);
    input().QueueKey("Backspace", true);
    input().QueueKey("Backspace", false);
    RunFrames(6);
    EXPECT_EQ(f->text(), "H") << "a two-byte letter goes in one backspace";
    input().QueueKey("Return", true);
    input().QueueKey("Return", false);
    RunFrames(2);
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"H"}));
}

TEST_F(InputFieldTest, DigitsOnlyAndLimits) {
    InputField* f = MakeField();
    // A limit of 0 means no limit. The limit counts characters, not bytes: four é are eight bytes
    // and still fit in 4. A minus is kept at the start alone, and just when negatives are allowed,
    // so "-4-2" becomes "-42".
    const struct {
        InputField::ContentType type;
        bool negative;
        int limit;
        const char* typed;
        const char* kept;
    } cases[] = {
        {InputField::ContentType::IntegerNumber, false, 0, "12a3.5", "1235"},
        {InputField::ContentType::IntegerNumber, false, 0, "-42", "42"},
        {InputField::ContentType::IntegerNumber, true, 0, "-4-2", "-42"},
        {InputField::ContentType::IntegerNumber, false, 3, "30000", "300"},
        {InputField::ContentType::Standard, false, 4, "ééééé", "éééé"},
        {InputField::ContentType::Standard, false, 0, "a\tb\x01", "ab"},
    };
    for (const auto& c : cases) {
        f->contentType = c.type;
        f->allowNegative = c.negative;
        f->characterLimit = c.limit;
        // The field is shared by the cases, so it is emptied after the new rules are set and
        // before typing. Type needs no focus and no frame here.
        f->SetText("");
        f->Type(c.typed);
        EXPECT_EQ(f->text(), c.kept) << c.typed;
    }
}

TEST_F(InputFieldTest, ClickingElsewhereEndsTheEdit) {
    InputField* f = MakeField();
    TapAt(Screen(0, 0));
    ASSERT_TRUE(f->isFocused());
    // The box reaches 150 sideways and 30 up and down from the centre, so this tap lands well
    // outside it.
    TapAt(Screen(500, 300));
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(InputFieldTest, StillTextMakesNoNewTextures) {
    Node* canvas = ui::Canvas(engine(), "Canvas");
    ui::Text(canvas, "Title", "Gildmere <color=yellow>Casino</color>", {0, 0}, {600, 80}, 40);
    RunFrames(2);
    FontCache& fonts = presentation->renderer().fonts();
    const uint64_t made = fonts.texturesMade();
    // Without this the later comparison would also pass if no text had been drawn.
    EXPECT_GT(made, 0u);
    RunFrames(30);
    EXPECT_EQ(fonts.texturesMade(), made);
}

TEST_F(InputFieldTest, AMissingPictureShowsTheMissingSpriteAndSaysSoOnce) {
    SpriteRef a = Resources::LoadSprite("nowhere/at_all");
    // The second load must return the same sprite without logging again, which the single captured
    // error confirms.
    SpriteRef b = Resources::LoadSprite("nowhere/at_all");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->missing);
    EXPECT_EQ(a, b);
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "nowhere/at_all"), 1);
}

} // namespace
} // namespace gild::test
