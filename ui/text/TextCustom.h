#pragma once
// A label that never breaks lines at spaces: each space is replaced by a
// hyphen (which keeps the words together and takes its width) and the
// hyphens that stand for spaces are not drawn. Reading the label's text
// after a rebuild gives the hyphenated form. With m_isIgnoreAutoSpaceNewLine
// off it lays out like any label.

#include <string>
#include <vector>

#include "engine/ui/Text.h"

class TextCustom : public Text {
public:
    UIVertex m_TempVerts[4];
    // UTF-16 positions of the spaces of the last text taken in.
    std::vector<int> m_whiteSpaceIndexies;
    std::string m_replacedText;
    static constexpr char m_tempCharacter = '-';
    bool m_isIgnoreAutoSpaceNewLine = true;

    // The label's fields plus "m_isIgnoreAutoSpaceNewLine". A copy shares
    // the original's font (fonts are not assets) and keeps its record of
    // which hyphens stand for spaces, since the text it copies may already
    // be the hyphenated form.
    static const FieldTable& Fields();
    const FieldTable* fieldTable() const override { return &TextCustom::Fields(); }
    void* fieldBase() override { return static_cast<TextCustom*>(this); }
    Component* AddSameType(SceneObject* to) const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void TakeText();
    TextGenerator layout_;
};
