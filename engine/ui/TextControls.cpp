/*
 * Keeps a typed text and a chosen option, and shows them through Text and Image components. Both
 * controls store the new value first, then refresh the label or caption, and only then fire
 * onValueChanged, so a listener finds them up to date. Typed and assigned text passes through
 * AcceptAll and Accept; it is stored as UTF-8 and converted to UTF-16 for editing. The dropdown
 * builds its list and blocker as scene objects when opened and destroys them when closed; the
 * small click components on those objects report back through a handle to the dropdown.
 */
#include "engine/ui/TextControls.h"

#include <algorithm>

#include "base/text/Utf16.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

// ---- InputField ----

namespace {
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
}  // namespace

// Appends one unit if the limit, the content type and the validator allow it. The order matters:
// the validator sees only units that passed the type's rule, and what it returns is appended
// without a second check, so it may substitute a unit the type would refuse.
bool InputField::Accept(std::u16string& text, char16_t c) const {
    if (characterLimit > 0 && static_cast<int32_t>(text.size()) >= characterLimit) return false;
    // Units are only ever added at the end, so the index equals the current length; a minus sign
    // passes only while the text is empty.
    const int index = static_cast<int>(text.size());
    switch (contentType) {
        case ContentType::IntegerNumber:
            if (!(IsDigit(c) || (c == u'-' && index == 0))) return false;
            break;
        case ContentType::DecimalNumber:
            if (!(IsDigit(c) || (c == u'-' && index == 0) || (c == u'.' && text.find(u'.') == std::u16string::npos)))
                return false;
            break;
        case ContentType::Pin:
            if (!IsDigit(c)) return false;
            break;
        case ContentType::Alphanumeric:
            if (!IsDigit(c) && !IsLetter(c)) return false;
            break;
        case ContentType::EmailAddress:
            if (!IsDigit(c) && !IsLetter(c) &&
                std::u16string_view(u"!#$%&'*+-/=?^_`{|}~.@").find(c) == std::u16string_view::npos)
                return false;
            break;
        default:
            if (c == u'\n' || c == u'\r') return false;  // single-line fields
            break;
    }
    if (onValidateInput) {
        c = onValidateInput(FromUtf16(text), index, c);
        if (c == 0) return false;
    }
    text.push_back(c);
    return true;
}

// Adds units one by one; a surrogate pair goes in whole or not at all.
bool InputField::AcceptAll(std::u16string& text, const std::u16string& add) const {
    bool changed = false;
    for (size_t i = 0; i < add.size(); ++i) {
        const char16_t c = add[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < add.size() && add[i + 1] >= 0xDC00 && add[i + 1] <= 0xDFFF) {
            // Works on a copy so that a half-accepted pair leaves no trace. With a limit of 3 and
            // "ab" present, the first half fits, the second finds 3 units and is refused, and the
            // text stays "ab".
            std::u16string trial = text;
            if (Accept(trial, c) && Accept(trial, add[i + 1])) {
                text = std::move(trial);
                changed = true;
            }
            // Skips the second half, which was handled here whether or not the pair was accepted.
            ++i;
            continue;
        }
        // Accept stands first so that it runs for each unit; with the operands swapped, the short
        // circuit would drop everything after the first accepted unit.
        changed = Accept(text, c) || changed;
    }
    return changed;
}

