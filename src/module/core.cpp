// The module's business code lives in the folders beside this one; this unit gives the library a body
// while they are filled.
namespace romaneio {
const char* moduleName() { return "romaneio"; }
}
