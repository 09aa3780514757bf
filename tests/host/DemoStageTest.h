#pragma once
// A fixture whose tests share one demo database and the module started on it: the module starts once in a
// process, so the gallery's stage serves every suite of the program.
#include "Stage.h"
#include "gallery/SharedStage.h"

#include <gtest/gtest.h>

class DemoStageTest : public ::testing::Test {
protected:
    static gallery::Stage& demo() { return gallerytest::stage(); }
};
