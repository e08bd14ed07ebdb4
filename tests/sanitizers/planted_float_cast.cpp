// Planted float-to-int overflow: UBSan must make this fail, as it must when a
// number read from a damaged file is too large for the integer it becomes.
#include <cstdio>

int main(int argc, char**) {
    volatile float huge = 1e30f * static_cast<float>(argc);
    const int converted = static_cast<int>(huge);
    std::printf("%d\n", converted);
    return 0;
}
