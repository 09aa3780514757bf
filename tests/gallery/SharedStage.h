#pragma once
// The gallery's stage for every test of the program: the module starts once in a process, so the first test
// that asks makes the stage, and it goes when the program's tests are done.
#include <string>
#include <vector>

namespace gallery {
class Stage;
struct Screen;
} // namespace gallery

namespace gallerytest {

gallery::Stage& stage();

// The gallery's screens by name, for a test per screen; the screen of a name (null when none has it); a name as
// GoogleTest takes it in a test's name.
std::vector<std::string> screenNames();
const gallery::Screen* screen(const std::string& name);
std::string testName(const std::string& name);

} // namespace gallerytest
