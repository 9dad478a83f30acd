#pragma once
// The feature tables' tests use the master records' scratch file store: small
// tables written by a test (or the stand-in server's fixtures), read in the
// clear, a fresh master-data pack around each test, an application clock the
// test sets, and the log lines collected.

#include "../master/MasterTestSupport.h"

namespace master2_test {

using FeatureMasterTest = mst_test::MstTableTest;

}  // namespace master2_test
