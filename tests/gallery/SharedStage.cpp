/*
 * Keeps one gallery stage for the whole test process inside a GoogleTest environment, built on the
 * first call to stage(), and turns the gallery's screen list into parameters, lookups and test
 * names.
 */
#include "SharedStage.h"

#include "Gallery.h"
#include "Stage.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cctype>
#include <memory>

namespace gallerytest {

namespace {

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
        // The stage goes before the directory, because its demo path lies inside it and
        // QTemporaryDir deletes its contents when destroyed.
        stage_.reset();
        scratch_.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> scratch_;
    std::unique_ptr<gallery::Stage> stage_;
};

// Registered before the tests run, as GoogleTest takes environments.
StageEnvironment* const environment =
    static_cast<StageEnvironment*>(::testing::AddGlobalTestEnvironment(new StageEnvironment));

} // namespace

gallery::Stage& stage() { return environment->stage(); }

std::vector<std::string> screenNames()
{
    std::vector<std::string> names;
    for (const gallery::Screen& s : gallery::screens())
        names.push_back(s.name.toStdString());
    return names;
}

// The result points into the gallery's own list, so it must not outlive that list.
const gallery::Screen* screen(const std::string& name)
{
    for (const gallery::Screen& s : gallery::screens())
        if (s.name.toStdString() == name)
            return &s;
    return nullptr;
}

std::string testName(const std::string& name)
{
    std::string out = name;
    // "TF_Preview-pedidos" becomes "TF_Preview_pedidos"; the cast is needed because isalnum is
    // undefined for negative char values, as UTF-8 bytes may be.
    for (char& c : out)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return out;
}

} // namespace gallerytest
