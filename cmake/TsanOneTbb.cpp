// ThreadSanitizer builds only (ktv_tsan_onetbb, linked into every test program): tells the sanitizer
// the order oneTBB's own synchronisation gives, which it cannot see in the uninstrumented library,
// so that what it still reports are races of the code around the library.
// - The ITT collector oneTBB loads at its first use (INTEL_LIBITTNOTIFY64, set here before main):
//   each "releasing" notification (a task spawned, a wait or a tree node of a loop released) becomes
//   __tsan_release and each "acquired" one __tsan_acquire on the same address. The headers notify
//   when compiled with TBB_USE_PROFILING_TOOLS=2, which these builds define.
// - oneTBB's small object pool, wrapped: a task's block freed on one thread and handed out again on
//   another is ordered as the sanitizer's malloc orders a freed block and its next owner.
// - oneTBB's waits, wrapped: the waiting thread reads the wait's count once more where the
//   sanitizer sees it, so the workers' last touch of the count (after their "releasing") happens
//   before what the waiter does next (it reuses the wait's stack memory).

#include <oneapi/tbb/detail/_small_object_pool.h>
#include <oneapi/tbb/detail/_task.h>

#include <sanitizer/tsan_interface.h>

#include <dlfcn.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#define KTV_TSAN_EXPORT __attribute__((visibility("default")))

namespace
{

// The library's own definition of a function this library replaces.
template <class F> F libraryFunction(const char* mangledName)
{
    void* found = dlsym(RTLD_NEXT, mangledName);
    if (!found)
    {
        std::fprintf(stderr, "ktv_tsan_onetbb: oneTBB has no %s\n", mangledName);
        std::abort();
    }
    return reinterpret_cast<F>(found);
}

// oneTBB reads the collector's name at its first use: this library, unless one is named already.
__attribute__((constructor)) void nameTheCollector()
{
    Dl_info self;
    if (dladdr(reinterpret_cast<void*>(&nameTheCollector), &self) && self.dli_fname)
        setenv("INTEL_LIBITTNOTIFY64", self.dli_fname, 0);
    setenv("INTEL_ITTNOTIFY_GROUPS", "sync", 0);
}

} // namespace

extern "C"
{
    // Marks the collector as one of the first ITT version, whose functions are found by name.
    KTV_TSAN_EXPORT void __itt_api_version() {}
    KTV_TSAN_EXPORT void __itt_sync_releasing(void* address)
    {
        __tsan_release(address);
    }
    KTV_TSAN_EXPORT void __itt_sync_acquired(void* address)
    {
        __tsan_acquire(address);
    }
}

namespace tbb::detail::r1
{

// A friend of the wait, as the library's own waiter is: reads its count.
class external_waiter
{
public:
    static void readCount(const d1::wait_context& wait) { (void)wait.continue_execution(); }
};

KTV_TSAN_EXPORT void* allocate(d1::small_object_pool*& pool, std::size_t bytes)
{
    static const auto next = libraryFunction<void* (*)(d1::small_object_pool*&, std::size_t)>(
        "_ZN3tbb6detail2r18allocateERPNS0_2d117small_object_poolEm");
    void* block = next(pool, bytes);
    __tsan_acquire(block);
    return block;
}

KTV_TSAN_EXPORT void* allocate(d1::small_object_pool*& pool, std::size_t bytes,
                               const d1::execution_data& data)
{
    static const auto next =
        libraryFunction<void* (*)(d1::small_object_pool*&, std::size_t, const d1::execution_data&)>(
            "_ZN3tbb6detail2r18allocateERPNS0_2d117small_object_poolEmRKNS2_14execution_dataE");
    void* block = next(pool, bytes, data);
    __tsan_acquire(block);
    return block;
}

KTV_TSAN_EXPORT void deallocate(d1::small_object_pool& pool, void* block, std::size_t bytes)
{
    static const auto next = libraryFunction<void (*)(d1::small_object_pool&, void*, std::size_t)>(
        "_ZN3tbb6detail2r110deallocateERNS0_2d117small_object_poolEPvm");
    __tsan_release(block);
    next(pool, block, bytes);
}

KTV_TSAN_EXPORT void deallocate(d1::small_object_pool& pool, void* block, std::size_t bytes,
                                const d1::execution_data& data)
{
    static const auto next =
        libraryFunction<void (*)(d1::small_object_pool&, void*, std::size_t, const d1::execution_data&)>(
            "_ZN3tbb6detail2r110deallocateERNS0_2d117small_object_poolEPvmRKNS2_14execution_dataE");
    __tsan_release(block);
    next(pool, block, bytes, data);
}

KTV_TSAN_EXPORT void execute_and_wait(d1::task& task, d1::task_group_context& taskContext,
                                      d1::wait_context& wait, d1::task_group_context& waitContext)
{
    static const auto next = libraryFunction<void (*)(d1::task&, d1::task_group_context&, d1::wait_context&,
                                                      d1::task_group_context&)>(
        "_ZN3tbb6detail2r116execute_and_waitERNS0_2d14taskERNS2_18task_group_contextERNS2_12wait_"
        "contextES6_");
    next(task, taskContext, wait, waitContext);
    external_waiter::readCount(wait);
}

KTV_TSAN_EXPORT void wait(d1::wait_context& wait, d1::task_group_context& context)
{
    static const auto next = libraryFunction<void (*)(d1::wait_context&, d1::task_group_context&)>(
        "_ZN3tbb6detail2r14waitERNS0_2d112wait_contextERNS2_18task_group_contextE");
    next(wait, context);
    external_waiter::readCount(wait);
}

} // namespace tbb::detail::r1
