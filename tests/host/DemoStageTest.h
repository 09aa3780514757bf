#pragma once
// A fixture whose tests share one demo database and the module started on it: the module starts once in a
// process.
#include "Stage.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class DemoStageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        scratch_ = std::make_unique<QTemporaryDir>();
        stage_ = std::make_unique<gallery::Stage>(scratch_->filePath(QStringLiteral("demo")));
    }
    static void TearDownTestSuite()
    {
        stage_.reset();
        scratch_.reset();
    }
    static gallery::Stage& demo() { return *stage_; }

private:
    static inline std::unique_ptr<QTemporaryDir> scratch_;
    static inline std::unique_ptr<gallery::Stage> stage_;
};
