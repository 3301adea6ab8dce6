// The allocation counter. It sits below operator new: libstdc++'s operator new and Qt's containers
// (QString, QList, QArrayData) all get their memory from malloc, so counting there sees both.
#include "allocation_count.h"

#include <QStringList>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace allocations {

namespace {

constexpr int maxStacks = 1024;

// Per thread, so that a Qt helper thread's allocations never count for the thread under test.
thread_local bool counting = false;
thread_local bool recording = false; // inside note(), where backtrace() runs
thread_local int counted = 0;

// Room for the stacks, made before any test runs, so that keeping a stack allocates nothing.
std::array<std::array<void*, maxDepth>, maxStacks> stacks;
std::array<int, maxStacks> depths;

void note() {
    if (!counting || recording)
        return;
    recording = true;
    if (counted < maxStacks)
        depths[counted] = backtrace(stacks[counted].data(), maxDepth);
    ++counted;
    recording = false;
}

// backtrace() loads the unwinder on its first call, which allocates; that happens here, once.
const int warmUp = [] {
    void* frames[4];
    return backtrace(frames, 4);
}();

} // namespace

void start() {
    counted = 0;
    counting = true;
}

int stop() {
    counting = false;
    return counted;
}

int stacksKept() {
    return counted < maxStacks ? counted : maxStacks;
}

Stack stack(int index) {
    return {stacks[index].data(), static_cast<std::size_t>(depths[index])};
}

Code codeOf(const char* mangledName) {
    void* address = dlsym(RTLD_DEFAULT, mangledName);
    Dl_info info;
    void* symbol = nullptr; // an ElfW(Sym)
    if (!address || !dladdr1(address, &info, &symbol, RTLD_DL_SYMENT) || !symbol)
        return {};
    const char* begin = static_cast<const char*>(address);
    return {begin, begin + static_cast<const ElfW(Sym)*>(symbol)->st_size};
}

bool calls(Stack stack, Code code) {
    return std::ranges::any_of(stack, [code](void* frame) {
        const char* pc = static_cast<const char*>(frame);
        return pc > code.begin && pc <= code.end; // a return address follows its call
    });
}

namespace {

// "ns::f(int) const" becomes "ns::f": the parameters of a frame say little and take much room.
QString withoutParameters(const char* name) {
    QString text = QString::fromLatin1(name);
    if (!text.endsWith(u')') && !text.endsWith(QLatin1String(") const")))
        return text;
    int depth = 0;
    for (qsizetype i = text.lastIndexOf(u')'); i >= 0; --i) {
        if (text[i] == u')')
            ++depth;
        else if (text[i] == u'(' && --depth == 0)
            return text.left(i);
    }
    return text;
}

} // namespace

QString describe(Stack stack) {
    constexpr int shown = 7;
    QStringList names;
    bool belowAllocator = false;
    for (void* frame : stack) {
        Dl_info info;
        const char* mangled = dladdr(frame, &info) && info.dli_sname ? info.dli_sname : nullptr;
        if (!belowAllocator) {
            // Skip note(), malloc and operator new; the first named frame past them is the caller.
            belowAllocator = mangled && std::strncmp(mangled, "_Znw", 4) != 0 &&
                             std::strncmp(mangled, "_Zna", 4) != 0 &&
                             std::strstr(mangled, "alloc") == nullptr;
            if (!belowAllocator)
                continue;
        }
        if (!mangled) {
            names.append(QStringLiteral("?"));
        } else {
            int status = 0;
            char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
            names.append(withoutParameters(status == 0 ? demangled : mangled));
            std::free(demangled);
        }
        if (names.size() == shown)
            break;
    }
    return names.join(QStringLiteral(" <- "));
}

} // namespace allocations

#if defined(__SANITIZE_ADDRESS__)

// AddressSanitizer owns malloc and operator new; it calls this hook, when defined, for both.
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t) {
    allocations::note();
}

#else

// The C library's allocator under its own names; the functions below stand in front of it for the
// whole process, the Qt libraries included.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* pointer);

void* malloc(std::size_t size) noexcept {
    allocations::note();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    allocations::note();
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) noexcept {
    allocations::note();
    return __libc_realloc(pointer, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    allocations::note();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    allocations::note();
    return __libc_memalign(alignment, size);
}
void* valloc(std::size_t size) noexcept {
    allocations::note();
    return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
    allocations::note();
    return __libc_pvalloc(size);
}
int posix_memalign(void** result, std::size_t alignment, std::size_t size) noexcept {
    allocations::note();
    void* pointer = __libc_memalign(alignment, size);
    if (!pointer)
        return ENOMEM;
    *result = pointer;
    return 0;
}
void free(void* pointer) noexcept {
    __libc_free(pointer);
}
}

#endif
