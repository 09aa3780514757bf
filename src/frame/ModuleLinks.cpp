/*
 * Keeps one table of links, its pointers null until set.
 */
#include "frame/ModuleLinks.h"

namespace frame {

ModuleLinks& links()
{
    static ModuleLinks current;
    return current;
}

} // namespace frame
