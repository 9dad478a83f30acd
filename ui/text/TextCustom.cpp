#include "ui/text/TextCustom.h"

#include <algorithm>

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void TextCustom::TakeText() {
    m_whiteSpaceIndexies.clear();
    std::string replaced = text();
    int unit = 0;
    for (size_t i = 0; i < replaced.size(); ++i) {
        const auto c = static_cast<unsigned char>(replaced[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte: same character
        if (c == ' ') {
            m_whiteSpaceIndexies.push_back(unit);
            replaced[i] = m_tempCharacter;
        }
        unit += c >= 0xF0 ? 2 : 1;  // four-byte characters take two units
    }
    m_replacedText = replaced;
    SetText(std::move(replaced));
}

void TextCustom::OnPopulateMesh(VertexHelper& vh) {
    if (!m_isIgnoreAutoSpaceNewLine) {
        Text::OnPopulateMesh(vh);
        return;
    }
    Font& f = font() != nullptr ? *font() : Font::Default();
    if (!f.hasFaces()) return;
    if (text() != m_replacedText) TakeText();

    // The label's own layout stays current too (line count, character
    // positions); the quads are taken from a layout of the same text and
    // settings, where each quad's character position is known.
    VertexHelper discard;
    Text::OnPopulateMesh(discard);

    const RectLayout* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    TextGenerationSettings s = GetGenerationSettings(r.size());
    s.rectMin = r.min();
    layout_.Populate(text(), s);
    // Layout units are the label's own units here (one pixel per unit) and
    // glyphs are not snapped to pixels, so no scale or snapping offset
    // applies.
    const auto& v = layout_.verts();
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
        const int charIndex = static_cast<int>(i / 4);
        if (std::find(m_whiteSpaceIndexies.begin(), m_whiteSpaceIndexies.end(), charIndex) !=
            m_whiteSpaceIndexies.end())
            continue;
        if (v[i].position.x == v[i + 2].position.x || v[i].position.y == v[i + 2].position.y) continue;
        for (int k = 0; k < 4; ++k) m_TempVerts[k] = v[i + static_cast<size_t>(k)];
        vh.AddQuad(m_TempVerts);
    }
}

Component* TextCustom::AddSameType(SceneObject* to) const {
    if (typeid(*this) != typeid(TextCustom)) return nullptr;
    auto* copy = to->AddComponent<TextCustom>();
    if (copy == nullptr) return nullptr;
    copy->SetFont(font());
    copy->m_whiteSpaceIndexies = m_whiteSpaceIndexies;
    copy->m_replacedText = m_replacedText;
    return copy;
}

const FieldTable& TextCustom::Fields() {
    static const FieldTable table = FieldTableOf<TextCustom>("TextCustom")
                                        .AddBase<Text>()
                                        .Add("m_isIgnoreAutoSpaceNewLine", &TextCustom::m_isIgnoreAutoSpaceNewLine);
    return table;
}
