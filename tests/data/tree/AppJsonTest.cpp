#include <gtest/gtest.h>

#include "data/tree/AppJson.h"

TEST(AppJsonSmoke, ParsesObject) {
    AppValue v = AppJson::Parse(R"({"a":1,"b":[1.5,"x",true,null]})");
    EXPECT_EQ(AppJson::Serialize(v), R"({"a":1,"b":[1.5,"x",true,null]})");
}
