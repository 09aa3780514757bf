#pragma once
// The system beep of the base controls, with an observer so that tests can count the beeps (the
// platform's beep has none).
#include <functional>

namespace base {

void bip();
// Called at each beep (an empty one removes it).
void setBipObserver(std::function<void()> observer);

} // namespace base
