#include "GalleryStage.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace gallerytest {

namespace {

// Takes the stage down while the application still runs, after the last test.
class StageEnvironment : public ::testing::Environment {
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
        stage_.reset();
        scratch_.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> scratch_;
    std::unique_ptr<gallery::Stage> stage_;
};

// gtest's own way of registering an environment before the tests run.
StageEnvironment* const environment =
    static_cast<StageEnvironment*>(::testing::AddGlobalTestEnvironment(new StageEnvironment));

} // namespace

gallery::Stage& stage() { return environment->stage(); }

} // namespace gallerytest
