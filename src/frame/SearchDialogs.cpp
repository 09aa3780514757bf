/*
 * Defines the search dialogs' global pointers, null at first, and two replaceable hooks.
 * createSearchDialogs and freeSearchDialogs run the hook installed for them and do nothing when it
 * is empty.
 */
#include "frame/Globals.h"

#include <utility>

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace frame {

namespace {

std::function<void()>& creator()
{
    static std::function<void()> create;
    return create;
}

std::function<void()>& releaser()
{
    static std::function<void()> release;
    return release;
}

} // namespace

// Replaces both hooks together; an empty function turns the matching call into a no-op.
void setSearchDialogHooks(std::function<void()> create, std::function<void()> release)
{
    creator() = std::move(create);
    releaser() = std::move(release);
}

void createSearchDialogs()
{
    if (creator())
        creator()();
}

void freeSearchDialogs()
{
    if (releaser())
        releaser()();
}

} // namespace frame
