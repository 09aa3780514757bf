/*
 * Builds one gallery stage in a temporary folder when first asked for, then hands the same one to
 * later callers until GoogleTest's global tear-down destroys it.
 */
#include "DemoStageTest.h"

#include "Stage.h"

#include <QTemporaryDir>

#include <memory>

namespace {

class DemoStageEnvironment : public ::testing::Environment {
public:
    gallery::Stage& stage()
    {
        if (!stage_) {
            scratch_ = std::make_unique<QTemporaryDir>();
            stage_ = std::make_unique<gallery::Stage>(scratch_->filePath(QStringLiteral("demo")));
        }
        return *stage_;
    }
    void TearDown() override
    {
        // The stage goes before the scratch directory, whose removal deletes the folder the stage
        // was given.
        stage_.reset();
        scratch_.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> scratch_;
    std::unique_ptr<gallery::Stage> stage_;
};

// Registered before the tests run, as GoogleTest takes environments.
DemoStageEnvironment* const environment =
    static_cast<DemoStageEnvironment*>(::testing::AddGlobalTestEnvironment(new DemoStageEnvironment));

} // namespace

gallery::Stage& sharedDemoStage() { return environment->stage(); }
