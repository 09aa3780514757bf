// The shared platform library is the sum of its folders' static libraries; this unit only gives it a body.
namespace platform {
const char* libraryName() { return "romaneio-platform"; }
} // namespace platform
