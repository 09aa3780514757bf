#pragma once
// Frees the object a global pointer holds, the pointer cleared first: whatever runs while the object goes
// (its destructor, the children it takes along) finds the global empty, never half destroyed.
namespace platform {

template <class T>
void clearThenFree(T*& global)
{
    T* object = global;
    global = nullptr;
    delete object;
}

} // namespace platform
