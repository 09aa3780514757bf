#pragma once
// A fixture whose tests share one demo database and the module started on it: the module starts once in a
// process, so the first suite that asks makes the stage, and it goes when the program's tests are done.
#include "Stage.h"

#include <gtest/gtest.h>

gallery::Stage& sharedDemoStage();

class DemoStageTest : public ::testing::Test {
protected:
    static gallery::Stage& demo() { return sharedDemoStage(); }
};
