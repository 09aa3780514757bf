#pragma once
// The gallery's stage for every test of the program: the module starts once in a process, so the first test
// that asks makes the stage, and it goes when the program's tests are done.
namespace gallery {
class Stage;
}

namespace gallerytest {

gallery::Stage& stage();

} // namespace gallerytest
