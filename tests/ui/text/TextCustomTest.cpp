// The label that never breaks lines at spaces.

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "tests/ui/text/TextFixture.h"
#include "ui/text/TextCustom.h"

namespace {

class TextCustomTest : public TextFixture {
protected:
    template <class T>
    T* At(const std::string& name, Vector2 pos, Vector2 size, const std::string& text) {
        SceneObject* o = Box(name, canvasObject, pos, size);
        T* t = o->AddComponent<T>();
        t->SetFontSize(24);
        t->SetText(text);
        return t;
    }
    // Quads of a triangle-list mesh (six vertices each), as their lower-left
    // corner and width.
    static std::vector<std::pair<float, float>> Quads(const std::vector<UIVertex>& mesh) {
        std::vector<std::pair<float, float>> q;
        for (size_t i = 0; i + 5 < mesh.size(); i += 6) {
            float minX = mesh[i].position.x, maxX = minX;
            for (size_t k = i; k < i + 6; ++k) {
                minX = std::min(minX, mesh[k].position.x);
                maxX = std::max(maxX, mesh[k].position.x);
            }
            q.push_back({minX, maxX - minX});
        }
        return q;
    }
};

TEST_F(TextCustomTest, SpacesKeepTheirWidthButNeverBreakOrDraw) {
    if (!HasFont()) GTEST_SKIP() << "no font installed";
    // Wide enough for "abc-de" and no more: a plain label breaks at the
    // space, this one inside the second word.
    TextGenerationSettings settings;
    settings.fontSize = 24;
    TextGenerator measure;
    const float w = measure.GetPreferredWidth("abc-de", settings) + 0.5f;
    Text* plain = At<Text>("Plain", {0, 100}, {w, 200}, "abc defgh");
    ASSERT_EQ(plain->lineCount(), 2);
    EXPECT_EQ(plain->cachedTextGenerator().lines()[1].startCharIdx, 4);

    TextCustom* custom = At<TextCustom>("Custom", {0, -100}, {w, 200}, "abc defgh");
    const std::vector<UIVertex> mesh = custom->GetMesh();
    EXPECT_EQ(custom->text(), "abc-defgh");
    EXPECT_EQ(custom->m_replacedText, "abc-defgh");
    EXPECT_EQ(custom->m_whiteSpaceIndexies, (std::vector<int>{3}));
    ASSERT_EQ(custom->lineCount(), 2);
    EXPECT_EQ(custom->cachedTextGenerator().lines()[1].startCharIdx, 6);
    EXPECT_EQ(Quads(mesh).size(), 8u);  // every letter, not the hyphen

    // The same quads as a label showing the hyphen, less the hyphen itself.
    TextCustom* wide = At<TextCustom>("Wide", {0, -100}, {400, 200}, "abc defg");
    Text* hyphen = At<Text>("Hyphen", {0, -100}, {400, 200}, "abc-defg");
    EXPECT_EQ(wide->lineCount(), 1);
    auto shown = Quads(wide->GetMesh());
    auto withHyphen = Quads(hyphen->GetMesh());
    ASSERT_EQ(withHyphen.size(), 8u);
    withHyphen.erase(withHyphen.begin() + 3);
    EXPECT_EQ(shown, withHyphen);
}

TEST_F(TextCustomTest, RichTextCountsTagsAndNewTextsAreTakenAgain) {
    if (!HasFont()) GTEST_SKIP() << "no font installed";
    TextCustom* t = At<TextCustom>("Rich", {0, 0}, {400, 100}, "<b>a b</b> あ c");
    EXPECT_EQ(Quads(t->GetMesh()).size(), 4u);  // a, b, あ, c
    EXPECT_EQ(t->m_whiteSpaceIndexies, (std::vector<int>{4, 10, 12}));
    EXPECT_EQ(t->text(), "<b>a-b</b>-あ-c");

    t->SetText("😀 c");  // positions count UTF-16 units
    t->GetMesh();
    EXPECT_EQ(t->m_whiteSpaceIndexies, (std::vector<int>{2}));
    EXPECT_EQ(t->text(), "😀-c");

    t->SetText("x y");
    EXPECT_EQ(Quads(t->GetMesh()).size(), 2u);
    EXPECT_EQ(t->text(), "x-y");
    EXPECT_EQ(t->m_whiteSpaceIndexies, (std::vector<int>{1}));
}

TEST_F(TextCustomTest, SwitchedOffItIsAPlainLabel) {
    if (!HasFont()) GTEST_SKIP() << "no font installed";
    TextCustom* t = At<TextCustom>("Off", {0, 0}, {400, 100}, "a b");
    t->m_isIgnoreAutoSpaceNewLine = false;
    t->SetVerticesDirty();
    Text* plain = At<Text>("Plain", {0, 0}, {400, 100}, "a b");
    EXPECT_EQ(Quads(t->GetMesh()), Quads(plain->GetMesh()));
    EXPECT_EQ(t->text(), "a b");
}

}  // namespace
