/*
 * Keeps the story's message log and shows it as a scrolling list. Init empties the log and wires
 * the back button, AddLogData appends entries, and Show builds one row per entry, oldest at the
 * top. Hide destroys the rows but keeps the entries, so the list can be shown again. A message
 * added while the list is open appears at the next Show.
 */
#include "story/player/AdventureLog.h"

#include <fmt/format.h>

#include "cards/CardViewKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "net/image/GameImageView.h"
#include "story/player/StoryNames.h"
#include "ui/basic/ButtonComponent.h"

using namespace CardViewKit;

// Pads the id with zeros to three digits: 7 gives chara/chara_007_icon.jpg, while 1234 keeps all
// four.
std::string AdventureLogDataView::IconName(int32_t iconId) { return fmt::format("chara/chara_{:03}_icon.jpg", iconId); }

void AdventureLogDataView::Setup(const LogData& data) {
    if (Text* t = txtName.Get()) t->SetText(data.name);
    if (Text* t = txtMessage.Get()) t->SetText(data.message);
    // An id of 0 or less means no face: the icon and its narrower balloon are hidden and the wide
    // balloon is shown instead, so exactly one balloon is active.
    const bool icon = data.iconId > 0;
    if (icon)
        if (GameImageView* v = charaImageView.Get()) v->LoadImageName(IconName(data.iconId));
    if (SceneObject* o = objBallonNormal.Get()) o->SetActive(icon);
    if (SceneObject* o = objFaceIcon.Get()) o->SetActive(icon);
    if (SceneObject* o = objBallonNone.Get()) o->SetActive(!icon);
}

const FieldTable& AdventureLogDataView::Fields() {
    static const FieldTable table = FieldTableOf<AdventureLogDataView>("AdventureLogDataView")
                                        .Add("txtName", &AdventureLogDataView::txtName)
                                        .Add("txtMessage", &AdventureLogDataView::txtMessage);
    return table;
}

void AdventureLogListView::Init(std::function<void()> close) {
    closeAction = std::move(close);
    // Starting a new log drops the entries of the previous one; rows already on screen are left to
    // Show or Hide.
    logDataList.clear();
    Handle<AdventureLogListView> self(this);
    if (ButtonComponent* b = btnBack.Get())
        b->BtnInit([self] {
            if (AdventureLogListView* v = self.Get()) {
                // Hidden first, so closeAction already finds isShowing false.
                v->Hide();
                if (v->closeAction) v->closeAction();
            }
        });
}

void AdventureLogListView::AddLogData(AdventureLogDataView::LogData data) { logDataList.push_back(std::move(data)); }

// Reports the object's own active flag, whatever the state of its parents.
bool AdventureLogListView::isShowing() const { return object()->activeSelf(); }

namespace {

AdventureLogDataView* BuildRow(SceneObject* parent, float y) {
    SceneObject* row = Box("AdventureLogDataView", parent, 0, 0, 1000, AdventureLogListView::kRowHeight - 10);
    // Anchor and pivot both sit at the parent's top centre, so y is the distance of the row's top
    // edge from the top, negative going down.
    row->rect()->SetAnchorMin({0.5f, 1});
    row->rect()->SetAnchorMax({0.5f, 1});
    row->rect()->SetPivot({0.5f, 1});
    row->rect()->SetAnchoredPosition({0, y});
    auto* view = row->AddComponent<AdventureLogDataView>();
    SceneObject* face = Box("FaceIcon", row, -430, 0, 100, 100);
    Panel("Frame", face, 0, 0, 100, 100, Color{1, 1, 1, 0.9f});
    view->charaImageView = Picture("CharaImage", face, 0, 0, 92, 92);
    view->objFaceIcon = Handle<SceneObject>(face);
    // Both balloons are created before the labels, so the text is drawn over them. Setup picks
    // which one shows.
    view->objBallonNormal =
        Handle<SceneObject>(Panel("BallonNormal", row, 60, 0, 860, 100, Color{0.98f, 0.96f, 0.92f, 0.95f})->object());
    view->objBallonNone =
        Handle<SceneObject>(Panel("BallonNone", row, 0, 0, 980, 100, Color{0.9f, 0.92f, 0.98f, 0.95f})->object());
    view->txtName = Label("TxtName", row, 60, 30, 820, 34, "", 24, kAccent, TextAnchor::MiddleLeft);
    view->txtMessage = Label("TxtMessage", row, 60, -14, 820, 60, "", 22, kInk, TextAnchor::UpperLeft);
    return view;
}

}  // namespace

void AdventureLogListView::Show() {
    // Clears rows from an earlier Show, so calling it twice in a row does not double the list.
    for (const Handle<AdventureLogDataView>& r : rows)
        if (AdventureLogDataView* v = r.Get()) v->object()->Destroy();
    rows.clear();
    object()->SetActive(true);
    SceneObject* parent = content.Get();
    // Without a content object the view still opens, but empty.
    if (parent == nullptr) return;
    float y = 0;
    for (const AdventureLogDataView::LogData& data : logDataList) {
        // y grows downwards here and is negated for the layout: rows start at 0, -kRowHeight, -2 *
        // kRowHeight and so on.
        AdventureLogDataView* row = BuildRow(parent, -y);
        row->Setup(data);
        rows.push_back(Handle<AdventureLogDataView>(row));
        y += kRowHeight;
    }
    // After the loop y is the row count times kRowHeight, which makes the content just tall
    // enough; an empty log gives 0.
    parent->rect()->SetSizeDelta({parent->rect()->sizeDelta().x, y});
    // Position 0 is the bottom end, so the list opens on the newest message. It is set after the
    // height, on which the scroll range depends.
    if (ScrollRect* s = scrollRect.Get()) s->SetVerticalNormalizedPosition(0);
}

void AdventureLogListView::Hide() {
    for (const Handle<AdventureLogDataView>& r : rows)
        if (AdventureLogDataView* v = r.Get()) v->object()->Destroy();
    rows.clear();
    object()->SetActive(false);
}

const FieldTable& AdventureLogListView::Fields() {
    static const FieldTable table =
        FieldTableOf<AdventureLogListView>("AdventureLogListView").Add("btnBack", &AdventureLogListView::btnBack);
    return table;
}
