// Planted undefined behaviour: UBSan (no recovery) must make this fail.
#include <climits>
#include <cstdio>
#include <cstdlib>

int main(int argc, char**) {
    volatile int big = INT_MAX;
    const int overflowed = big + argc; // signed overflow
    std::printf("%d\n", overflowed);
    return 0;
}