// Rebuilds the text from empty, so refused units drop out: "12a3" in an IntegerNumber field
// becomes "123". The comparison uses the filtered result, so an assignment that filters down to
// the present text fires no event.
void InputField::Set(const std::string& t, bool notify) {
    std::u16string out;
    AcceptAll(out, ToUtf16(t));
    std::string next = FromUtf16(out);
    if (next == text_) {
        UpdateLabel();
        return;
    }
    text_ = std::move(next);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::AppendText(const std::string& utf8) {
    std::u16string cur = ToUtf16(text_);
    if (!AcceptAll(cur, ToUtf16(utf8))) return;
    text_ = FromUtf16(cur);
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (textComponent) {
        // One star per UTF-16 unit, so a character stored as a surrogate pair shows as two.
        if (contentType == ContentType::Password || contentType == ContentType::Pin)
            textComponent->SetText(std::string(Utf16Length(text_), '*'));
        else textComponent->SetText(text_);
    }
    if (placeholder) {
        Color t = placeholder->tintColor();
        // Only alpha changes, to fully shown or fully hidden; an alpha set on the placeholder
        // elsewhere is overwritten here.
        t.a = text_.empty() ? 1.0f : 0.0f;
        placeholder->SetTintColor(t);
    }
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(object());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls this again returns at the guard and
    // onEndEdit fires once per edit.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnDisabled() {
    Selectable::OnDisabled();
    // Drops the focus directly, so disabling the field does not fire onEndEdit.
    focused_ = false;
}

// Typed text is applied before the keys are checked, so a Return in the same frame submits it too.
// Return fires onSubmit and then onEndEdit; Escape fires only onEndEdit and keeps the edited text.
void InputField::OnUpdate() {
    Selectable::OnUpdate();
    if (!focused_) return;
    const Input& in = Input::instance();
    if (!in.inputString().empty()) AppendText(in.inputString());
    if (in.GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
        std::u16string u = ToUtf16(text_);
        // A low surrogate at the end means the last character takes two units; removing just one
        // would leave half a pair.
        const bool pair = u.size() >= 2 && u.back() >= 0xDC00 && u.back() <= 0xDFFF;
        u.resize(u.size() - (pair ? 2 : 1));
        text_ = FromUtf16(u);
        UpdateLabel();
        onValueChanged.Invoke(text_);
    }
    if (in.GetKeyDown(KeyCode::Return)) {
        onSubmit.Invoke(text_);
        DeactivateInputField();
    } else if (in.GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
    }
}

// ---- Dropdown ----

namespace {

// Takes the press itself, so that the press is not routed to the dropdown
// above it and the click lands here.
class DropdownItem : public Component, public IPointerDownHandler, public IPointerClickHandler {
public:
    Handle<Dropdown> owner;
    int index = 0;
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerClick(PointerEventData&) override {
        if (Dropdown* d = owner.Get()) {
            // The value is set first, so onValueChanged listeners run while the list is still
            // open. Picking the option already chosen fires no event but still closes the list.
            d->SetValue(index);
            d->Hide();
        }
    }
};

// Catches clicks outside the list and closes it, leaving the value as it is.
class DropdownBlocker : public Component, public IPointerDownHandler, public IPointerClickHandler {
public:
    Handle<Dropdown> owner;
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerClick(PointerEventData&) override {
        if (Dropdown* d = owner.Get()) d->Hide();
    }
};

}  // namespace

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options_.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    // Reset directly, so clearing the options does not fire onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    // An empty list needs its own case, because std::clamp requires a lower bound no greater than
    // the upper, which would be -1 here. With three options, 7 becomes 2 and -1 becomes 0.
    if (options_.empty()) v = 0;
    else v = std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
    if (v == value_) {
        RefreshShownValue();
        return;
    }
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    // SetOptions does not clamp the value, so it can lie past the end of a shorter list; the
    // caption is then blank.
    const OptionData* o = value_ >= 0 && value_ < static_cast<int>(options_.size()) ? &options_[value_] : nullptr;
    if (captionText) captionText->SetText(o ? o->text : std::string());
    if (captionImage) {
        captionImage->SetSprite(o ? o->image : AssetRef<Sprite>());
        captionImage->SetEnabled(o && o->image.Get());
    }
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::OnDisabled() {
    Selectable::OnDisabled();
    // The blocker hangs under the root canvas, not under the dropdown, so it has to be removed
    // explicitly.
    Hide();
}

std::vector<SceneObject*> Dropdown::items() const {
    std::vector<SceneObject*> out;
    if (SceneObject* l = list_.Get())
        for (SceneObject* c : l->children())
            if (!c->isDestroyed()) out.push_back(c);
    return out;
}

// Builds the list from the options as they are now; later changes to them appear only when it is
// next opened. Without a parent canvas there is no blocker, and the list still opens.
void Dropdown::Show() {
    if (IsExpanded() || !object() || !IsInteractable()) return;
    Canvas* root = object()->GetComponentInParent<Canvas>();
    if (root) root = root->rootCanvas();
    Handle<Dropdown> self(this);
    // The blocker covers the root canvas under the list: a tap elsewhere
    // closes the list.
    if (root) {
        SceneObject* b = SceneObject::CreateRect("Blocker", root->object());
        b->rect()->SetAnchorMin({0, 0});
        b->rect()->SetAnchorMax({1, 1});
        b->rect()->SetSizeDelta({0, 0});
        auto* bc = b->AddComponent<Canvas>();
        bc->SetOverrideSorting(true);
        // One below the list's 30000, so the list stays above the blocker and its items receive
        // their clicks.
        bc->SetSortingOrder(29999);
        b->AddComponent<Image>()->SetColor(Color::clear());
        b->AddComponent<DropdownBlocker>()->owner = self;
        blocker_ = b;
    }
    SceneObject* list = SceneObject::CreateRect("Dropdown List", object());
    RectLayout* lr = list->rect();
    lr->SetAnchorMin({0, 0});
    lr->SetAnchorMax({1, 0});
    // With the pivot at its top edge and the anchors on the dropdown's bottom edge, the list hangs
    // downwards. Three options at the default height of 40 make it 120 high, with item tops at 0,
    // -40 and -80.
    lr->SetPivot({0.5f, 1});
    lr->SetSizeDelta({0, itemHeight * static_cast<float>(options_.size())});
    lr->SetAnchoredPosition({0, 0});
    auto* lc = list->AddComponent<Canvas>();
    lc->SetOverrideSorting(true);
    lc->SetSortingOrder(30000);
    list->AddComponent<Image>()->SetColor({1, 1, 1, 1});
    for (size_t i = 0; i < options_.size(); ++i) {
        SceneObject* item = SceneObject::CreateRect("Item " + std::to_string(i) + ": " + options_[i].text, list);
        RectLayout* r = item->rect();
        r->SetAnchorMin({0, 1});
        r->SetAnchorMax({1, 1});
        r->SetPivot({0.5f, 1});
        r->SetSizeDelta({0, itemHeight});
        r->SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        Image* bg = item->AddComponent<Image>();
        bg->SetColor(static_cast<int>(i) == value_ ? Color{0.8f, 0.9f, 1, 1} : Color{1, 1, 1, 1});
        auto* di = item->AddComponent<DropdownItem>();
        di->owner = self;
        di->index = static_cast<int>(i);
        SceneObject* label = SceneObject::CreateRect("Item Label", item);
        label->rect()->SetAnchorMin({0, 0});
        label->rect()->SetAnchorMax({1, 1});
        label->rect()->SetSizeDelta({-20, 0});
        Text* t = label->AddComponent<Text>();
        t->SetText(options_[i].text);
        t->SetFontSize(itemFontSize);
        t->SetColor({0.1f, 0.1f, 0.1f, 1});
        t->SetAlignment(TextAnchor::MiddleLeft);
        // Keeps the label from taking the pointer in place of the item beneath it.
        t->SetRaycastTarget(false);
    }
    list_ = list;
}

void Dropdown::Hide() {
    if (SceneObject* l = list_.Get()) l->Destroy();
    if (SceneObject* b = blocker_.Get()) b->Destroy();
    // Clearing the handles makes IsExpanded false at once, so Show can open a new list straight
    // away. When nothing is open, the calls above find null and do nothing.
    list_ = nullptr;
    blocker_ = nullptr;
}
