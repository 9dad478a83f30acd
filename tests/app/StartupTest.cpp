// The start-up wiring hands the request layer the real player data: what an
// answer sets through the access seam is what the user-data pack holds.

#include <gtest/gtest.h>

#include "app/Startup.h"
#include "engine/core/ComponentTypes.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "model/user/UserDataPack.h"
#include "net/access/NetServices.h"

TEST(StartupWiring, RequestLayerWritesIntoTheUserDataPack) {
    UserDataPack::Reset();
    Startup::WireSubsystems();
    IAccessUserData* user = NetServices::Get().user;
    ASSERT_TRUE(user);
    EXPECT_FALSE(user->isLogined());
    user->SetAuthKey("key-from-login");
    EXPECT_EQ(UserDataPack::instance().authKey, "key-from-login");
    EXPECT_TRUE(UserDataPack::instance().isLogined());
    user->UpdateUserTableDic("user_card");
    EXPECT_FALSE(user->IsNeedUserTable("user_card"));
    UserDataPack::Reset();
    EXPECT_FALSE(user->isLogined());
}

TEST(StartupWiring, ToolkitTypesAndTemplatesAreKnownToTheEngine) {
    Engine engine;
    Startup::WireSubsystems();
    for (const char* name : {"Image", "Button", "ButtonComponent", "DataViewListComponent", "SpriteAtlasUV",
                             "CircleOutline", "GaugeComponent", "RandomRotate", "UguiTypewriterAnimation"})
        EXPECT_NE(ComponentTypes::Find(name), nullptr) << name;
    EXPECT_TRUE(engine.templates().Contains("Prefabs/Parts/Tap/TapPerformer"));
    // The item view's card face is the real card icon.
    EXPECT_NE(ComponentTypes::Find("CardDataView"), nullptr);
    for (const char* path : {"Prefabs/Parts/Card/CardDataView", "Prefabs/Modal/Card/CardSelectModal",
                             "Prefabs/Modal/Card/CardSortFilterModal", "Prefabs/Modal/Card/CardEnhanceResultModal",
                             "Prefabs/Parts/Chara/CharaTrustMeterAnimationDataView"})
        EXPECT_TRUE(engine.templates().Contains(path)) << path;
}
