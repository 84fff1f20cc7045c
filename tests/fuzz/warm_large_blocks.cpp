// Assimp's OBJ reader fills a fresh 16 MiB line cache on every import. Under
// AddressSanitizer each such block is a new mapping whose pages all fault in
// again, which makes an import some hundred times slower than the parse
// itself. The Assimp fuzz targets therefore keep one block of that size
// alive between runs and hand it out again. It stays an ordinary sanitizer
// allocation, so reads and writes past its end are still caught. Every plain
// form of new and delete is replaced, so no pair mixes this and the runtime's.
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

constexpr std::size_t lineCacheBytes = 4096 * 4096;
void* spareBlock = nullptr;

void* tryAllocate(std::size_t bytes) noexcept {
    if (bytes == lineCacheBytes && spareBlock) {
        void* block = spareBlock;
        spareBlock = nullptr;
        return block;
    }
    return std::malloc(bytes ? bytes : 1);
}

void* allocate(std::size_t bytes) {
    if (void* block = tryAllocate(bytes)) return block;
    throw std::bad_alloc();
}

void release(void* block) noexcept {
    if (block && !spareBlock && malloc_usable_size(block) == lineCacheBytes) {
        spareBlock = block;
        return;
    }
    std::free(block);
}

} // namespace

void* operator new(std::size_t bytes) {
    return allocate(bytes);
}
void* operator new[](std::size_t bytes) {
    return allocate(bytes);
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    return tryAllocate(bytes);
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
    return tryAllocate(bytes);
}
void operator delete(void* block) noexcept {
    release(block);
}
void operator delete[](void* block) noexcept {
    release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    release(block);
}
