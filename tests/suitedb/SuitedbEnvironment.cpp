// The server goes into every SQLite connection of this test binary, once.
#include "suitedb/suitedb.h"

#include <gtest/gtest.h>

namespace {

class SuitedbEnvironment : public ::testing::Environment {
public:
    void SetUp() override { suitedb::install(); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new SuitedbEnvironment);

} // namespace
