#pragma once
// The stage every test of this folder opens its screens on: one per process (the module starts once and exits
// with it), made at its first use on a fresh demo database and taken down after the last test.
#include "Stage.h"

namespace gallerytest {

gallery::Stage& stage();

} // namespace gallerytest
