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

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void TakeText();
    TextGenerator layout_;
};
