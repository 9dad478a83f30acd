/*
 * Makes the view of a quest effect from the effect table, links its outcome to the performer's
 * shared subjects and then switches it on. Run and RunSelected take the same path: MakeView, the
 * contract lookup, the effect's own Initialize, the subscriptions, the play speed and last
 * SetActive. The latest view is remembered in go, where LoseEnding later looks for the defeat
 * effect. Callbacks hold handles instead of pointers, because the view or the performer may be
 * gone by the time an effect reports.
 */
#include "quest/run/effects/QuestPerformer.h"

#include <memory>
#include <stdexcept>

#include "base/AppDebug.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "quest/run/effects/QuestEffectFrame.h"

namespace Performances {

SceneObject* QuestEffectController::CreateEffect(SceneObject* parent, QuestEffectType type) {
    // The table lookup throws for a missing type, while the overload it calls answers a missing
    // template with null.
    return CreateEffect(parent, effectTable.GetTable().at(type));
}

SceneObject* QuestEffectController::CreateEffect(SceneObject* parent, const std::string& path) {
    Engine* engine = Engine::current();
    // A missing engine or template is logged and gives null, which MakeView turns into a
    // runtime_error.
    if (engine == nullptr || !engine->templates().Contains(path)) {
        AppDebug::LogError("quest effect: no template at \"" + path + "\"");
        return nullptr;
    }
    SceneObject* view = engine->templates().Instantiate(path, parent);
    if (view == nullptr) return nullptr;
    if (RectLayout* r = view->rect()) r->SetSizeDelta({1, 1});
    view->transform()->SetLocalPosition({0, 0, 0});
    view->transform()->SetLocalScale({1, 1, 1});
    return view;
}

void QuestPerformer::Initialize(QuestContext* context, float initialSpeed) {
    questContext = context;
    QuestSpeed = ReactiveProperty<float>(initialSpeed);
}

SceneObject* QuestPerformer::MakeView(QuestEffectType effectType) {
    if (!EnumIsDefined(effectType))
        throw std::invalid_argument("effectType: " + std::to_string(static_cast<int32_t>(effectType)) +
                                    " is not a value of QuestEffectType");
    if (!effectController) throw std::logic_error("QuestPerformer: no effect table");
    SceneObject* view = effectController->CreateEffect(object(), effectType);
    if (view == nullptr)
        throw std::runtime_error("QuestPerformer: the view of " + std::string(EnumName(effectType)) +
                                 " could not be made");
    // The next effect made overwrites this, so LoseEnding finds the defeat view only while no
    // later effect has been made.
    go = view;
    return view;
}

namespace {

template <class I>
I* ContractOf(SceneObject* view, const char* name) {
    // The component is found by its interface, so the concrete effect class need not be known
    // here.
    if (I* effect = view->GetComponent<I>()) return effect;
    throw std::logic_error(std::string("QuestPerformer: the view \"") + view->name() + "\" has no " + name);
}

// The subscriptions of an effect live as long as its view: they sit in the
// effect's own bag, which its destruction disposes.
void KeepWithView(PerformerBase* effect, Disposable d) {
    if (effect != nullptr) effect->disposables.Add(std::move(d));
}

}  // namespace

template <class E>
void QuestPerformer::FollowSpeedOf(SceneObject* view, E* effect) {
    // Distinct values only: the effect's timeline is told again only when
    // the speed really changes.
    auto last = std::make_shared<std::optional<float>>();
    Handle<SceneObject> life(view);
    Disposable speed =
        QuestSpeed.AsObservable().TakeUntilDestroy(view->transform()).Subscribe([effect, last, life](const float& s) {
            // An empty optional equals no float, so the first speed passes whatever it is. Speeds
            // 1, 1, 2 reach the effect as 1 and 2.
            if (!life.IsAlive() || *last == s) return;
            *last = s;
            effect->SetSpeed(s);
        });
    KeepWithView(dynamic_cast<PerformerBase*>(effect), speed);
}

Observable<Unit> QuestPerformer::Run(QuestEffectType effectType, const QuestEffectArgs& args) {
    SceneObject* view = MakeView(effectType);
    auto* effect = ContractOf<IQuestEffect>(view, "IQuestEffect");
    Observable<Unit> ends = effect->Initialize(args);
    Handle<SceneObject> life(view);
    Handle<QuestPerformer> self(this);
    const bool keepView = effectType == QuestEffectType::CHARACTER_EXTINCTION;
    Disposable end = ends.Subscribe([life, self, keepView](const Unit&) {
        // The view goes first and the value follows, so a caller that starts another effect in
        // reply does so after this view was told to go. The defeat view is kept, yet onComplete
        // still fires for it.
        if (SceneObject* v = life.Get(); v != nullptr && !keepView) v->Destroy();
        if (QuestPerformer* p = self.Get()) p->onComplete.OnNext(Unit{});
    });
    KeepWithView(dynamic_cast<PerformerBase*>(effect), end);
    FollowSpeedOf(view, effect);
    // Switched on after the subscriptions and the speed are in place, so an effect that reports as
    // soon as it becomes active is still heard.
    view->SetActive(true);
    return onComplete.AsObservable();
}

Observable<TypeOfDirectuon> QuestPerformer::RunSelected(QuestEffectType effectType, const QuestEffectArgs& args) {
    SceneObject* view = MakeView(effectType);
    auto* effect = ContractOf<IQuestEffectSelected>(view, "IQuestEffectSelected");
    Observable<TypeOfDirectuon> choices = effect->Initialize(args);
    Handle<SceneObject> life(view);
    Handle<QuestPerformer> self(this);
    const bool keepView = effectType == QuestEffectType::CHARACTER_EXTINCTION;
    Disposable choice = choices.Subscribe([life, self, keepView](const TypeOfDirectuon& x) {
        // Checked before the push and the destruction: with a bad choice no caller is released and
        // the view stays.
        if (x != TypeOfDirectuon::Left && x != TypeOfDirectuon::Right)
            throw std::out_of_range("x: " + std::to_string(static_cast<int32_t>(x)) + " is neither Left nor Right");
        if (QuestPerformer* p = self.Get())
            p->onPushComplete.OnNext(x == TypeOfDirectuon::Right ? TypeOfDirectuon::Right : TypeOfDirectuon::Left);
        // Unlike in Run, the choice has already been pushed when the view is destroyed.
        if (SceneObject* v = life.Get(); v != nullptr && !keepView) v->Destroy();
    });
    KeepWithView(dynamic_cast<PerformerBase*>(effect), choice);
    FollowSpeedOf(view, effect);
    view->SetActive(true);
    return onPushComplete.AsObservable();
}

std::optional<Observable<Unit>> QuestPerformer::LoseEnding(bool retire) {
    SceneObject* view = go.Get();
    QuestEffectLose* lose = view != nullptr ? view->GetComponent<QuestEffectLose>() : nullptr;
    // Covers an expired view as well as a latest effect that is not the defeat one.
    if (lose == nullptr) return std::nullopt;
    Subject<Unit> done;
    Handle<SceneObject> life(view);
    Observable<Unit> ending = retire ? lose->End() : lose->Next();
    // The ending's own values are ignored; its completion is what makes done push its single
    // value.
    Disposable sub = ending.Subscribe([](const Unit&) {},
                                      [done, life, retire] {
                                          if (retire) {
                                              if (SceneObject* v = life.Get()) v->Destroy();
                                              done.OnNext(Unit{});
                                          } else {
                                              done.OnNext(Unit{});
                                              if (SceneObject* v = life.Get()) v->Destroy();
                                          }
                                      });
    lose->disposables.Add(sub);
    return done.AsObservable();
}

std::optional<Observable<Unit>> QuestPerformer::LoseContinue() { return LoseEnding(false); }
std::optional<Observable<Unit>> QuestPerformer::LoseCancel() { return LoseEnding(true); }

}  // namespace Performances
