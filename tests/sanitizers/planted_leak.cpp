// A planted leak: LeakSanitizer must make this program fail.
#include <cstdio>
#include <cstdlib>

int main() {
    volatile char* lost = static_cast<char*>(std::malloc(64));
    lost[0] = 'x';
    lost = nullptr;
    std::puts("leaked 64 bytes");
    return 0;
}
